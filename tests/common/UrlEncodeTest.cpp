/*
 * Checks two ways of percent-encoding and the upper-casing of text. The UTF-8 form is compared
 * with Python's own quote function, the wide form and the upper-casing with fixed results.
 */
#include "text/TextCase.h"
#include "text/UrlEncode.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

TEST(UrlEncode, Utf8MatchesPythonQuote)
{
    const QStringList texts = {
        QStringLiteral(" +/:é"), QStringLiteral("a-b.c_d~e,f"), QStringLiteral("WIFI:S:My Net;P:p@ss\"w\\rd;;"),
        QStringLiteral("€ 🙂 日本 \t\r\n%&=?#[]!*'()$"), QString(),
    };
    // Naming the safe characters replaces quote's default, so '/' is encoded as well.
    QStringList arguments{QStringLiteral("-c"),
                          QStringLiteral("import sys, urllib.parse\n"
                                         "for t in sys.argv[1:]: print(urllib.parse.quote(t, safe=',~'))")};
    arguments.append(texts);
    QByteArray output;
    ASSERT_EQ(TestEnvironment::runProgram(QStringLiteral("python3"), arguments, &output), 0);
    // Line breaks inside the texts are encoded, so each text yields exactly one line, an empty one
    // for the empty string.
    const QList<QByteArray> lines = output.split('\n');
    ASSERT_GE(lines.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(UrlEncodeUtf8(texts[i]), QString::fromLatin1(lines[i])) << texts[i].toStdString();
    EXPECT_EQ(UrlEncodeUtf8(QStringLiteral(" +/:é")), QStringLiteral("%20%2B%2F%3A%C3%A9"));
}

TEST(UrlEncode, WideKeepsLettersAndEncodesUnits)
{
    // Letters such as é and Ā stay; other units become two hexadecimal digits, or four when they
    // need them, as € does with %20AC.
    EXPECT_EQ(UrlEncodeWide(QStringLiteral("Aé9-_ .\u20ac\u0100\u2022")), QStringLiteral("Aé9-_%20%2E%20ACĀ%2022"));
    EXPECT_EQ(UrlEncodeWide(QStringLiteral("🙂")), QStringLiteral("%D83D%DE42"));
}

TEST(TextCase, ToUpperInvariant)
{
    EXPECT_EQ(ToUpperInvariant(QStringLiteral("straße ǆ é i")), QStringLiteral("STRAßE Ǆ É I"));
    const QString longText(2048, u'a');
    // A text of 2048 characters comes back unchanged, while one of 2047 is still converted.
    EXPECT_EQ(ToUpperInvariant(longText), longText);
    EXPECT_EQ(ToUpperInvariant(QString(2047, u'a')), QString(2047, u'A'));
    EXPECT_EQ(ToUpperInvariant(QString()), QString());
}
