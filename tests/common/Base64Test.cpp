/*
 * Checks Base64 encoding, a decoder that tolerates stray characters, and the Windows-1252
 * conversion used before text is encoded. Fixed vectors cover both directions, and Qt's own
 * encoder serves as the reference for ANSI text.
 */
#include "text/Base64.h"
#include "text/Windows1252.h"

#include "Printers.h"

#include <gtest/gtest.h>

TEST(Base64, Rfc4648Vectors)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Base64Encode(QByteArray(plain)), QString::fromLatin1(encoded));
        EXPECT_EQ(Base64DecodeLenient(encoded), QByteArray(plain));
    }
    // Starts with a zero byte, which a C string could not carry, and ends in bits that produce "+"
    // digits.
    const QByteArray all = QByteArray::fromHex("00ff10fbef");
    EXPECT_EQ(Base64Encode(all), QStringLiteral("AP8Q++8="));
    EXPECT_EQ(Base64DecodeLenient("AP8Q++8="), all);
}

TEST(Base64, LenientDecoderSkipsForeignCharacters)
{
    struct Case {
        const char* input;
        std::optional<QByteArray> expected;
    };
    // Only the count of valid digits decides. Six digits, as in "Zg==Zm9v", hold 36 bits: four
    // bytes, with four bits dropped. Five digits leave six bits over and fail, while no digits at
    // all give an empty array, not a failure.
    const Case cases[] = {
        {"Zm9v\r\nYmFy", QByteArray("foobar")},
        {"Zm 9v*Ym#Fy", QByteArray("foobar")},
        {"Zg==Zm9v", QByteArray::fromHex("660666f6")}, // "=" inside is skipped, not an end
        {"Zm8", QByteArray("fo")},                    // padding is optional
        {"Z", std::nullopt},                          // six bits cannot make a byte
        {"Zm9vY", std::nullopt},
        {"====", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Base64DecodeLenient(c.input), c.expected);
    }
}

TEST(Base64, AnsiEncodingUsesWindows1252)
{
    EXPECT_EQ(Base64EncodeAnsi(QStringLiteral("AC123:tök€n")), QString::fromLatin1(QByteArray("AC123:t\xf6k\x80n").toBase64()));
    // U+0081 has no character in the code page but still maps to byte 0x81. The emoji is two
    // UTF-16 units yet yields one "?".
    EXPECT_EQ(ToWindows1252(QStringLiteral("€ŒŸ\u0081Ā🙂")), QByteArray("\x80\x8c\x9f\x81??"));
    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.append(char(i));
    EXPECT_EQ(ToWindows1252(FromWindows1252(everyByte)), everyByte);
    EXPECT_EQ(FromWindows1252("\x80\x99\xe9"), QStringLiteral("€™é"));
}
