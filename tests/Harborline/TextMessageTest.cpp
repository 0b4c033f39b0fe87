/*
 * Checks the functions that turn a request's number and message into what is sent, without files
 * or network. NormaliseTextNumber gives a recipient that carries the final number and whether it
 * is confidential; ForLog and Masked then go by that flag. BuildTextBody cleans the message,
 * appends a link if there is one and keeps the result within a limit counted in code points.
 */
#include "texting/TextBody.h"
#include "texting/TextRecipient.h"

#include "crypto/StoredSecretCipher.h"
#include "text/PhoneNumber.h"

#include <gtest/gtest.h>

namespace {

// The number as the request holds it, the country prefix from the settings, and the number
// expected, which is empty when nothing can be dialled.
struct NumberCase
{
    const char* to;
    const char* prefix;
    const char* number;
};

TEST(TextNumber, TrimsFirstThenDropsOneZeroAndAddsThePrefix)
{
    // " 07911 123456 " is trimmed, loses its zero and its inner blank, and becomes +447911123456.
    // A number that starts with a plus keeps its own country code and loses only its blanks. A
    // blank in the prefix goes too.
    const NumberCase cases[] = {
        {"07911 123 456", "+44", "+447911123456"},
        {" 07911 123456 ", "+44", "+447911123456"}, // the blank before the 0 no longer keeps it
        {"\t0 7911 123456\n", "+44", "+447911123456"},
        {"+1 555 0100", "+44", "+15550100"},
        {"  +1 555 0100", "+44", "+15550100"},
        {"0044 20 7946 0000", "+44", "+440442079460000"}, // only one leading zero goes
        {"5550100", "+1", "+15550100"},
        {"5550100", "+44 ", "+445550100"},
        {"", "+1", ""},
        {"   ", "+1", ""},
        {"0", "+1", ""}, // nothing is left that the prefix could go before
    };
    for (const NumberCase& c : cases) {
        const TextRecipient recipient = NormaliseTextNumber(QString::fromUtf8(c.to), QString::fromUtf8(c.prefix));
        EXPECT_EQ(recipient.number, QString::fromUtf8(c.number)) << c.to;
        EXPECT_FALSE(recipient.confidential) << c.to;
    }
}

TEST(TextNumber, AnEncipheredNumberIsDecipheredAndConfidentialEvenBehindBlanks)
{
    // The second form has blanks before the colon, after the cipher text and inside the enciphered
    // number, so trimming is needed both before and after deciphering.
    for (const QString& to : {u':' + EncryptStoredSecret(QStringLiteral("07911 123456")),
                              QStringLiteral("  :") + EncryptStoredSecret(QStringLiteral(" 07911 123456 ")) + u' '}) {
        const TextRecipient recipient = NormaliseTextNumber(to, QStringLiteral("+44"));
        EXPECT_EQ(recipient.number, QStringLiteral("+447911123456"));
        EXPECT_TRUE(recipient.confidential);
        EXPECT_TRUE(IsValidPhoneNumber(recipient.number));
    }
    // Cipher text that does not decipher leaves no number rather than the bare prefix.
    const TextRecipient broken = NormaliseTextNumber(QStringLiteral(":not hex"), QStringLiteral("+1"));
    EXPECT_TRUE(broken.number.isEmpty());
    // The colon alone makes a number confidential, whether or not the rest can be deciphered.
    EXPECT_TRUE(broken.confidential);
}

TEST(TextNumber, AConfidentialNumberIsMaskedInEveryTextThatShowsIt)
{
    const TextRecipient secret{QStringLiteral("+447911123456"), true};
    // The last five characters are hidden: of these 13, the first eight stay.
    EXPECT_EQ(secret.ForLog(), QStringLiteral("+4479111*****"));
    // A service may repeat the number in its error text, even more than once, so each occurrence
    // is replaced.
    EXPECT_EQ(secret.Masked(QStringLiteral("Error, server returned 400 Bad Request, The 'To' number +447911123456 is "
                                           "not valid (+447911123456)")),
              QStringLiteral("Error, server returned 400 Bad Request, The 'To' number +4479111***** is not valid "
                             "(+4479111*****)"));
    // Too short to keep a visible part: hidden whole.
    EXPECT_EQ((TextRecipient{QStringLiteral("+1234"), true}.ForLog()), QStringLiteral("*****"));

    const TextRecipient open{QStringLiteral("+447911123456"), false};
    EXPECT_EQ(open.ForLog(), QStringLiteral("+447911123456"));
    EXPECT_EQ(open.Masked(QStringLiteral("to +447911123456")), QStringLiteral("to +447911123456"));
}

TEST(TextBody, LeftOverLinksGoBlankRunsShrinkAndEndsAreTrimmed)
{
    // The placeholder has to go before runs are shrunk, because removing it leaves two blanks
    // between "photo" and "is". The single tab stays.
    EXPECT_EQ(BuildTextBody(QStringLiteral("  Hi   there,\tyour photo {url} is  ready  "), {}),
              QStringLiteral("Hi there,\tyour photo is ready"));
    EXPECT_EQ(BuildTextBody(QStringLiteral("{url}"), {}), QString());
}

TEST(TextBody, TheCutCountsCodePointsAndNeverSplitsAPair)
{
    const QString message = QString(200, u'a');
    EXPECT_EQ(BuildTextBody(message, {}), QString(160, u'a'));

    // 159 letters then an emoji (two UTF-16 units): 160 code points, kept whole.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString fits = QString(159, u'a') + emoji;
    EXPECT_EQ(BuildTextBody(fits, {}), fits);
    EXPECT_EQ(CodePointCount(fits), 160);

    // 200 emoji: the cut keeps 160 whole pairs, never a lone half.
    QString emojis;
    for (int i = 0; i < 200; ++i)
        emojis += emoji;
    const QString cut = BuildTextBody(emojis, {});
    EXPECT_EQ(CodePointCount(cut), 160);
    // 160 emoji are 320 UTF-16 units; a cut that counted units would have kept only 80.
    EXPECT_EQ(cut.size(), 320);
    EXPECT_TRUE(cut.back().isLowSurrogate());

    // Three code points, but four UTF-16 units: the two letters and the pair.
    EXPECT_EQ(LeftCodePoints(QStringLiteral("ab") + emoji + QStringLiteral("c"), 3), QStringLiteral("ab") + emoji);
    // A limit of 0 means no cut at all.
    EXPECT_EQ(BuildTextBody(message, {}, 0), message);
}

TEST(TextBody, AnAppendedLinkStaysWholeAndTheMessageBeforeItGivesWay)
{
    const QString link = QStringLiteral("https://sho.rt/abc123");
    EXPECT_EQ(BuildTextBody(QStringLiteral("Your photo"), link), QStringLiteral("Your photo\n") + link);
    EXPECT_EQ(BuildTextBody(QString(), link), link);

    const QString body = BuildTextBody(QString(200, u'm'), link);
    EXPECT_EQ(CodePointCount(body), 160);
    EXPECT_TRUE(body.endsWith(u'\n' + link));
    // The link has 21 characters and the line break one, which leaves 160 - 1 - 21 = 138 for the
    // message.
    EXPECT_EQ(body, QString(160 - 1 - link.size(), u'm') + u'\n' + link);

    // A message that ends in blanks where it is cut does not leave them before the line break.
    const QString spaced = QString(137, u'm') + QStringLiteral(" word and more text after it");
    // The 138 characters that fit are the 137 letters and the blank after them; the blank is
    // trimmed, so this body has only 159.
    EXPECT_EQ(BuildTextBody(spaced, link), QString(137, u'm') + u'\n' + link);

    // At 172 characters the link alone is over the limit and cannot stay whole. The joined text is
    // then simply cut: "Hi" and the break take 3, and 157 of the link remain.
    const QString longLink = QStringLiteral("https://media.example/") + QString(150, u'x');
    EXPECT_EQ(BuildTextBody(QStringLiteral("Hi"), longLink), LeftCodePoints(QStringLiteral("Hi\n") + longLink, 160));
}

} // namespace
