// Receiving files from tablets: one 100 MiB file from a loopback client against a plain loopback
// copy of the same bytes into a file, and 20 tablets uploading 5 MiB photos at once.
#include "link/FileReceiver.h"
#include "net/TcpListener.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Sends complete upload messages through raw client sockets to two servers in the same process:
// one only copies the bytes to a file, the other passes each connection to a FileReceiver. Every
// upload follows the same path: connect, send everything, then read until the server closes. The
// large file is measured first, with a warm-up run for each server, and the simultaneous tablets
// follow. Stored files are compared with what was sent, and that comparison decides the exit code.
double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Finds the line starting with the field name, which must include the colon. For "VmRSS:" followed
// by blanks and "1234 kB", stol skips the blanks and stops at the unit, giving 1234. A missing
// field gives 0.
long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    }
    return 0;
}

void resetPeakMemory()
{
    // On Linux, writing 5 here sets the process's peak resident size back to its current one, so a
    // later VmHWM covers only what follows. The temporary stream is flushed and closed at the end
    // of the statement.
    std::ofstream("/proc/self/clear_refs") << "5";
}

QByteArray randomBytes(qsizetype size, unsigned seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    std::mt19937_64 random(seed);
    auto* words = reinterpret_cast<quint64*>(bytes.data());
    // Fills whole 8-byte words only, so the size must be a multiple of 8, or the last bytes stay
    // uninitialised. The 5 MiB and 100 MiB used here are.
    for (qsizetype i = 0; i < size / 8; ++i)
        words[i] = random();
    return bytes;
}

QByteArray fileMessage(const QString& name, const QString& path, const QByteArray& content)
{
    // The digest covers the raw content, not its base64 text. Base64 makes the message a third
    // larger, about 133 MiB for the 100 MiB file. Name and path go in unescaped, so they must not
    // contain quotes or backslashes.
    const QByteArray md5 = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
    return "{\"msg\":\"FILE\",\"name\":\"" + name.toUtf8() + "\",\"id\":\"bench\",\"path\":\"" + path.toUtf8()
        + "\",\"md5\":\"" + md5 + "\",\"data\":\"" + content.toBase64() + "\"}";
}

// Returns a connected socket that the caller must close, or -1 after closing it itself.
int connectTo(quint16 port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const QByteArray& bytes)
{
    // send() may take only part of the data, so the loop continues from what was accepted until
    // nothing is left.
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n = send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), 0);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

QByteArray receiveAll(int fd)
{
    QByteArray reply;
    char buffer[4096];
    // Reads until the server closes the connection or an error occurs, so the end of the reply is
    // known only from that close.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, n);
    return reply;
}

// Times are in seconds. A failed connection leaves both at zero and the reply empty, which then
// fails the check against the expected answer.
struct Upload
{
    double total = 0;
    double afterLastByte = 0;
    QByteArray reply;
};

Upload upload(quint16 port, const QByteArray& message)
{
    Upload result;
    const Clock::time_point start = Clock::now();
    const int fd = connectTo(port);
    if (fd < 0)
        return result;
    sendAll(fd, message);
    // Taken when the last send() returns, so the kernel has the bytes but the server may still be
    // reading them. The time after the last byte includes that remaining transfer.
    const Clock::time_point lastByte = Clock::now();
    result.reply = receiveAll(fd);
    const Clock::time_point end = Clock::now();
    close(fd);
    result.total = seconds(end - start);
    result.afterLastByte = seconds(end - lastByte);
    return result;
}

// The floor: the same bytes over loopback into a file, answered with one byte once written.
void plainCopy(QTcpSocket& socket, const QString& path, qint64 expected)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    qint64 received = 0;
    // Looks at buffered bytes first, because waitForReadyRead() reports only new data and could
    // wait in vain for bytes that have already arrived.
    while (received < expected && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(5000))) {
        const qint64 n = socket.read(buffer.data(), buffer.size());
        if (n <= 0)
            break;
        file.write(buffer.constData(), n);
        received += n;
    }
    file.close();
    // Answers only after the file is closed, so the client's total time includes the writing, as
    // it does for the hub.
    socket.write("K", 1);
    socket.waitForBytesWritten(5000);
    socket.disconnectFromHost();
}

// Serves connections on its own thread until destroyed.
class Server
{
public:
    // Returns only after the thread has tried to listen, so listening() is final as soon as the
    // object exists. The listener is created inside the thread that uses it.
    Server(quint16 port, TcpListener::ConnectionRoutine routine)
        : m_thread([this, port, routine] {
            TcpListener listener(routine, 64);
            m_listening = listener.listen(port);
            m_ready = true;
            while (m_running)
                listener.acceptNext(100);
        })
    {
        while (!m_ready)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Clears the flag and waits for the accept loop to notice it between two acceptNext() calls,
    // so the thread never outlives the members it uses.
    ~Server()
    {
        m_running = false;
        m_thread.join();
    }
    bool listening() const { return m_listening; }

private:
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_listening{false};
    // Must stay the last member: members are initialised in this order, and the thread uses the
    // flags above as soon as it starts.
    std::thread m_thread;
};

FileReceiverSettings receiverSettings(const QString& root)
{
    FileReceiverSettings settings;
    settings.downloadDir = root + QStringLiteral("/downloads/{iPadName}");
    settings.spoolFolder = root + QStringLiteral("/spool");
    return settings;
}

FileReceiverSinks quietSinks()
{
    // Sinks that do nothing keep logging, printing and outside commands out of the measurement.
    FileReceiverSinks sinks;
    sinks.addLogLine = [](const QString&) {};
    sinks.queuePrintJob = [](const QString&) {};
    sinks.runCommand = [](const CommandLine&) { return CommandResult{}; };
    return sinks;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir work(QDir::currentPath() + QStringLiteral("/file-receive-bench-XXXXXX"));
    const QString root = work.path();
    const FileReceiverSettings settings = receiverSettings(root);

    const qsizetype fileSize = qsizetype(100) << 20;
    const QByteArray content = randomBytes(fileSize, 1);
    const QByteArray message = fileMessage(QStringLiteral("Bench"), QStringLiteral("videos/big.mp4"), content);

    // Expects the size of the whole message, so the copy writes the base64 text as it came and
    // does no decoding.
    Server copyServer(55902, [&](QTcpSocket& socket) {
        plainCopy(socket, root + QStringLiteral("/plain-copy.bin"), message.size());
    });
    // Each connection gets its own FileReceiver. The settings are captured by reference and
    // declared earlier, so they outlive the server.
    Server hub(55903, [&](QTcpSocket& socket) { FileReceiver(settings, quietSinks()).ReceiveFileConnection(socket); });
    if (!copyServer.listening() || !hub.listening()) {
        std::fprintf(stderr, "cannot listen on the loopback ports 55902 and 55903\n");
        return 1;
    }

    // A first run of each warms the page cache and the sockets.
    upload(55902, message);
    const Upload floor = upload(55902, message);
    upload(55903, message);
    // Measured with the content and message already in memory, so they are not counted as growth.
    // Client and server share this process, so the growth covers both.
    const long rssBefore = statusKb("VmRSS:");
    resetPeakMemory();
    const Upload ours = upload(55903, message);
    const long peakGrowthKb = statusKb("VmHWM:") - rssBefore;

    QFile stored(root + QStringLiteral("/downloads/Bench/videos/big.mp4"));
    // The expected reply is three bytes, OK and a zero byte, hence the explicit length. A wrong
    // reply skips reading the file back.
    const bool intact = ours.reply == QByteArray("OK\0", 3) && stored.open(QIODevice::ReadOnly)
        && QCryptographicHash::hash(stored.readAll(), QCryptographicHash::Md5)
            == QCryptographicHash::hash(content, QCryptographicHash::Md5);
    stored.close();

    const double mib = double(message.size()) / (1 << 20);
    std::printf("100 MiB file (%.1f MiB message) from a loopback client\n", mib);
    std::printf("  stored intact:                 %s\n", intact ? "yes" : "NO");
    std::printf("  reply after the last byte:     %.3f s (goal: at most 0.5 s)\n", ours.afterLastByte);
    std::printf("  hub receive:                   %.3f s, %.0f MiB/s\n", ours.total, mib / ours.total);
    std::printf("  plain loopback copy to a file: %.3f s, %.0f MiB/s\n", floor.total, mib / floor.total);
    std::printf("  throughput ratio hub/copy:     %.2f (goal: at least 0.5)\n", floor.total / ours.total);
    // Growth is compared with the raw file, not the longer message: 204800 KiB is 200 MiB, or 2.00
    // times the file.
    std::printf("  peak memory growth:            %.1f MiB = %.2f x the file (goal: at most 3)\n",
                peakGrowthKb / 1024.0, peakGrowthKb * 1024.0 / double(fileSize));

    const int tablets = 20;
    std::vector<QByteArray> photos;
    std::vector<QByteArray> messages;
    for (int i = 0; i < tablets; ++i) {
        // Each tablet has its own seed and so its own content, which makes a mix-up between
        // simultaneous uploads show in the comparison.
        photos.push_back(randomBytes(qsizetype(5) << 20, 100 + i));
        messages.push_back(fileMessage(QStringLiteral("Tablet%1").arg(i), QStringLiteral("photos/IMG_%1.jpg").arg(i),
                                       photos.back()));
    }
    // Sized before the threads start, so each one writes to its own element without a lock and the
    // vector never moves.
    std::vector<Upload> results(tablets);
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> clients;
    for (int i = 0; i < tablets; ++i)
        clients.emplace_back([&, i] { results[i] = upload(55903, messages[i]); });
    for (std::thread& client : clients)
        client.join();
    const double elapsed = seconds(Clock::now() - start);
    int good = 0;
    for (int i = 0; i < tablets; ++i) {
        QFile photo(root + QStringLiteral("/downloads/Tablet%1/photos/IMG_%1.jpg").arg(i));
        if (results[i].reply == QByteArray("OK\0", 3) && photo.open(QIODevice::ReadOnly) && photo.readAll() == photos[i])
            ++good;
    }
    std::printf("%d tablets uploading 5 MiB photos at once\n", tablets);
    std::printf("  stored intact:                 %d of %d\n", good, tablets);
    // Counts the photos, not the base64 text sent: 20 * 5 = 100 MiB in 0.5 s prints 200 MiB/s.
    std::printf("  all done in:                   %.3f s, %.0f MiB/s of photos\n", elapsed, tablets * 5 / elapsed);
    // Only damaged or missing files make the run fail; a missed speed or memory goal is just
    // printed.
    return intact && good == tablets ? 0 : 1;
}
