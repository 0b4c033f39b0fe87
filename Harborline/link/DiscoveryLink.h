#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DeviceTable;
class QUdpSocket;
struct HubSettings;

/**
 * The hub's two UDP exchanges with the tablets, run on the main window's timer: receiving
 * STATUS datagrams on rxPort and sending the PING broadcast to txPort every pingInterval
 * seconds. Tick times are milliseconds of a monotonic clock.
 *
 * The status socket's bound state is kept: while it is not bound (the port is taken) a bind is
 * tried again on every tick, and a receive error re-creates it on the current rxPort.
 */
class DiscoveryLink
{
public:
    static constexpr qsizetype kDatagramBuffer = 65536;
    static constexpr qint64 kRefreshIntervalMs = 1000;

    /** Destinations: the broadcast addresses (host byte order) every PING goes to. */
    DiscoveryLink(QList<quint32> destinations, int rxPort);
    ~DiscoveryLink();
    DiscoveryLink(const DiscoveryLink&) = delete;
    DiscoveryLink& operator=(const DiscoveryLink&) = delete;

    /** Takes at most one datagram; true when it was a STATUS and the table changed. */
    bool ReceiveStatus(const HubSettings& settings, DeviceTable& table, qint64 nowSeconds);

    /** True once per second of ticks: the devices list is due for its refresh. */
    bool RefreshDue(qint64 nowMs);

    /** Sends one PING to every destination when one is due; failures go to log. */
    void BroadcastIfDue(const HubSettings& settings, qint64 nowMs, const std::function<void(const QString&)>& log);

    bool statusBound() const { return m_statusBound; }
    QList<quint32> destinations() const { return m_destinations; }

private:
    void CreateStatusSocket(int rxPort);

    QList<quint32> m_destinations;
    std::unique_ptr<QUdpSocket> m_send;
    std::unique_ptr<QUdpSocket> m_status;
    bool m_statusBound = false;
    std::optional<qint64> m_refreshDue;
    std::optional<qint64> m_broadcastDue;
};
