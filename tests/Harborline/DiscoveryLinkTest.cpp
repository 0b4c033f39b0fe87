/*
 * Exercises the hub's side of tablet discovery over real UDP sockets: PINGs going out and STATUS
 * reports coming back into a DeviceTable. A Python script plays the tablet in its own process,
 * sending reports from chosen loopback addresses, recording PINGs or checking the bytes of one;
 * the timing test counts datagrams on a local QUdpSocket instead. The clock is an argument of
 * BroadcastIfDue and ReceiveStatus, so a minute passes in a few loop turns. The tests share one
 * private network, so the test that adds adapters has to remove them again.
 */
#include "link/DiscoveryLink.h"

#include "Polling.h"
#include "Printers.h"
#include "TestEnvironment.h"
#include "core/HubSettings.h"
#include "crypto/StoredSecretCipher.h"
#include "link/DeviceTable.h"
#include "link/PingMessage.h"
#include "platform/AdapterScan.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryFile>
#include <QUdpSocket>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Discovery broadcasts stay inside this test's own network.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

const QString kScript = QStringLiteral("Harborline/link/discovery.py");

quint32 ipv4(const char* text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

// Runs the script to its end and parses what it printed. No output gives a null value, and text
// that is not JSON gives a discarded value instead of an exception. A non-zero exit is recorded
// with EXPECT, since ASSERT cannot be used in a function that returns a value.
json python(const QStringList& arguments)
{
    QByteArray output;
    const int code = TestEnvironment::runProgram(QStringLiteral("python3"),
                                                 QStringList{TestEnvironment::fixture(kScript)} + arguments, &output);
    EXPECT_EQ(code, 0) << output.constData();
    return output.isEmpty() ? json() : json::parse(output.toStdString(), nullptr, false);
}

// The source address is the one the table lists the tablet under. The script has exited when this
// returns, so the reports of successive calls go out in call order.
void sendStatus(int port, const char* source, const char* encoding, const json& status)
{
    python({QStringLiteral("send"), QString::number(port), QString::fromLatin1(source), QString::fromLatin1(encoding),
            QString::fromStdString(status.dump())});
}

// Ticks until the expected STATUS reports were applied, then a few more to take any stray one;
// returns how many were applied.
int receiveAll(DiscoveryLink& link, const HubSettings& settings, DeviceTable& table, qint64 now, int expected)
{
    int applied = 0;
    pollUntil([&] {
        applied += link.ReceiveStatus(settings, table, now);
        return applied >= expected;
    });
    // These ticks can push the result above the expected number, which is how a report that should
    // have been ignored fails the caller's comparison.
    for (int extra = 0; extra < 10; ++extra)
        applied += link.ReceiveStatus(settings, table, now);
    return applied;
}

// Takes the datagrams waiting at the tablet, waiting until at least `expected` have come.
int receiveDatagrams(QUdpSocket& tablet, int expected)
{
    // With nothing expected, this takes what is already there and returns without waiting.
    // Otherwise it waits up to five seconds for each missing datagram. Surplus datagrams waiting
    // at the socket are counted too, so too many shows up as well as too few.
    int count = 0;
    while (true) {
        if (tablet.hasPendingDatagrams()) {
            tablet.receiveDatagram();
            ++count;
        } else if (count >= expected || !tablet.waitForReadyRead(5000)) {
            return count;
        }
    }
}

// A tablet listening for PINGs while the test sends them.
class PingListener
{
public:
    PingListener(int port, double seconds, const QStringList& addresses)
    {
        m_process.start(QStringLiteral("python3"), QStringList{TestEnvironment::fixture(kScript), QStringLiteral("listen"),
                                                               QString::number(port), QString::number(seconds)}
                                                       + addresses);
        // Waits for the script's first line and drops it. The test therefore sends no PING before
        // the script has reported in, and received() is left with the JSON alone.
        m_process.waitForReadyRead(10000);
        m_process.readLine();
    }
    json received()
    {
        m_process.waitForFinished(20000);
        return json::parse(m_process.readAll().toStdString(), nullptr, false);
    }

private:
    QProcess m_process;
};

} // namespace

TEST(DiscoveryLinkTest, PingIsCompactUtf16JsonWithItsMembersInOrder)
{
    ASSERT_TRUE(kPrivateNetwork);
    PingMessage ping;
    // Mixes quotes that need escaping, characters beyond ASCII, and U+1F600, which takes two
    // UTF-16 code units.
    ping.serverName = QStringLiteral("Booth \"7\" Caf\u00e9 \u2615 \U0001F600");
    // The low 32 bits go out, read as a signed number: 0x180000001 leaves 0x80000001, which is
    // -2147483647.
    ping.serverTime = 0x180000001ll;
    ping.printingAvailable = true;
    ping.replyPort = 5501;
    ping.syncPort = 5502;
    ping.printCounter = 12;
    ping.eventName = QStringLiteral("Wedding\\Party");
    ping.eventStrings = {QStringLiteral("one"), QString(), QStringLiteral("three"), QStringLiteral("4"),
                         QStringLiteral("line\nbreak")};
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(ping.datagram());
    // Closing flushes the bytes to disk for the script; the file itself stays until the
    // QTemporaryFile is destroyed.
    file.close();

    const json result = python({QStringLiteral("check-ping"), file.fileName()});
    EXPECT_TRUE(result["compact"].get<bool>());
    EXPECT_TRUE(result["even"].get<bool>());
    // The members are compared as an array of name and value pairs because a json object sorts its
    // keys, which would hide a wrong order. Without json::array the braces would be taken for such
    // an object.
    const json expected = json::array({
        {"msg", "PING"},
        {"serverName", ping.serverName.toStdString()},
        {"version", 101},
        {"serverTime", -2147483647},
        {"printingAvailable", true},
        {"emailingAvailable", false},
        {"textingAvailable", false},
        {"replyPort", 5501},
        {"syncPort", 5502},
        {"printCounter", 12},
        {"eventName", "Wedding\\Party"},
        {"eventString1", "one"},
        {"eventString2", ""},
        {"eventString3", "three"},
        {"eventString4", "4"},
        {"eventString5", "line\nbreak"},
    });
    EXPECT_EQ(result["members"], expected);
}

TEST(DiscoveryLinkTest, WithoutAdaptersThePingGoesToTheLimitedBroadcast)
{
    // This relies on the private network having no broadcast address at this point. The
    // destinations then fall back to 255.255.255.255.
    const BroadcastAddresses none = AdapterScan::broadcastAddresses(AdapterScan::localAdapters());
    ASSERT_TRUE(none.list.isEmpty());
    EXPECT_EQ(DiscoveryLink(AdapterScan::broadcastDestinations(none), 5501).destinations(),
              QList<quint32>({0xFFFFFFFFu}));

    // The private network has no route to these addresses, so both sends fail. Two log lines show
    // that a failure at the first destination does not keep the second from being tried.
    DiscoveryLink unreachable({ipv4("10.99.0.255"), ipv4("10.98.0.255")}, 5501);
    QStringList log;
    unreachable.BroadcastIfDue(HubSettings(), 0, [&](const QString& line) { log.append(line); });
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("Error: broadcast sendTo() returned=")));
}

TEST(DiscoveryLinkTest, PingReachesEveryAdapterBroadcastAddress)
{
    // Two adapters of the private network, on two subnets.
    for (const QStringList& command : {
             QStringList{QStringLiteral("link"), QStringLiteral("add"), QStringLiteral("hv0"), QStringLiteral("type"),
                         QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), QStringLiteral("hv1")},
             QStringList{QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.77.0.20/24"),
                         QStringLiteral("dev"), QStringLiteral("hv0")},
             QStringList{QStringLiteral("addr"), QStringLiteral("add"), QStringLiteral("10.77.1.30/24"),
                         QStringLiteral("dev"), QStringLiteral("hv1")},
             QStringList{QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("hv0"), QStringLiteral("up")},
             QStringList{QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("hv1"), QStringLiteral("up")}})
        ASSERT_EQ(TestEnvironment::runProgram(QStringLiteral("ip"), command), 0) << command.join(u' ').toStdString();

    // The pair is running once both ends are up, a moment after the commands return.
    BroadcastAddresses found;
    EXPECT_TRUE(pollUntil([&] {
        found = AdapterScan::broadcastAddresses(AdapterScan::localAdapters());
        return found.list.size() == 2;
    }));
    ASSERT_EQ(found.list.size(), 2);
    DiscoveryLink link(AdapterScan::broadcastDestinations(found), 5501);
    const QList<quint32> destinations = link.destinations();
    // Compared as sets, so that the order in which the adapters are found does not matter.
    EXPECT_EQ(QSet<quint32>(destinations.begin(), destinations.end()),
              QSet<quint32>({ipv4("10.77.0.255"), ipv4("10.77.1.255")}));

    HubSettings settings;
    settings.txPort = 5600;
    // The name is a template: {left,3,abcdef} stands for the first three characters, so the PING
    // has to carry "Hub abc".
    settings.serverName = QStringLiteral("Hub {left,3,abcdef}");
    PingListener tablet(5600, 2.0, {QStringLiteral("10.77.0.255"), QStringLiteral("10.77.1.255")});
    QStringList log;
    link.BroadcastIfDue(settings, 0, [&](const QString& line) { log.append(line); });
    // Nothing is due 100 ms after the first PING, so the listener must end up with one datagram
    // per address, two in all.
    link.BroadcastIfDue(settings, 100, [&](const QString& line) { log.append(line); });
    const json received = tablet.received();
    EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
    ASSERT_EQ(received.size(), 2u) << received.dump();
    std::set<std::string> targets;
    for (const json& datagram : received) {
        targets.insert(datagram["to"].get<std::string>());
        const json ping = json::parse(datagram["text"].get<std::string>());
        EXPECT_EQ(ping["serverName"], "Hub abc");
        EXPECT_EQ(ping["replyPort"], 5501);
    }
    EXPECT_EQ(targets, std::set<std::string>({"10.77.0.255", "10.77.1.255"}));
    // Deleting one end of a veth pair removes the other as well, which leaves the network without
    // these adapters again.
    TestEnvironment::runProgram(QStringLiteral("ip"), {QStringLiteral("link"), QStringLiteral("del"), QStringLiteral("hv0")});
}

TEST(DiscoveryLinkTest, CatchUpBurstAfterTheServiceWasOffSendsOnePingPerTick)
{
    QUdpSocket tablet;
    ASSERT_TRUE(tablet.bind(QHostAddress::LocalHost, 5700));
    DiscoveryLink link({ipv4("127.0.0.1")}, 5501);
    HubSettings settings;
    settings.txPort = 5700;
    // Returns the datagrams received, waiting for as many as the tick should have sent.
    const auto tick = [&](qint64 now, bool on, int expected) {
        settings.enableSyncService = on;
        link.BroadcastIfDue(settings, now, [](const QString&) {});
        return receiveDatagrams(tablet, expected);
    };
    EXPECT_EQ(tick(0, true, 1), 1);
    // PINGs are five seconds apart: after the one at 0, the ticks up to 4900 send nothing and the
    // tick at 5000 sends the next.
    for (qint64 now = 100; now < 5000; now += 100)
        EXPECT_EQ(tick(now, true, 0), 0) << now;
    EXPECT_EQ(tick(5000, true, 1), 1);
    // Nothing goes out while the service is off, but the due times still add up: after 5000 they
    // are 10000, 15000 and so on up to 65000, which makes twelve.
    for (qint64 now = 5100; now <= 65000; now += 100)
        EXPECT_EQ(tick(now, false, 0), 0) << now;
    int burst = 0;
    // Thirty ticks leave room for twelve PINGs at one per tick. The next due time, 70000, lies
    // beyond the last tick at 68000, so the total must stop at twelve.
    for (qint64 now = 65100; now <= 68000; now += 100)
        burst += tick(now, true, 0);
    // Collects datagrams that were still under way. Once twelve have come this no longer waits,
    // but it still counts any surplus.
    burst += receiveDatagrams(tablet, 12 - burst);
    EXPECT_EQ(burst, 12);
}

TEST(DiscoveryLinkTest, StatusInEitherEncodingListsTheTabletOncePerAddress)
{
    HubSettings settings;
    settings.rxPort = 5801;
    // With no destinations the link is used here for receiving alone.
    DiscoveryLink link({}, settings.rxPort);
    ASSERT_TRUE(link.statusBound());
    const json status = {{"msg", "STATUS"},      {"name", "iPad \u00e9"},     {"id", "A1"},
                         {"status", "Ready/.: printing/.: 2 left"}, {"batteryLevel", 87},
                         {"freeStorage", 3000},  {"totalStorage", 64000}, {"signedInAs", "booth@example.com"}};
    // The four senders share one name and one id, so the address is all that tells them apart in
    // the table.
    sendStatus(5801, "127.0.0.2", "utf8", status);
    sendStatus(5801, "127.0.0.3", "utf8bom", status);
    sendStatus(5801, "127.0.0.4", "utf16le", status);
    sendStatus(5801, "127.0.0.5", "utf16lebom", status);
    sendStatus(5801, "127.0.0.6", "utf16le", json::object()); // "{}": 4 bytes, too short to re-read
    sendStatus(5801, "127.0.0.7", "utf8", {{"msg", "PING"}});
    // This sender used UTF-16 before and now sends UTF-8, so the encoding has to be worked out for
    // each datagram, not remembered per tablet.
    sendStatus(5801, "127.0.0.4", "utf8", {{"msg", "STATUS"}, {"name", "later"}});

    DeviceTable table;
    // Seven datagrams are sent and five count: the four full reports and the second one from
    // 127.0.0.4. That one updates its existing entry, which leaves four clients.
    EXPECT_EQ(receiveAll(link, settings, table, 1000, 5), 5);
    ASSERT_EQ(table.clients().size(), 4);
    for (const CClient& client : table.clients()) {
        if (client.address == ipv4("127.0.0.4")) {
            EXPECT_EQ(client.name, QStringLiteral("later"));
            // A member left out of a report does not keep its earlier value: the battery level
            // goes from 87 to 0.
            EXPECT_EQ(client.batteryLevel, 0);
            continue;
        }
        EXPECT_EQ(client.name, QStringLiteral("iPad \u00e9"));
        EXPECT_EQ(client.id, QStringLiteral("A1"));
        // Each "/.:" in the sent status arrives in the table as a plain ":".
        EXPECT_EQ(client.status, QStringLiteral("Ready: printing: 2 left"));
        EXPECT_EQ(client.batteryLevel, 87);
        EXPECT_EQ(client.freeStorage, 3000);
        EXPECT_EQ(client.totalStorage, 64000);
        EXPECT_EQ(client.signedInUser, QStringLiteral("booth@example.com"));
        EXPECT_EQ(client.lastSeen, 1000);
    }
    EXPECT_EQ(table.FindDevice(ipv4("127.0.0.6")), -1);
}

TEST(DiscoveryLinkTest, PasswordProofIsCheckedIgnoringCase)
{
    HubSettings settings;
    settings.rxPort = 5802;
    settings.password = EncryptStoredSecret(QStringLiteral("pa55"));
    DiscoveryLink link({}, settings.rxPort);
    const std::string cipher = EncryptStoredSecret(QStringLiteral("pa55")).toStdString();
    // The key is the encrypted password followed directly by t in decimal, and t also travels as
    // its own member. For t = -42 the key ends in "-42", sign included.
    auto report = [](const std::string& key, qint64 t) {
        return json{{"msg", "STATUS"}, {"name", "T"}, {"status", "Ready"}, {"key", key}, {"t", t}};
    };
    sendStatus(5802, "127.0.0.2", "utf8", report(QString::fromStdString(cipher + "-42").toLower().toStdString(), -42));
    sendStatus(5802, "127.0.0.3", "utf16le", report(cipher + "1700000000", 1700000000));
    // The right password with the wrong number: the key was made for 41 but the report says 42.
    // The next report has a matching number but another password.
    sendStatus(5802, "127.0.0.4", "utf8", report(cipher + "41", 42));
    sendStatus(5802, "127.0.0.5", "utf8", report(EncryptStoredSecret(QStringLiteral("other")).toStdString() + "1", 1));
    DeviceTable table;
    // Reports with a wrong key still count as applied and still list their tablet; the error text
    // takes the place of the "Ready" they sent.
    EXPECT_EQ(receiveAll(link, settings, table, 1, 4), 4);
    const QString error = QStringLiteral("ERROR: Incorrect password");
    EXPECT_EQ(table.clients()[table.FindDevice(ipv4("127.0.0.2"))].status, QStringLiteral("Ready"));
    EXPECT_EQ(table.clients()[table.FindDevice(ipv4("127.0.0.3"))].status, QStringLiteral("Ready"));
    EXPECT_EQ(table.clients()[table.FindDevice(ipv4("127.0.0.4"))].status, error);
    EXPECT_EQ(table.clients()[table.FindDevice(ipv4("127.0.0.5"))].status, error);
}

TEST(DiscoveryLinkTest, TakenStatusPortIsBoundOnTheFirstTickAfterItIsFree)
{
    HubSettings settings;
    settings.rxPort = 5803;
    auto blocker = std::make_unique<QUdpSocket>();
    // DontShareAddress keeps the port exclusive, so the link cannot bind it as well while the
    // blocker lives.
    ASSERT_TRUE(blocker->bind(QHostAddress::AnyIPv4, 5803, QAbstractSocket::DontShareAddress));
    DiscoveryLink link({}, settings.rxPort);
    DeviceTable table;
    EXPECT_FALSE(link.statusBound());
    EXPECT_FALSE(link.ReceiveStatus(settings, table, 1));
    EXPECT_FALSE(link.statusBound());
    blocker.reset();
    // ReceiveStatus itself tries the bind again. The time is the same as in the failed call, so
    // the retry does not depend on the clock moving on.
    EXPECT_FALSE(link.ReceiveStatus(settings, table, 1));
    EXPECT_TRUE(link.statusBound());
    // Sent after the bind has succeeded, because a datagram to an unbound port is lost.
    sendStatus(5803, "127.0.0.2", "utf8", {{"msg", "STATUS"}, {"name", "back"}});
    EXPECT_EQ(receiveAll(link, settings, table, 2, 1), 1);
}

TEST(DiscoveryLinkTest, PingCarriesThePrintCounterAsStored)
{
    PingMessage ping;
    // The counter is written as unsigned, so the highest value must not turn into -1 as it would
    // under the signed treatment of serverTime. The commas in the expected text make sure the
    // whole number is matched.
    ping.printCounter = 0xFFFFFFFFu;
    EXPECT_TRUE(ping.json().contains(QStringLiteral(",\"printCounter\":4294967295,"))) << ping.json().toStdString();
}
