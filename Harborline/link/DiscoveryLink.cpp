/*
 * Reads status datagrams into the device table and sends pings, both driven by calls from a timer
 * tick and without a thread or a wait. The two directions have separate sockets, so re-creating
 * the receiving one leaves sending alone. Settings come in with each call, and the two due times
 * are kept between calls.
 */
#include "link/DiscoveryLink.h"

#include "core/HubSettings.h"
#include "core/HubTemplates.h"
#include "link/DeviceTable.h"
#include "link/PingMessage.h"
#include "link/StatusReport.h"
#include "text/EventInfoValues.h"

#include <QDateTime>
#include <QUdpSocket>

DiscoveryLink::DiscoveryLink(QList<quint32> destinations, int rxPort)
    : m_destinations(std::move(destinations))
    , m_send(std::make_unique<QUdpSocket>())
{
    CreateStatusSocket(rxPort);
}

DiscoveryLink::~DiscoveryLink() = default;

void DiscoveryLink::CreateStatusSocket(int rxPort)
{
    // The assignment destroys the previous socket, which gives up its port before the new bind is
    // tried.
    m_status = std::make_unique<QUdpSocket>();
    // Exclusive, as a second hub must not share the port with the first.
    m_statusBound = rxPort > 0 && rxPort <= 65535
        && m_status->bind(QHostAddress::AnyIPv4, quint16(rxPort), QAbstractSocket::DontShareAddress);
}

bool DiscoveryLink::ReceiveStatus(const HubSettings& settings, DeviceTable& table, qint64 nowSeconds)
{
    if (!m_statusBound) {
        CreateStatusSocket(settings.rxPort);
        if (!m_statusBound)
            return false;
    }
    if (!m_status->hasPendingDatagrams())
        return false;
    QByteArray buffer(kDatagramBuffer, Qt::Uninitialized);
    QHostAddress sender;
    const qint64 size = m_status->readDatagram(buffer.data(), buffer.size() - 1, &sender);
    if (size < 0) {
        CreateStatusSocket(settings.rxPort);
        return false;
    }
    // Only the bytes received are parsed, as the rest of the buffer is uninitialized.
    const std::optional<StatusReport> report = StatusReport::parse(QByteArrayView(buffer.constData(), size));
    bool isIpv4 = false;
    const quint32 address = sender.toIPv4Address(&isIpv4);
    // The datagram is already consumed here, so false can also mean that one was dropped, not just
    // that none was waiting.
    if (!report || !isIpv4)
        return false;
    table.UpdateDeviceStatus(address, *report, settings.password, nowSeconds);
    return true;
}

bool DiscoveryLink::RefreshDue(qint64 nowMs)
{
    // A first tick at 5000 stores 3999; 4999 is below 5000, so it fires and stores 4999. The next
    // one fires from 6000 on. Adding the interval, not taking the current time, keeps late ticks
    // from shifting the rhythm.
    if (!m_refreshDue)
        m_refreshDue = nowMs - kRefreshIntervalMs - 1; // due on the first tick
    if (*m_refreshDue + kRefreshIntervalMs >= nowMs)
        return false;
    *m_refreshDue += kRefreshIntervalMs;
    return true;
}

void DiscoveryLink::BroadcastIfDue(const HubSettings& settings, qint64 nowMs,
                                   const std::function<void(const QString&)>& log)
{
    // Widened before the multiplication so that a long interval in seconds cannot overflow int.
    const qint64 interval = qint64(settings.pingInterval) * 1000;
    if (!m_broadcastDue)
        m_broadcastDue = nowMs - interval - 1; // due on the first tick
    if (!settings.enableSyncService || *m_broadcastDue + interval >= nowMs)
        return;
    *m_broadcastDue += interval;

    PingMessage ping;
    ping.serverName = ExpandHubTemplate(settings.serverName);
    ping.serverTime = QDateTime::currentSecsSinceEpoch();
    ping.printingAvailable = settings.print;
    ping.replyPort = settings.rxPort;
    ping.syncPort = settings.syncPort;
    const EventInfoValues eventInfo = EventInfoValues::current();
    ping.printCounter = eventInfo.printCounter;
    ping.eventName = eventInfo.eventName;
    ping.eventStrings = eventInfo.eventStrings;
    // Built once, so every destination gets the same bytes and the same server time.
    const QByteArray datagram = ping.datagram();

    const quint16 port = quint16(settings.txPort);
    for (const quint32 destination : m_destinations) {
        // A failed destination is logged and the loop goes on to the others; it is not retried
        // before the next ping.
        if (m_send->writeDatagram(datagram, QHostAddress(destination), port) < 0)
            log(QStringLiteral("Error: broadcast sendTo() returned=%1").arg(int(m_send->error())));
    }
}
