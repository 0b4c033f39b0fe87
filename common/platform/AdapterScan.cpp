#include "AdapterScan.h"

#include <QHostAddress>
#include <QNetworkInterface>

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
    QList<AdapterRecord> adapters;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        AdapterRecord record;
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
    std::optional<quint32> last;
    forEachQualifyingAddress(adapters, [&](quint32 address) { last = address; });
    return last;
}

QString dottedText(quint32 address)
{
    return QHostAddress(address).toString();
}

} // namespace AdapterScan
