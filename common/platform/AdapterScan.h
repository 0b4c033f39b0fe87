#pragma once

#include <QList>
#include <QString>

#include <optional>

/** One local network adapter as the system lists it. */
struct AdapterRecord
{
    bool up = false;
    bool loopback = false;
    QList<quint32> ipv4Addresses; // host byte order, in the order listed
    QString name;
    bool holdsDefaultRoute = false;
};

/** The discovery destinations derived from the local adapters. */
struct BroadcastAddresses
{
    QList<quint32> list;                  // each qualifying address with its last octet set to 255
    std::optional<quint32> defaultAddress; // the last entry, absent when none qualified
};

namespace AdapterScan {

/** The system's adapters, in the order it lists them. */
QList<AdapterRecord> localAdapters();

/** Each up, non-loopback adapter's IPv4 addresses (0.0.0.0 skipped) with the last octet set to 255. */
BroadcastAddresses broadcastAddresses(const QList<AdapterRecord>& adapters);

/** Where a discovery datagram goes: every entry when two or more, else the one entry, else 255.255.255.255. */
QList<quint32> broadcastDestinations(const BroadcastAddresses& addresses);

/**
 * The address the tablets can reach this computer at: the last IPv4 address of an up, non-loopback
 * adapter, taken first from the adapter that holds the default route, then from the others, and from
 * virtual ones (container and virtual-machine bridges, tunnels) only when nothing else has one.
 * Empty when there is none.
 */
std::optional<quint32> localIpAddress(const QList<AdapterRecord>& adapters);

/** True for the names of virtual adapters: docker*, br-*, virbr*, vnet*, veth*, tun*, tap*. */
bool isVirtualAdapterName(const QString& name);

/** The interface of the best IPv4 default route in a routing table in the form of /proc/net/route. */
QString defaultRouteInterface(const QByteArray& routeTable);

QString dottedText(quint32 address);

} // namespace AdapterScan
