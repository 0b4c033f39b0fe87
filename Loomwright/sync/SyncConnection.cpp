#include "sync/SyncConnection.h"

#include "sync/SyncRequest.h"
#include "sync/SyncServerState.h"

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QTcpSocket>

#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kRequestWait{1000};
constexpr std::chrono::milliseconds kDrainWait{1000};
// A tablet on busy Wi-Fi may stall for a while; one that takes no byte for this long is gone.
constexpr std::chrono::milliseconds kSendIdle{10000};
constexpr int kStopCheckMs = 200;
// Bounds one sendfile call so a stop is seen between calls even on a fast link.
constexpr size_t kSendChunk = 4 << 20;

int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

bool waitFor(int fd, short events, int timeoutMs)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, timeoutMs);
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}

// The bytes up to the end of the first line (or a zero byte), within the time and size bounds.
QByteArray readRequest(int fd)
{
    QByteArray request;
    const Clock::time_point deadline = Clock::now() + kRequestWait;
    char buffer[2048];
    while (request.size() < SyncRequest::kMaxRequestBytes) {
        if (!waitFor(fd, POLLIN, remainingMs(deadline)))
            break;
        const qsizetype room = SyncRequest::kMaxRequestBytes - request.size();
        const ssize_t n = ::recv(fd, buffer, size_t(std::min<qsizetype>(room, sizeof buffer)), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        const QByteArrayView chunk(buffer, n);
        request.append(chunk);
        if (chunk.contains('\n') || chunk.contains('\0'))
            break;
    }
    return request;
}

// Waits for room to send in short steps, so that a stop is seen while a tablet stalls.
bool waitWritable(SyncServerState& state, int fd)
{
    const Clock::time_point deadline = Clock::now() + kSendIdle;
    while (state.KeepRunning()) {
        const int left = remainingMs(deadline);
        if (waitFor(fd, POLLOUT, std::min(left, kStopCheckMs)))
            return true;
        if (left == 0)
            return false;
    }
    return false;
}

bool sendAll(SyncServerState& state, int fd, const char* data, size_t size, int flags)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, flags | MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            if (!waitWritable(state, fd))
                return false;
            continue;
        }
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool sendFileBody(SyncServerState& state, int socketFd, int fileFd, qint64 size)
{
    off_t offset = 0;
    while (offset < size) {
        if (!state.KeepRunning())
            return false;
        const size_t count = size_t(std::min<qint64>(size - offset, qint64(kSendChunk)));
        const ssize_t n = ::sendfile(socketFd, fileFd, &offset, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            if (!waitWritable(state, socketFd))
                return false;
            continue;
        }
        // 0: the file became shorter than announced; the tablet must not take it as whole.
        if (n <= 0)
            return false;
    }
    return true;
}

// A plain close with unread bytes of the tablet's would reset the connection and could cost it
// the end of the reply: stop our side, then read and drop its rest until it closes too.
void closeGracefully(SyncServerState& state, QTcpSocket& socket)
{
    const int fd = int(socket.socketDescriptor());
    ::shutdown(fd, SHUT_WR);
    const Clock::time_point deadline = Clock::now() + kDrainWait;
    char buffer[4096];
    while (state.KeepRunning() && waitFor(fd, POLLIN, remainingMs(deadline))) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
            break;
    }
    socket.abort();
}

// True when the opened file's real path lies below the real root, so no link swapped in after
// the path was checked can lead the read out of it.
bool openedBelowRoot(int fd, const QString& root)
{
    char canonicalRoot[PATH_MAX];
    if (!::realpath(QFile::encodeName(root).constData(), canonicalRoot))
        return false;
    char opened[PATH_MAX];
    const ssize_t length = ::readlink(("/proc/self/fd/" + QByteArray::number(fd)).constData(), opened, sizeof opened);
    if (length <= 0 || size_t(length) >= sizeof opened)
        return false;
    const QByteArrayView openedPath(opened, length);
    return openedPath.startsWith(QByteArray(canonicalRoot) + '/');
}

class SyncExchange
{
public:
    SyncExchange(const std::shared_ptr<SyncServerState>& state, QTcpSocket& socket)
        : m_state(state)
        , m_socket(socket)
        , m_fd(int(socket.socketDescriptor()))
    {
    }

    void run()
    {
        // Every wait below has its own bound, which a blocking socket would not keep.
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
        const std::optional<QString> target = SyncRequest::DecodedTarget(readRequest(m_fd));
        if (!target) {
            refuse(QStringLiteral("Not found #1"));
            return;
        }
        const QString root = m_state->EventsRootFolder();
        if (target->isEmpty() || root.isEmpty()) {
            refuse(QStringLiteral("Not found #2"));
            return;
        }
        const SyncRequest::Resolved file = SyncRequest::ResolveTarget(root, *target);
        switch (file.refusal) {
        case SyncRequest::Refusal::None:
            sendFile(root, file);
            return;
        case SyncRequest::Refusal::Unsafe:
            refuse(QStringLiteral("Not found #2"));
            return;
        case SyncRequest::Refusal::NotFound:
            refuse(QStringLiteral("Not found: ") + file.path);
            return;
        case SyncRequest::Refusal::NoType:
            refuse(QStringLiteral("Not found #4"));
            return;
        case SyncRequest::Refusal::NotAFile:
            refuse(QStringLiteral("Not found #5"));
            return;
        }
    }

private:
    void sendFile(const QString& root, const SyncRequest::Resolved& file)
    {
        const int fileFd = ::open(QFile::encodeName(file.path).constData(), O_RDONLY | O_CLOEXEC);
        struct stat status{};
        if (fileFd < 0 || ::fstat(fileFd, &status) != 0 || !S_ISREG(status.st_mode) || !openedBelowRoot(fileFd, root)) {
            if (fileFd >= 0)
                ::close(fileFd);
            refuse(QStringLiteral("Not found #5"));
            return;
        }
        const qint64 size = status.st_size;
        ::posix_fadvise(fileFd, 0, 0, POSIX_FADV_SEQUENTIAL);
        const QByteArray header = SyncRequest::OkHeader(file.mimeType, size);
        // With a body to follow, the header waits to leave in the same packet as its first bytes.
        const bool sent = sendAll(*m_state, m_fd, header.constData(), size_t(header.size()), size > 0 ? MSG_MORE : 0)
            && sendFileBody(*m_state, m_fd, fileFd, size);
        ::close(fileFd);
        if (sent)
            m_state->AddFileServed();
        closeGracefully(*m_state, m_socket);
    }

    void refuse(const QString& why)
    {
        if (!(why.startsWith(u"Not found: ") && why.contains(u"device_settings.xml")))
            qDebug().noquote() << why;
        const QByteArray reply = SyncRequest::Refusal404();
        sendAll(*m_state, m_fd, reply.constData(), size_t(reply.size()), 0);
        closeGracefully(*m_state, m_socket);
    }

    std::shared_ptr<SyncServerState> m_state;
    QTcpSocket& m_socket;
    int m_fd;
};

// sendfile has no MSG_NOSIGNAL: a tablet gone mid-body would raise SIGPIPE, which this thread
// keeps pending (and drops when it ends) instead of letting it end the program. Once per
// worker thread, which serves many connections.
void blockBrokenPipeSignal()
{
    thread_local bool blocked = false;
    if (blocked)
        return;
    blocked = true;
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

} // namespace

void ServeSyncRequest(const std::shared_ptr<SyncServerState>& state, QTcpSocket& socket)
{
    blockBrokenPipeSignal();
    state->BeginConnection();
    try {
        SyncExchange(state, socket).run();
    } catch (...) {
        state->EndConnection();
        throw;
    }
    state->EndConnection();
}
