/*
 * Checks the wording of version numbers and the form of the build date.
 */
#include "app/BuildDate.h"
#include "app/VersionText.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

TEST(VersionText, ZeroRevisionAndBuildAreLeftOut)
{
    EXPECT_EQ(VersionText::format({2, 1, 0, 0}), QStringLiteral("2.1"));
    EXPECT_EQ(VersionText::format({2, 1, 3, 0}), QStringLiteral("2.1.3"));
    // A zero revision is kept when a build number follows, or the 4 would read as the revision.
    EXPECT_EQ(VersionText::format({2, 1, 0, 4}), QStringLiteral("2.1.0.4"));
    EXPECT_EQ(VersionText::format({}), QStringLiteral("0.0"));
}

TEST(BuildDate, CompilerDateAndItsYear)
{
    const QString date = GetBuildDate();
    // One-digit days are padded with a space.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z][a-z]{2} [ 1-3]\\d \\d{4}$")).match(date).hasMatch()) << date.toStdString();
    EXPECT_EQ(GetBuildYear(), date.right(4));
}
