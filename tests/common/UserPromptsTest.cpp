/*
 * Checks that answers set beforehand are returned by the prompt functions in place of a user's
 * choice. The answers are static state shared by the whole program, so the test resets them before
 * and after.
 */
#include "ui/UserPrompts.h"

#include <gtest/gtest.h>

TEST(UserPrompts, QueuedAnswersStandInForTheDialogs)
{
    UserPrompts::reset();
    UserPrompts::setNextAnswer(QMessageBox::No);
    UserPrompts::setNextFileName(QStringLiteral("/tmp/a.xml"));
    // File names are handed out in order to saveFileName and folder alike; the empty one comes
    // second, so folder returns it.
    UserPrompts::setNextFileName(QString());
    UserPrompts::setNextColor(Qt::red);
    UserPrompts::setRecordUrls(true);

    EXPECT_EQ(UserPrompts::message(nullptr, QMessageBox::Question, QStringLiteral("Quillon Hub"),
                                   QStringLiteral("Delete?"), QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Hub\nDelete?"));
    EXPECT_EQ(UserPrompts::saveFileName(nullptr, {}, {}, {}), QStringLiteral("/tmp/a.xml"));
    EXPECT_EQ(UserPrompts::folder(nullptr, {}, {}), QString());
    EXPECT_EQ(UserPrompts::color(nullptr, Qt::white, {}), QColor(Qt::red));
    EXPECT_TRUE(UserPrompts::openUrl(QUrl(QStringLiteral("https://example.org/help"))));
    EXPECT_EQ(UserPrompts::openedUrls(), QStringList{QStringLiteral("https://example.org/help")});
    UserPrompts::reset();
    EXPECT_TRUE(UserPrompts::openedUrls().isEmpty());
}
