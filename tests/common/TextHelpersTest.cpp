/*
 * Checks how a size in megabytes is worded and how a string list is sorted, with the values at
 * which the behaviour changes.
 */
#include "text/FormatMegabytes.h"
#include "text/SortStringArray.h"

#include "Printers.h"

#include <gtest/gtest.h>

TEST(FormatMegabytes, Thresholds)
{
    // 2048 is the last value shown in MB. Above it the number is divided by 1024 and given one
    // decimal: 30003 / 1024 is 29.299, shown as 29.3.
    EXPECT_EQ(FormatMegabytes(2048, 64000), QStringLiteral("2048 MB"));
    EXPECT_EQ(FormatMegabytes(2049, 64000), QStringLiteral("2.0 GB"));
    EXPECT_EQ(FormatMegabytes(30003, 64000), QStringLiteral("29.3 GB"));
    EXPECT_EQ(FormatMegabytes(0, 64000), QStringLiteral("0 MB"));
    // A second argument of zero or less gives "N/A" whatever the first one is.
    EXPECT_EQ(FormatMegabytes(5000, 0), QStringLiteral("N/A"));
    EXPECT_EQ(FormatMegabytes(5000, -3), QStringLiteral("N/A"));
}

TEST(SortStringArray, CaseInsensitiveStableOrder)
{
    CSortStringArray list{QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("_x"),
                          QStringLiteral("alpha"), QStringLiteral("ALPHA"), QStringLiteral("b"),
                          QStringLiteral("Zulu"), QStringLiteral("émile")};
    // Sorts in place. The three spellings of "alpha" compare equal and keep their input order, and
    // "émile" follows "Zulu".
    list.Sort();
    // '_' sorts before letters because letters compare lower-cased; equal entries keep their order.
    const QStringList expected{QStringLiteral("_x"), QStringLiteral("Alpha"), QStringLiteral("alpha"),
                               QStringLiteral("ALPHA"), QStringLiteral("b"), QStringLiteral("beta"),
                               QStringLiteral("Zulu"), QStringLiteral("émile")};
    EXPECT_EQ(static_cast<QStringList>(list), expected);

    CSortStringArray empty;
    empty.Sort();
    EXPECT_TRUE(empty.isEmpty());
}
