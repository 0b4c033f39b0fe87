#pragma once

#include "link/MessageFramer.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>

class CameraAccess;
class Clock;
class CLinkState;
class CMessageProcessor;
class QUdpSocket;
class TabletConnection;
class TabletDisplay;

/** Where and what the tablet link announces. */
struct TabletLinkSetup
{
    QList<quint32> broadcastDestinations; // host byte order; every datagram goes to each
    QString versionText;
    QString buildDate;
    quint16 tcpPort = 5010; // 0: one the system picks (tests), published through the link state
    quint16 udpPort = 5500;
    std::shared_ptr<Clock> clock; // the system's when not set
};

/**
 * The program's network side, run by one worker thread for the whole run: the "CAMS"
 * discovery broadcast, the listener for one tablet, the framing of its messages, the
 * Connect handshake, the dispatch of an authorised tablet's messages and the pending command.
 */
class CTabletLink
{
public:
    CTabletLink(TabletLinkSetup setup, std::shared_ptr<CLinkState> state, std::shared_ptr<CameraAccess> camera,
                std::shared_ptr<TabletDisplay> display);
    ~CTabletLink();

    /** The thread body; returns when the run flag is cleared or the link cannot start. */
    int TabletLinkThread();

private:
    void runLoop(class QTcpServer& server, QUdpSocket& udp);
    void serveConnection();
    void dropConnection();
    void handleMessage(const QByteArray& bytes);
    void handshake(const nlohmann::ordered_json& message);
    void SendQueuedCommand();
    void broadcastIfDue(QUdpSocket& udp);
    void WaitOneSecondWhileRunning();
    void clearAuthorisation();
    void liveViewOff();

    TabletLinkSetup m_setup;
    std::shared_ptr<CLinkState> m_state;
    std::shared_ptr<CameraAccess> m_camera;
    std::shared_ptr<TabletDisplay> m_display;
    std::unique_ptr<CMessageProcessor> m_processor;
    std::unique_ptr<TabletConnection> m_connection;
    MessageFramer m_framer;
    bool m_authorised = false;
    QString m_deviceId;
    QString m_deviceName;
    QString m_softwareVersion;
    quint16 m_listeningPort = 0;
    qint64 m_lastBroadcast = 0;
    QString m_lastBroadcastModel;
};
