/*
 * Turns the system's adapter list into broadcast targets and the computer's own address.
 * localAdapters() takes a snapshot as plain records and marks the one the routing table names; the
 * other functions work on what they are passed and do not ask the system again.
 * broadcastAddresses() and localIpAddress() filter through forEachQualifyingAddress, so they agree
 * on which addresses count. In both a later address can replace an earlier one, so the order of
 * the records matters.
 */
#include "AdapterScan.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>

#include <limits>

namespace AdapterScan {
namespace {

template<typename Visit>
void forEachQualifyingAddress(const QList<AdapterRecord>& adapters, Visit visit)
{
    for (const AdapterRecord& adapter : adapters) {
        if (!adapter.up || adapter.loopback)
            continue;
        for (const quint32 address : adapter.ipv4Addresses) {
            if (address != 0)
                visit(address);
        }
    }
}

} // namespace

QList<AdapterRecord> localAdapters()
{
    QFile routes(QStringLiteral("/proc/net/route"));
    // Without a readable table the name stays empty and no record is marked, so localIpAddress()
    // ranks all non-virtual adapters alike.
    const QString defaultInterface = routes.open(QIODevice::ReadOnly) ? defaultRouteInterface(routes.readAll()) : QString();
    QList<AdapterRecord> adapters;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        AdapterRecord record;
        record.name = interface.name();
        record.holdsDefaultRoute = !defaultInterface.isEmpty() && record.name == defaultInterface;
        const auto flags = interface.flags();
        record.up = flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning);
        record.loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                record.ipv4Addresses.append(entry.ip().toIPv4Address());
        }
        adapters.append(record);
    }
    return adapters;
}

BroadcastAddresses broadcastAddresses(const QList<AdapterRecord>& adapters)
{
    BroadcastAddresses result;
    forEachQualifyingAddress(adapters, [&](quint32 address) {
        // The mask is a fixed 24 bits, whatever the adapter's own prefix: 0x0a010203 becomes
        // 0x0a0102ff.
        const quint32 broadcast = (address & 0xffffff00u) | 0xffu;
        result.list.append(broadcast);
        result.defaultAddress = broadcast;
    });
    return result;
}

QList<quint32> broadcastDestinations(const BroadcastAddresses& addresses)
{
    if (!addresses.list.isEmpty())
        return addresses.list;
    return {0xffffffffu};
}

std::optional<quint32> localIpAddress(const QList<AdapterRecord>& adapters)
{
    // Lower ranks win; within a rank the last address does, as the adapters are listed.
    std::optional<quint32> best;
    int bestRank = std::numeric_limits<int>::max();
    for (const AdapterRecord& adapter : adapters) {
        const bool isVirtual = isVirtualAdapterName(adapter.name);
        // The virtual test comes first, so a tunnel that holds the default route still ranks 2,
        // behind a plain adapter at 1.
        const int rank = isVirtual ? 2 : adapter.holdsDefaultRoute ? 0 : 1;
        forEachQualifyingAddress({adapter}, [&](quint32 address) {
            // With adapters ranked 1, 0, 1 in list order the second one's address stays, since the
            // third fails 1 <= 0.
            if (rank <= bestRank) {
                best = address;
                bestRank = rank;
            }
        });
    }
    return best;
}

bool isVirtualAdapterName(const QString& name)
{
    static const char* const kPrefixes[] = {"docker", "br-", "virbr", "vnet", "veth", "tun", "tap"};
    for (const char* prefix : kPrefixes) {
        if (name.startsWith(QLatin1StringView(prefix)))
            return true;
    }
    return false;
}

QString defaultRouteInterface(const QByteArray& routeTable)
{
    constexpr unsigned kRouteUp = 0x1;
    QString best;
    qulonglong bestMetric = std::numeric_limits<qulonglong>::max();
    const QList<QByteArray> lines = routeTable.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        // Fields 1 and 7 are destination and mask. A route to the lower half of the address space
        // also has destination zero, and only the mask tells it from a default route. The size
        // test also drops the empty piece after the last newline.
        if (fields.size() < 8 || fields[1] != "00000000" || fields[7] != "00000000")
            continue;
        bool flagsOk = false;
        bool metricOk = false;
        const unsigned flags = fields[3].toUInt(&flagsOk, 16);
        const qulonglong metric = fields[6].toULongLong(&metricOk);
        // The strict comparison keeps the first of two routes with equal metrics.
        if (flagsOk && metricOk && (flags & kRouteUp) && metric < bestMetric) {
            best = QString::fromLocal8Bit(fields[0]);
            bestMetric = metric;
        }
    }
    return best;
}

QString dottedText(quint32 address)
{
    return QHostAddress(address).toString();
}

} // namespace AdapterScan
