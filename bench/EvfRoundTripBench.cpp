// Live-view round trips from a tablet on loopback against the tablet link with an instant
// simulated camera, next to the same request and reply through a bare loopback socket.
// Prints both per frame, their ratio and our overhead (goal: under 2 ms per frame).
#include "camera/CameraAccess.h"
#include "camera/SimulatedBackend.h"
#include "link/LinkProof.h"
#include "link/LinkSecrets.h"
#include "link/LinkState.h"
#include "link/TabletDisplay.h"
#include "link/TabletLink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>
#include <thread>

namespace {

// Measures the same blocking client, roundTrips(), first against the tablet link and then against
// floorServer(), each running on its own thread. Both speak one framing: JSON text ended by a zero
// byte, and after a frame header the number of raw bytes it announces. A pending buffer passes
// surplus bytes from one read to the next. The floor sends a frame taken from the simulated camera
// beforehand, so both sides move payloads of comparable size. The running flag is cleared before
// the threads are joined, and the camera is deleted only after that.
constexpr quint16 kLinkPort = 47010;
constexpr quint16 kFloorPort = 47011;
constexpr int kFrames = 2000;

// Discards everything the link wants to show, so no display work enters the timing.
class NoDisplay : public TabletDisplay
{
public:
    void setText(Text, const QString&) override {}
    QString text(Text) const override { return {}; }
    void setBarLevel(Bar, int) override {}
    void setBarColour(Bar, QRgb) override {}
    void showScreenshot(const QImage&) override {}
};

// Returns the text up to the next zero byte and leaves the rest in pending, since one TCP read can
// already hold the start of the frame. With {"EvfFrame":3}, a zero byte and ab buffered, it
// returns the header and keeps ab for readPayload(). Five seconds without data, or a closed
// connection, gives an empty array, which callers take as failure.
QByteArray readMessage(QTcpSocket& socket, QByteArray& pending)
{
    for (;;) {
        const qsizetype zero = pending.indexOf('\0');
        if (zero >= 0) {
            const QByteArray message = pending.left(zero);
            pending.remove(0, zero + 1);
            return message;
        }
        if (!socket.waitForReadyRead(5000))
            return {};
        pending.append(socket.readAll());
    }
}

// Waits until the whole frame is buffered and drops it without looking at the bytes. Anything
// beyond size stays in pending for the next message.
bool readPayload(QTcpSocket& socket, QByteArray& pending, qsizetype size)
{
    while (pending.size() < size) {
        if (!socket.waitForReadyRead(5000))
            return false;
        pending.append(socket.readAll());
    }
    pending.remove(0, size);
    return true;
}

qsizetype frameSize(const QByteArray& header)
{
    const QByteArray key = "\"EvfFrame\":";
    const qsizetype at = header.indexOf(key);
    // Takes everything after the key and cuts the closing brace: {"EvfFrame":12345} gives 12345.
    // This works only while the size is the last value in the header. A missing key gives -1 and
    // text that is no number gives 0, and roundTrips() treats both as failure.
    return at < 0 ? -1 : header.mid(at + key.size()).chopped(1).toLongLong();
}

// Sends kFrames GETEVF requests; the seconds they took, or a negative number on failure.
double roundTrips(quint16 port, bool authorise)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return -1;
    // Turns off the delay TCP may put on small packets. Otherwise waiting for acknowledgements
    // could hide the real cost of a round trip.
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QByteArray pending;
    if (authorise) {
        const QString seed = QStringLiteral("bench");
        const QString id = QStringLiteral("bench-tablet");
        // The hash covers the seed and the id that are sent in clear in the same message, so
        // changing either means computing it again.
        const QString hash = LinkProof::Sha1HexUpper(QString::fromLatin1(LinkSecrets::proofPrefix()) + seed +
                                                     QString::fromLatin1(LinkSecrets::proofConstant()) + id);
        socket.write(QStringLiteral(R"({"cmd":"Connect","seed":"%1","hash":"%2","id":"%3"})")
                         .arg(seed, hash, id)
                         .toUtf8() +
                     QByteArray(1, '\0'));
        // The reply must match byte for byte; a timeout gives an empty array and so fails here
        // too.
        if (readMessage(socket, pending) != R"({"msg":"authorised"})")
            return -1;
    }
    const QByteArray request = QByteArrayLiteral(R"({"cmd":"GETEVF","extFlashMode":0})") + QByteArray(1, '\0');
    QElapsedTimer timer;
    // The clock starts after connecting and authorising, so only the frame requests are measured.
    timer.start();
    for (int i = 0; i < kFrames; ++i) {
        socket.write(request);
        // No event loop runs here, so flush() pushes the request out at once instead of leaving it
        // in Qt's buffer until the next wait.
        socket.flush();
        const qsizetype size = frameSize(readMessage(socket, pending));
        if (size <= 0 || !readPayload(socket, pending, size))
            return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}

// The floor: a bare loopback peer answering each request with a header and a frame from memory.
void floorServer(QByteArray frame, std::atomic<bool>* ready)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, kFloorPort))
        return;
    *ready = true;
    if (!server.waitForNewConnection(10000))
        return;
    std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Header and frame are joined once before the loop, so each answer costs only the socket
    // write.
    const QByteArray reply =
        "{\"EvfFrame\":" + QByteArray::number(frame.size()) + "}" + QByteArray(1, '\0') + frame;
    QByteArray pending;
    for (int i = 0; i < kFrames; ++i) {
        if (readMessage(*socket, pending).isEmpty())
            return;
        socket->write(reply);
        // Without an event loop, waiting is what drives the buffered data out. The loop ends when
        // all of it is written, or on an error or a five second stall.
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(5000)) {
        }
    }
    // Keeps the connection open for up to a second more, so the client can take the last frame
    // first. It returns sooner when the client disconnects.
    socket->waitForReadyRead(1000);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);

    auto backend = std::make_shared<SimulatedBackend>();
    auto state = std::make_shared<CLinkState>();
    auto camera = std::make_shared<CameraAccess>();
    camera->setCamera(std::make_shared<CCanonCamera>(backend, camera->sharedLock(), nullptr));
    QByteArray sampleFrame;
    {
        // The scope releases the camera lock before the link thread starts, which works on the
        // same camera.
        std::lock_guard guard(camera->lock());
        if (!camera->camera()->OpenCamera() || !camera->camera()->SetLiveView(true)) {
            std::fputs("the simulated camera did not open\n", stderr);
            return 1;
        }
        const char* data = nullptr;
        std::uint32_t size = 0;
        camera->camera()->DownloadLiveViewFrame(data, size);
        // Copies the frame while the lock is still held, so the sample no longer depends on the
        // camera's own buffer.
        sampleFrame = QByteArray(data, size);
    }

    TabletLinkSetup setup;
    setup.broadcastDestinations = {QHostAddress(QHostAddress::LocalHost).toIPv4Address()};
    setup.tcpPort = kLinkPort;
    setup.udpPort = 47500;
    // Set before the thread starts, so the link thread finds the state running from its first
    // look.
    state->setRunning(true);
    auto link = std::make_shared<CTabletLink>(setup, state, camera, std::make_shared<NoDisplay>());
    std::thread worker([link] { link->TabletLinkThread(); });

    std::atomic<bool> floorReady{false};
    std::thread floor(floorServer, sampleFrame, &floorReady);
    // The flag is set only once the floor server listens, so the client cannot connect too early.
    while (!floorReady)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    const double ours = roundTrips(kLinkPort, true);
    const double bare = roundTrips(kFloorPort, false);
    state->setRunning(false);
    worker.join();
    floor.join();
    camera->deleteCamera();
    if (ours < 0 || bare < 0) {
        std::fputs("a round trip failed (is port 47010 or 47011 taken?)\n", stderr);
        return 1;
    }

    // Seconds for all frames become milliseconds per frame: 3 s for 2000 frames is 3 * 1000 / 2000
    // = 1.5 ms, printed below as 1000 / 1.5 = 667 frames/s.
    const double oursMs = ours * 1000 / kFrames;
    const double bareMs = bare * 1000 / kFrames;
    std::printf("GETEVF round trip, %d frames of %lld bytes\n", kFrames, static_cast<long long>(sampleFrame.size()));
    std::printf("  tablet link, simulated camera: %.3f ms per frame (%.0f frames/s)\n", oursMs, 1000 / oursMs);
    std::printf("  bare loopback request/reply:   %.3f ms per frame (%.0f frames/s)\n", bareMs, 1000 / bareMs);
    std::printf("  ratio: %.2f; our overhead: %.3f ms per frame (goal: under 2 ms)\n", oursMs / bareMs,
                oursMs - bareMs);
    return 0;
}
