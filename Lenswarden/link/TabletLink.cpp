/*
 * Serves one tablet over TCP and announces the program over UDP, both from a single loop on the
 * thread that calls TabletLinkThread. With no tablet the loop waits for one; with a tablet, its
 * bytes go through the framer to handleMessage, which answers a handshake or passes the message to
 * the processor. Commands other threads queue in the shared link state go out between messages,
 * once the tablet is authorised. The connection, framer and authorisation members belong to that
 * thread and have no lock, while the camera is reached under its own.
 */
#include "link/TabletLink.h"

#include "camera/CameraAccess.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "link/DiscoveryDatagram.h"
#include "link/JsonText.h"
#include "link/LinkProof.h"
#include "link/LinkState.h"
#include "link/LogMasking.h"
#include "link/MessageProcessor.h"
#include "link/TabletConnection.h"
#include "link/TabletDisplay.h"

#include <QHostAddress>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUdpSocket>

#include <cerrno>

using Json = nlohmann::ordered_json;

namespace {

constexpr int kListenBacklog = 25;
// With no tablet connected, a cleared run flag or a due broadcast can go unnoticed for about this
// long.
constexpr int kAcceptWaitMs = 500;
// How long one round waits for the tablet's bytes; a queued command waits at most this long.
constexpr int kReceiveWaitMs = 20;
constexpr qint64 kBroadcastIntervalSeconds = 5;

const QString kWaitingText = QStringLiteral(
    "Waiting for iPad to connect...\nPlease ensure the iPad is connected to the same network and then enable "
    "external camera in the 'Camera Settings' screen.");
const QString kDisconnectedText = QStringLiteral(
    "Device disconnected, waiting for iPad to reconnect...\nPlease ensure the iPad is connected to the same "
    "network and then enable external camera in the 'Camera Settings' screen.");

// Gives no value for a missing key and for a value of another type alike, so {"seed": 5} counts as
// having no seed. The type is tested first because get<std::string> throws on anything but a
// string.
std::optional<QString> stringMember(const Json& message, const char* key)
{
    const auto it = message.find(key);
    if (it == message.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

CTabletLink::CTabletLink(TabletLinkSetup setup, std::shared_ptr<CLinkState> state,
                         std::shared_ptr<CameraAccess> camera, std::shared_ptr<TabletDisplay> display)
    : m_setup(std::move(setup))
    , m_state(std::move(state))
    , m_camera(std::move(camera))
    , m_display(std::move(display))
{
    // Has to come before the processor is made, which is handed this same clock.
    if (!m_setup.clock)
        m_setup.clock = Clock::system();
    m_processor = std::make_unique<CMessageProcessor>(m_state, m_camera, m_display, m_setup.clock);
}

// Defined here, where CMessageProcessor and TabletConnection are complete types, as the unique_ptr
// members need to delete them.
CTabletLink::~CTabletLink() = default;

int CTabletLink::TabletLinkThread()
{
    // Stays set until the connection is closed and live view is off; the window reads it to tell
    // whether this thread is still at work.
    m_state->setAlive(true);
    try {
        m_display->setText(TabletDisplay::Text::Status, QStringLiteral("Initialising..."));
        QTcpServer server;
        server.setListenBacklogSize(kListenBacklog);
        // The port may still be taken, so listening is tried again about once a second. Leaving
        // through the break means the server is not listening, and the whole block below is passed
        // over.
        while (!server.listen(QHostAddress::AnyIPv4, m_setup.tcpPort)) {
            WaitOneSecondWhileRunning();
            if (!m_state->isRunning())
                break;
        }
        if (server.isListening()) {
            // Read back from the server because a tcpPort of 0 lets the system choose; the
            // datagrams announce this number.
            m_listeningPort = server.serverPort();
            m_state->setListeningPort(m_listeningPort);
            QUdpSocket udp;
            if (!udp.bind(QHostAddress::AnyIPv4, 0)) {
                const int error = errno;
                m_display->setText(TabletDisplay::Text::Status,
                                   QStringLiteral("Unable to initialise broadcast socket, errno=%1").arg(error));
            } else {
                m_display->setText(TabletDisplay::Text::Status, kWaitingText);
                runLoop(server, udp);
            }
            server.close();
            m_state->setListeningPort(0);
        }
    } catch (const std::exception& error) {
        DebugTrace(QStringLiteral("TabletLinkThread: ") + QString::fromLocal8Bit(error.what()));
    }
    // A stop while a tablet is connected leaves the loop without dropConnection, and so does an
    // exception, so the connection is closed here.
    if (m_connection) {
        m_connection->close();
        m_connection.reset();
        m_state->setConnection(false);
    }
    liveViewOff();
    m_state->setAlive(false);
    return 0;
}

void CTabletLink::runLoop(QTcpServer& server, QUdpSocket& udp)
{
    // Each round does one bounded piece of work and then looks at the broadcast, so discovery goes
    // on whether or not a tablet is connected.
    while (m_state->isRunning()) {
        if (m_connection) {
            serveConnection();
        } else if (server.hasPendingConnections() || server.waitForNewConnection(kAcceptWaitMs)) {
            // One wait may take several queued connections: each is served in turn before waiting again.
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            if (socket) {
                // The server owns its pending sockets as children and deletes them with itself. It
                // goes out of scope before the connection is closed, so the socket must leave it
                // or it would be deleted twice.
                socket->setParent(nullptr);
                m_connection = std::make_unique<TabletConnection>(std::move(socket));
                // Half a message, processor state or authorisation from the previous tablet must
                // be gone before the new one's first byte is read.
                m_framer.reset();
                m_processor->reset();
                clearAuthorisation();
                m_state->setConnection(true);
                m_display->setText(TabletDisplay::Text::Status, QStringLiteral("Socket connected"));
            }
        }
        broadcastIfDue(udp);
    }
}

void CTabletLink::serveConnection()
{
    if (!m_connection->isConnected()) {
        dropConnection();
        return;
    }
    if (m_connection->waitForData(kReceiveWaitMs)) {
        // Bytes are taken singly so that the framer can stop exactly at a message's end, leaving
        // what follows in the connection for whoever handles the message. The run flag is tested
        // per byte, so a long burst does not hold up a stop.
        while (m_connection && m_connection->hasBufferedData() && m_state->isRunning()) {
            switch (m_framer.feed(m_connection->takeByte())) {
            case MessageFramer::Result::Message:
                handleMessage(m_framer.message());
                break;
            case MessageFramer::Result::Overflow:
                DebugTrace(QStringLiteral("Message longer than %1 bytes dropped").arg(MessageFramer::kDefaultLimit));
                break;
            case MessageFramer::Result::Pending:
            case MessageFramer::Result::Dropped:
                break;
            }
        }
    }
    // With part of a message received the command stays queued for a later round.
    if (m_framer.isEmpty() && m_authorised && m_state->hasQueuedCommand())
        SendQueuedCommand();
}

// Brings link, camera and display back to the waiting state; with m_connection empty, the next
// round of runLoop waits for a tablet again.
void CTabletLink::dropConnection()
{
    m_connection->close();
    m_connection.reset();
    m_state->setConnection(false);
    m_framer.reset();
    m_processor->reset();
    liveViewOff();
    clearAuthorisation();
    m_display->setBarLevel(TabletDisplay::Bar::Storage, 0);
    m_display->setBarLevel(TabletDisplay::Bar::Battery, 0);
    m_display->setText(TabletDisplay::Text::Storage, QStringLiteral("Storage:"));
    m_display->setText(TabletDisplay::Text::Battery, QStringLiteral("Battery:"));
    m_display->setText(TabletDisplay::Text::Status, kDisconnectedText);
    m_display->setText(TabletDisplay::Text::Tablet, QString());
}

void CTabletLink::handleMessage(const QByteArray& bytes)
{
    // Nesting is bounded first: the library would recurse through it when writing traces.
    const Json message = JsonDepthWithin(bytes)
                             ? Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false)
                             : Json(Json::value_t::discarded);
    // Parsing runs without exceptions, so broken text arrives as a discarded value, as does text
    // nested too deeply. Valid JSON that is no object, such as [1], is refused as well. The
    // connection stays open in each case.
    if (message.is_discarded() || !message.is_object()) {
        m_connection->sendMessage(JsonBytes(Json{{"error", "unable to parse JSON"}}));
        DebugTrace(QStringLiteral("Error processing JSON message: ") + MaskSecretsForLog(QString::fromUtf8(bytes)));
        return;
    }
    const std::optional<QString> cmd = stringMember(message, "cmd");
    if (cmd)
        DebugTrace(MaskSecretsForLog(JsonText(message)));
    // Until the tablet is authorised any message counts as a handshake, whatever its cmd. An
    // authorised tablet can send Connect again to repeat it.
    if ((cmd && *cmd == QLatin1String("Connect")) || !m_authorised) {
        handshake(message);
        // A refused tablet's screenshot still follows its header: pass over exactly its bytes. One
        // announced too small to be a picture may have no bytes at all, so the framing skips those.
        const auto screen = message.find("SCREEN");
        // The type is tested before the ranges because get<qint64> throws on a string.
        if (!m_authorised && screen != message.end() && screen->is_number_integer() &&
            screen->get<qint64>() > CMessageProcessor::kMinScreenshotBytes &&
            screen->get<qint64>() <= CMessageProcessor::kMaxScreenshotBytes)
            m_connection->skipExact(screen->get<qint64>());
        return;
    }
    m_processor->ProcessMessage(*m_connection, message);
}

void CTabletLink::handshake(const Json& message)
{
    const std::optional<QString> seed = stringMember(message, "seed");
    const std::optional<QString> hash = stringMember(message, "hash");
    std::optional<QString> id = stringMember(message, "id");
    // The id counts only as part of a whole proof; without one the flag stays and the id is emptied.
    if (seed && hash && id)
        m_authorised = LinkProof::ProofMatches(*seed, *id, *hash);
    else
        id.reset();
    // Emptied before the outcome is used, so a refusal leaves no name or version from an earlier
    // handshake.
    m_deviceName.clear();
    m_softwareVersion.clear();
    Json answer;
    if (m_authorised) {
        answer = {{"msg", "authorised"}};
        m_deviceId = id.value_or(QString());
        m_deviceName = stringMember(message, "name").value_or(QString());
        m_softwareVersion = stringMember(message, "version").value_or(QString());
        m_display->setText(TabletDisplay::Text::Status, QStringLiteral("Device name: ") + m_deviceName +
                                                            QStringLiteral("\nDevice id: ") + m_deviceId +
                                                            QStringLiteral("\nSoftware version: ") +
                                                            m_softwareVersion);
    } else {
        m_display->setText(TabletDisplay::Text::Status, QStringLiteral("Device authorisation failure"));
        answer = {{"error", "not authorised"}};
        m_deviceId.clear();
    }
    m_connection->sendMessage(JsonBytes(answer));
}

void CTabletLink::SendQueuedCommand()
{
    // Taking the command removes it from the state; an empty text means there is nothing to send.
    const auto [text, mustBeDefined] = m_state->TakeQueuedCommand();
    if (text.isEmpty() || !m_connection)
        return;
    // SCREEN is a reserved text that asks for a screenshot; anything else is a touch. For example,
    // paymentCancelled with false goes out as
    // {"cmd":"TOUCH","value":"paymentCancelled","mustBeDefined":false}.
    Json command;
    if (text == QLatin1String("SCREEN"))
        command = {{"cmd", "SCREEN"}};
    else
        command = {{"cmd", "TOUCH"}, {"value", text.toStdString()}, {"mustBeDefined", mustBeDefined}};
    const QByteArray bytes = JsonBytes(command);
    m_connection->sendMessage(bytes);
    // The text can be a login with its password, so the log gets a masked copy.
    DebugTrace(QStringLiteral("Sending JSON cmd: ") + MaskSecretsForLog(QString::fromUtf8(bytes)));
}

void CTabletLink::broadcastIfDue(QUdpSocket& udp)
{
    std::optional<DiscoveryCamera> camera;
    {
        // The details are copied under the lock, which is released before the socket writes so
        // that the network does not hold up the camera. A camera that is not open is announced as
        // none.
        std::lock_guard guard(m_camera->lock());
        CCanonCamera* canon = m_camera->camera();
        if (canon && canon->IsOpen())
            camera = DiscoveryCamera{canon->GetModelName(), canon->GetSerialNumber(), canon->GetArtist()};
    }
    const QString model = camera ? camera->model : QString();
    const qint64 now = m_setup.clock->secondsSinceEpoch();
    // The comparison is inclusive: after a broadcast at second 100, rounds up to 105 stay silent
    // and 106 sends. A changed model, also to or from none, sends at once, while a new artist
    // alone waits for the interval.
    if (now <= m_lastBroadcast + kBroadcastIntervalSeconds && model == m_lastBroadcastModel)
        return;
    m_lastBroadcast = now;
    m_lastBroadcastModel = model;

    DiscoveryContent content;
    content.versionText = m_setup.versionText;
    content.buildDate = m_setup.buildDate;
    content.computerName = QSysInfo::machineHostName();
    content.port = m_listeningPort;
    // Keeps the low 32 bits of the seconds, so 2147483648 goes out as -2147483648.
    content.time = static_cast<std::int32_t>(static_cast<std::uint32_t>(now));
    if (m_authorised)
        content.connectedTo = m_deviceId;
    content.camera = camera;
    const QByteArray datagram = BuildDiscoveryDatagram(content);
    for (const quint32 address : m_setup.broadcastDestinations)
        udp.writeDatagram(datagram, QHostAddress(address), m_setup.udpPort);
}

void CTabletLink::WaitOneSecondWhileRunning()
{
    // Sleeps in up to 20 slices of 50 ms, so a cleared run flag ends the wait after about one
    // slice.
    for (int waited = 0; waited < 1000 && m_state->isRunning(); waited += 50)
        QThread::msleep(50);
}

void CTabletLink::clearAuthorisation()
{
    m_authorised = false;
    m_deviceId.clear();
}

void CTabletLink::liveViewOff()
{
    // The pointer is fetched and used under one hold of the lock, and is null while there is no
    // camera.
    std::lock_guard guard(m_camera->lock());
    if (CCanonCamera* camera = m_camera->camera())
        camera->SetLiveView(false);
}
