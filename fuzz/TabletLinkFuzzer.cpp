// The byte stream of an authorised tablet on the camera program's link: cut into messages by
// the framing, parsed as the link parses them and dispatched to the message processor, which
// answers over a loopback connection and drives a simulated camera.
#include "camera/CameraAccess.h"
#include "camera/CanonCamera.h"
#include "camera/SimulatedBackend.h"
#include "link/JsonText.h"
#include "link/LinkState.h"
#include "link/MessageFramer.h"
#include "link/MessageProcessor.h"
#include "link/TabletConnection.h"
#include "link/TabletDisplay.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <memory>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Json = nlohmann::ordered_json;

// Stands in for the window: it keeps the texts, so that text() returns what setText() stored, and
// ignores bars and screenshots. The enum's value is the index, so it must stay below the array's
// size.
class QuietDisplay : public TabletDisplay
{
public:
    void setText(Text which, const QString& text) override { m_texts[int(which)] = text; }
    QString text(Text which) const override { return m_texts[int(which)]; }
    void setBarLevel(Bar, int) override {}
    void setBarColour(Bar, QRgb) override {}
    void showScreenshot(const QImage&) override {}

private:
    QString m_texts[4];
};

// Both globals are made once in LLVMFuzzerInitialize and used by each run.
QTcpServer* g_server = nullptr;
// Opening the simulated camera takes longer than a run; it stays open from run to run.
std::shared_ptr<CameraAccess>* g_camera = nullptr;

// Connects from the same thread that later accepts. This does not deadlock, because the system
// completes the connection from the listen queue before the server takes it.
int connectToServer()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(g_server->serverPort());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication application(*argc, *argv);
    g_server = new QTcpServer;
    g_camera = new std::shared_ptr<CameraAccess>(std::make_shared<CameraAccess>());
    CameraAccess& camera = **g_camera;
    camera.setCamera(std::make_shared<CCanonCamera>(std::make_shared<SimulatedBackend>(), camera.sharedLock(), nullptr));
    {
        // The camera's lock is held while it is opened.
        std::lock_guard guard(camera.lock());
        camera.camera()->OpenCamera();
    }
    // Port 0 lets the system pick a free port; connectToServer() asks the server which one it got.
    return g_server->listen(QHostAddress::LocalHost, 0) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    const int tablet = connectToServer();
    if (tablet < 0 || !g_server->waitForNewConnection(5000))
        return 0;
    std::unique_ptr<QTcpSocket> accepted(g_server->nextPendingConnection());
    // The server is the parent of the sockets it hands out. Detaching this one leaves a single
    // owner, which is then passed to the connection.
    accepted->setParent(nullptr);
    TabletConnection connection(std::move(accepted));

    // The tablet sends everything and then ends its side; its answers are read and dropped.
    std::thread sender([tablet, input, size] {
        // Sending has its own thread because an input larger than the socket buffers would block
        // until the loop below reads. MSG_NOSIGNAL turns a closed peer into an error result
        // instead of a signal that ends the process.
        for (size_t sent = 0; sent < size;) {
            const ssize_t count = ::send(tablet, input + sent, size - sent, MSG_NOSIGNAL);
            if (count <= 0)
                break;
            sent += size_t(count);
        }
        ::shutdown(tablet, SHUT_WR);
    });
    // Without this reader, unread answers could fill the buffers and stall the processor.
    std::thread reader([tablet] {
        char buffer[65536];
        while (::recv(tablet, buffer, sizeof buffer, 0) > 0) {
        }
    });

    CMessageProcessor processor(std::make_shared<CLinkState>(), *g_camera, std::make_shared<QuietDisplay>());
    MessageFramer framer;
    for (;;) {
        // Buffered bytes are checked before the connection state, so data received before the
        // tablet ended its side is still processed.
        if (!connection.hasBufferedData()) {
            if (!connection.isConnected())
                break;
            connection.waitForData(100);
            continue;
        }
        if (framer.feed(connection.takeByte()) != MessageFramer::Result::Message)
            continue;
        const QByteArray& bytes = framer.message();
        // The depth is checked before parsing, as deep nesting could exhaust the stack. Parsing
        // runs without exceptions, so malformed text also yields a discarded value and is skipped.
        const Json message = JsonDepthWithin(bytes)
            ? Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false)
            : Json(Json::value_t::discarded);
        if (!message.is_discarded() && message.is_object())
            processor.ProcessMessage(connection, message);
    }
    connection.close();
    sender.join();
    ::shutdown(tablet, SHUT_RDWR);
    // The shutdown above wakes a reader still blocked in recv. The descriptor is closed only after
    // both threads have ended, so neither can use a number that was given out again.
    reader.join();
    ::close(tablet);
    return 0;
}
