/*
 * Pins down small text and network helpers by example: file type tests by extension, phone number
 * checks, HTML character references and the text of socket addresses. The tests share no state.
 * Only the local address depends on the machine, so it is compared with the adapter scan instead
 * of a fixed text.
 */
#include "fs/FileNameTests.h"
#include "net/NetworkText.h"
#include "platform/AdapterScan.h"
#include "text/HtmlEntities.h"
#include "text/PhoneNumber.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>

TEST(SmallHelpers, FileNameTests)
{
    // The letter case is ignored and only the last extension counts: "clip.mp4.txt" is no movie,
    // and "jpg" without a dot is no JPEG.
    EXPECT_TRUE(IsJpegPath(QStringLiteral("/a/IMG_1.JPG")));
    EXPECT_TRUE(IsJpegPath(QStringLiteral("x.jpg")));
    EXPECT_FALSE(IsJpegPath(QStringLiteral("x.jpeg")));
    EXPECT_FALSE(IsJpegPath(QStringLiteral("jpg")));
    EXPECT_TRUE(IsMoviePath(QStringLiteral("clip.MOV")));
    EXPECT_TRUE(IsMoviePath(QStringLiteral("clip.mp4")));
    EXPECT_FALSE(IsMoviePath(QStringLiteral("clip.avi")));
    EXPECT_FALSE(IsMoviePath(QStringLiteral("clip.mp4.txt")));
}

TEST(SmallHelpers, PhoneNumbers)
{
    // Spaces are allowed around and between the digits, but a tab, a dash or a letter refuses the
    // number, as does a missing plus sign.
    const std::pair<const char*, bool> cases[] = {
        {"+15551234567", true}, {"  + 1 555 123 4567 ", true}, {"+1-555-1234", false},
        {"15551234567", false}, {"+", false}, {"", false}, {"+1 555\t1234", false}, {"+12a", false},
    };
    for (const auto& [number, valid] : cases)
        EXPECT_EQ(IsValidPhoneNumber(QString::fromUtf8(number)), valid) << number;
}

TEST(SmallHelpers, HtmlEntitiesOnePerCharacter)
{
    // Markup and '&' pass unchanged, so ready-made HTML survives.
    EXPECT_EQ(EncodeHtmlEntities(QStringLiteral("<b>Caf\u00e9</b> & co")), QStringLiteral("<b>Caf&#233;</b> & co"));
    EXPECT_EQ(EncodeHtmlEntities(QStringLiteral("\u20ac\u0080")), QStringLiteral("&#8364;&#128;"));
    // A character outside the basic plane is one reference, not two halves of a surrogate pair.
    EXPECT_EQ(EncodeHtmlEntities(QStringLiteral("🙂!")), QStringLiteral("&#128578;!"));
    // Half a surrogate pair becomes U+FFFD, which is 65533 in decimal.
    EXPECT_EQ(EncodeHtmlEntities(QString(QChar(0xD83D)) + u'x'), QStringLiteral("&#65533;x"));
}

TEST(SmallHelpers, SocketAddressText)
{
    sockaddr_in ipv4{};
    ipv4.sin_family = AF_INET;
    inet_pton(AF_INET, "192.168.10.42", &ipv4.sin_addr);
    EXPECT_EQ(SockaddrToText(reinterpret_cast<sockaddr*>(&ipv4)), QStringLiteral("192.168.10.42"));
    sockaddr_in6 ipv6{};
    ipv6.sin6_family = AF_INET6;
    EXPECT_EQ(SockaddrToText(reinterpret_cast<sockaddr*>(&ipv6)), QString());
    EXPECT_EQ(SockaddrToText(nullptr), QString());

    const std::optional<quint32> expected = AdapterScan::localIpAddress(AdapterScan::localAdapters());
    EXPECT_EQ(GetLocalIpAddress(), expected ? AdapterScan::dottedText(*expected) : QString());
}
