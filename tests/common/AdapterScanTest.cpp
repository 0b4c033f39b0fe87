/*
 * Checks which broadcast and local addresses are picked from a list of network adapters. The
 * records are built by hand, so results do not depend on the machine's own network. Broadcast
 * addresses are computed first and then turned into the destinations to send to, while the local
 * address comes straight from the same kind of list.
 */
#include "platform/AdapterScan.h"

#include <gtest/gtest.h>

#include <QHostAddress>

namespace {

quint32 ip(const char* text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

AdapterRecord adapter(bool up, bool loopback, std::initializer_list<const char*> addresses)
{
    AdapterRecord record;
    record.up = up;
    record.loopback = loopback;
    for (const char* address : addresses)
        record.ipv4Addresses.append(ip(address));
    return record;
}

} // namespace

TEST(AdapterScan, BroadcastListCases)
{
    struct Case {
        const char* name;
        QList<AdapterRecord> adapters;
        QList<quint32> expected;
    };
    const QList<Case> cases = {
        {"one adapter", {adapter(true, false, {"192.168.1.20"})}, {ip("192.168.1.255")}},
        {"two adapters in order",
         {adapter(true, false, {"192.168.1.20"}), adapter(true, false, {"10.0.5.7"})},
         {ip("192.168.1.255"), ip("10.0.5.255")}},
        {"down, loopback and zero skipped",
         {adapter(false, false, {"192.168.9.9"}), adapter(true, true, {"127.0.0.1"}),
          adapter(true, false, {"0.0.0.0", "172.16.4.4"})},
         {ip("172.16.4.255")}},
        {"/16 network keeps the last octet rule", {adapter(true, false, {"10.1.2.3"})}, {ip("10.1.2.255")}},
        {"same address twice is listed twice",
         {adapter(true, false, {"192.168.1.20", "192.168.1.20"})},
         {ip("192.168.1.255"), ip("192.168.1.255")}},
        {"no network", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BroadcastAddresses result = AdapterScan::broadcastAddresses(c.adapters);
        EXPECT_EQ(result.list, c.expected);
        if (c.expected.isEmpty()) {
            // With no usable adapter there is no default address, and the destinations fall back
            // to 255.255.255.255.
            EXPECT_FALSE(result.defaultAddress.has_value());
            EXPECT_EQ(AdapterScan::broadcastDestinations(result), QList<quint32>{0xffffffffu});
        } else {
            EXPECT_EQ(result.defaultAddress, c.expected.last());
            EXPECT_EQ(AdapterScan::broadcastDestinations(result), c.expected);
        }
    }
}

TEST(AdapterScan, LocalIpAddressIsLastQualifyingAddress)
{
    const QList<AdapterRecord> adapters = {adapter(true, false, {"192.168.1.20"}),
                                           adapter(true, true, {"127.0.0.1"}),
                                           adapter(true, false, {"10.0.0.8"})};
    EXPECT_EQ(AdapterScan::localIpAddress(adapters), ip("10.0.0.8"));
    EXPECT_FALSE(AdapterScan::localIpAddress({}).has_value());
    EXPECT_EQ(AdapterScan::dottedText(ip("10.0.0.8")), QStringLiteral("10.0.0.8"));
}
