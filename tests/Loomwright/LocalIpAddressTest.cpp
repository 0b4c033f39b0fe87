/*
 * Checks how AdapterScan chooses a local IPv4 address and the default route's interface, with
 * made-up adapters and routing rows in place of the machine's own. One test builds AdapterRecord
 * lists through the helpers and compares addresses as numbers; the other hands over routing tables
 * as text and compares interface names.
 */
#include "platform/AdapterScan.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QHostAddress>

namespace {

quint32 ip(const char* text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

AdapterRecord adapter(const char* name, std::initializer_list<const char*> addresses, bool defaultRoute = false,
                      bool up = true)
{
    AdapterRecord record;
    record.name = QString::fromLatin1(name);
    record.up = up;
    // Loopback follows from the exact name "lo", so a case cannot mark another adapter as
    // loopback.
    record.loopback = record.name == u"lo";
    record.holdsDefaultRoute = defaultRoute;
    for (const char* address : addresses)
        record.ipv4Addresses.append(ip(address));
    return record;
}

} // namespace

TEST(LocalIpAddressTest, DefaultRouteFirstThenTheLastAddressAndVirtualAdaptersLast)
{
    // Two cases set rules against each other: tun0 holds the default route yet loses to eth0, and
    // docker0 wins over an eth0 that has the default route but is down.
    const struct {
        const char* what;
        QList<AdapterRecord> adapters;
        const char* expected; // nullptr: none
    } cases[] = {
        {"the default route's adapter wins over later ones",
         {adapter("eth0", {"192.168.1.20"}, true), adapter("wlan0", {"10.0.0.8"})}, "192.168.1.20"},
        {"without a default route the last address wins",
         {adapter("eth0", {"192.168.1.20"}), adapter("wlan0", {"10.0.0.8", "10.0.0.9"})}, "10.0.0.9"},
        {"bridges and tunnels come last",
         {adapter("eth0", {"192.168.1.20"}), adapter("docker0", {"172.17.0.1"}), adapter("br-1a2b", {"172.18.0.1"}),
          adapter("virbr0", {"192.168.122.1"}), adapter("veth9", {"169.254.1.1"}), adapter("tun0", {"10.8.0.2"}, true)},
         "192.168.1.20"},
        {"a virtual adapter when nothing else has an address",
         {adapter("lo", {"127.0.0.1"}), adapter("docker0", {"172.17.0.1"}), adapter("eth0", {"10.1.1.1"}, true, false)},
         "172.17.0.1"},
        {"no address at all", {adapter("lo", {"127.0.0.1"}), adapter("eth0", {"0.0.0.0"}, true)}, nullptr},
    };
    for (const auto& test : cases) {
        const std::optional<quint32> found = AdapterScan::localIpAddress(test.adapters);
        // An empty optional compares unequal to a number, so a missing address fails here without
        // being dereferenced.
        if (test.expected)
            EXPECT_EQ(found, ip(test.expected)) << test.what;
        else
            EXPECT_FALSE(found.has_value()) << test.what;
    }
}

TEST(LocalIpAddressTest, DefaultRouteIsTheUpRouteWithTheLowestMetric)
{
    // Columns are tab-separated as in Linux's /proc/net/route. The first two cases swap which row
    // has the lower metric, so row order cannot decide. In the third, eth0 has a non-zero
    // destination and wlan0's flags 0002 lack the up bit that 0003 has, so no name is expected.
    const QByteArray header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const struct {
        QByteArray rows;
        const char* expected;
    } cases[] = {
        {"eth0\t00000000\t010200C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
         "wlan0\t00000000\t0100A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         "eth0"},
        {"eth0\t00000000\t010200C0\t0003\t0\t0\t700\t00000000\t0\t0\t0\n"
         "wlan0\t00000000\t0100A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         "wlan0"},
        {"eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
         "wlan0\t00000000\t0100A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
         ""},
        {"", ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(AdapterScan::defaultRouteInterface(header + test.rows), QString::fromLatin1(test.expected));
}
