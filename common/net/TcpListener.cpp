#include "TcpListener.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

struct TcpListener::ConnectionSlots
{
    std::mutex mutex;
    ConnectionRoutine routine;
    int active = 0;
    int max = 1;
    int reserved = 0; // the last slots, for peers that hold none yet
    std::map<QByteArray, int> perPeer;
    std::deque<Waiting> waiting; // accepted, not started yet

    // The pool: connections given a slot wait in ready until a worker takes them.
    std::condition_variable work;
    std::deque<std::unique_ptr<ConnectionStart>> ready;
    int workers = 0;
    int idle = 0; // workers waiting for work
    bool closed = false; // the listener is gone: idle workers end
    bool trimEach = true;
    std::chrono::steady_clock::time_point lastTrim{};

    // Everything below is called with the mutex held.

    int heldBy(const QByteArray& peer) const
    {
        const auto it = perPeer.find(peer);
        return it == perPeer.end() ? 0 : it->second;
    }

    bool mayStart(const QByteArray& peer) const
    {
        const int held = heldBy(peer);
        if (active >= max || held >= max - reserved)
            return false;
        return held == 0 || active < max - reserved;
    }

    void release(const QByteArray& peer)
    {
        --active;
        if (--perPeer[peer] == 0)
            perPeer.erase(peer);
    }

    /** Takes a slot for the connection; empty when it may not start yet. */
    std::unique_ptr<ConnectionStart> claim(const Waiting& connection, const std::shared_ptr<ConnectionSlots>& self)
    {
        if (!mayStart(connection.peer))
            return nullptr;
        ++active;
        ++perPeer[connection.peer];
        auto start = std::make_unique<ConnectionStart>();
        start->routine = routine;
        start->descriptor = connection.descriptor;
        start->peer = connection.peer;
        start->connectionSlots = self;
        return start;
    }

    /** The first waiting connection that may start, with its slot taken. */
    std::unique_ptr<ConnectionStart> claimWaiting(const std::shared_ptr<ConnectionSlots>& self)
    {
        for (auto it = waiting.begin(); it != waiting.end(); ++it) {
            if (std::unique_ptr<ConnectionStart> start = claim(*it, self)) {
                waiting.erase(it);
                return start;
            }
        }
        return nullptr;
    }

    /** Of the waiting connections, closes the oldest of the peer holding most. */
    void dropFromBusiestPeer()
    {
        std::map<QByteArray, int> held = perPeer;
        for (const Waiting& connection : waiting)
            ++held[connection.peer];
        auto busiest = held.begin();
        for (auto it = held.begin(); it != held.end(); ++it) {
            if (it->second > busiest->second)
                busiest = it;
        }
        for (auto it = waiting.begin(); it != waiting.end(); ++it) {
            if (it->peer == busiest->first) {
                ::close(int(it->descriptor));
                waiting.erase(it);
                return;
            }
        }
    }

    /**
     * Hands a started connection to an idle worker, or to a new one while the pool may grow.
     * True when a worker is to be woken, which the caller does once it has let go of the mutex,
     * so the worker does not wake only to wait for it.
     */
    bool dispatch(std::unique_ptr<ConnectionStart> start, const std::shared_ptr<ConnectionSlots>& self)
    {
        ready.push_back(std::move(start));
        // A worker that just ended a connection comes back for more without being counted idle.
        if (ready.size() <= size_t(idle) || workers >= max)
            return true;
        ++workers;
        try {
            std::thread(&TcpListener::WorkerThreadProc, self).detach();
        } catch (const std::system_error&) {
            if (--workers == 0) {
                // No worker would ever take them: the connections are dropped and their slots free again.
                for (const std::unique_ptr<ConnectionStart>& dropped : ready) {
                    ::close(int(dropped->descriptor));
                    release(dropped->peer);
                }
                ready.clear();
            }
        }
        return false;
    }
};

namespace {

// Each exchange's buffers came from its worker's own arena of the allocator, which keeps freed
// memory for its thread. A sanitizer's allocator has none of that to give back.
void releaseFreedMemory()
{
#if defined(__SANITIZE_ADDRESS__)
#elif defined(__has_feature)
#if !__has_feature(address_sanitizer)
    ::malloc_trim(0);
#endif
#else
    ::malloc_trim(0);
#endif
}

constexpr std::chrono::milliseconds kTrimInterval{100};

QByteArray peerOf(const sockaddr_storage& address)
{
    if (address.ss_family == AF_INET) {
        const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(address);
        return QByteArray(reinterpret_cast<const char*>(&ipv4.sin_addr), sizeof ipv4.sin_addr);
    }
    if (address.ss_family == AF_INET6) {
        const auto& ipv6 = reinterpret_cast<const sockaddr_in6&>(address);
        return QByteArray(reinterpret_cast<const char*>(&ipv6.sin6_addr), sizeof ipv6.sin6_addr);
    }
    return QByteArray();
}

} // namespace

TcpListener::TcpListener(ConnectionRoutine routine, int maxConnections)
    : m_slots(std::make_shared<ConnectionSlots>())
{
    m_slots->routine = std::move(routine);
    m_slots->max = std::max(1, maxConnections);
    // A listener of a few slots serves one peer, such as a browser on this machine.
    m_slots->reserved = m_slots->max >= kMinSharedSlots ? m_slots->max / 4 : 0;
}

TcpListener::~TcpListener()
{
    close();
    {
        std::lock_guard lock(m_slots->mutex);
        m_slots->closed = true;
    }
    m_slots->work.notify_all();
}

void TcpListener::setReleaseMemoryAfterEachConnection(bool each)
{
    std::lock_guard lock(m_slots->mutex);
    m_slots->trimEach = each;
}

bool TcpListener::listen(quint16 port, const QHostAddress& address)
{
    close();
    m_port = port;
    m_address = address;
    m_server = std::make_unique<QTcpServer>();
    m_server->setListenBacklogSize(kBacklog);
    if (m_server->listen(address, port)) {
        const int fd = int(m_server->socketDescriptor());
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        m_errorString.clear();
        m_error = QAbstractSocket::UnknownSocketError;
        return true;
    }
    m_errorString = m_server->errorString();
    m_error = m_server->serverError();
    m_server.reset();
    return false;
}

void TcpListener::close()
{
    closeWaiting();
    m_server.reset();
}

bool TcpListener::isListening() const
{
    return m_server && m_server->isListening();
}

quint16 TcpListener::boundPort() const
{
    return isListening() ? m_server->serverPort() : 0;
}

bool TcpListener::acceptNext(int waitMs)
{
    if (!isListening()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        return false;
    }
    const QDeadlineTimer deadline(waitMs);
    bool serverUsable = true;
    for (;;) {
        if (serverUsable)
            serverUsable = takeArrived();
        if (startWaiting())
            return true;
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return false;
        // Connections that wait for a slot are started by the workers as slots come free.
        // Without descriptors to accept with, the wait ends at the deadline.
        pollfd event{int(m_server->socketDescriptor()), POLLIN, 0};
        ::poll(&event, serverUsable ? 1 : 0, int(left));
    }
}

bool TcpListener::takeArrived()
{
    const int fd = int(m_server->socketDescriptor());
    std::vector<Waiting> arrived;
    bool usable = true;
    for (;;) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int accepted = ::accept4(fd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
        if (accepted < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            usable = errno == EAGAIN || errno == EWOULDBLOCK;
            break;
        }
        arrived.push_back({accepted, peerOf(address)});
    }
    std::lock_guard lock(m_slots->mutex);
    for (Waiting& connection : arrived) {
        m_slots->waiting.push_back(std::move(connection));
        if (m_slots->waiting.size() > size_t(kMaxWaiting))
            m_slots->dropFromBusiestPeer();
    }
    return usable;
}

bool TcpListener::startWaiting()
{
    bool started = false;
    int wake = 0;
    {
        std::lock_guard lock(m_slots->mutex);
        for (auto it = m_slots->waiting.begin(); it != m_slots->waiting.end();) {
            if (std::unique_ptr<ConnectionStart> start = m_slots->claim(*it, m_slots)) {
                started = true;
                it = m_slots->waiting.erase(it);
                wake += m_slots->dispatch(std::move(start), m_slots) ? 1 : 0;
            } else {
                ++it;
            }
        }
    }
    for (int i = 0; i < wake; ++i)
        m_slots->work.notify_one();
    return started;
}

void TcpListener::closeWaiting()
{
    std::lock_guard lock(m_slots->mutex);
    for (const Waiting& connection : m_slots->waiting)
        ::close(int(connection.descriptor));
    m_slots->waiting.clear();
}

void TcpListener::serve(const std::function<bool()>& keepRunning, const std::function<quint16()>& currentPort,
                        const std::function<void(const QString&)>& onBindFailed)
{
    while (keepRunning()) {
        if (acceptNext())
            continue;
        const quint16 wanted = currentPort();
        if (wanted != m_port && !listen(wanted, m_address))
            onBindFailed(m_errorString);
    }
}

void TcpListener::SyncConnectionThreadProc(std::unique_ptr<ConnectionStart> start)
{
    const std::shared_ptr<ConnectionSlots> counter = start->connectionSlots;
    const QByteArray peer = start->peer;
    {
        QTcpSocket socket;
        if (socket.setSocketDescriptor(start->descriptor)) {
            try {
                start->routine(socket);
            } catch (...) {
                // A failing exchange ends its own connection, never the program.
            }
        } else {
            ::close(int(start->descriptor));
        }
        start.reset();
    }
    std::lock_guard lock(counter->mutex);
    counter->release(peer);
}

void TcpListener::WorkerThreadProc(std::shared_ptr<ConnectionSlots> pool)
{
    std::unique_lock lock(pool->mutex);
    for (;;) {
        std::unique_ptr<ConnectionStart> start;
        bool wakeOne = false;
        if (!pool->ready.empty()) {
            start = std::move(pool->ready.front());
            pool->ready.pop_front();
            // The slot this worker freed may let a waiting connection start: another worker runs it.
            std::unique_ptr<ConnectionStart> next = pool->claimWaiting(pool);
            wakeOne = next && pool->dispatch(std::move(next), pool);
        } else if (!(start = pool->claimWaiting(pool))) {
            ++pool->idle;
            const bool woken = pool->work.wait_for(lock, std::chrono::milliseconds(kIdleWorkerMs),
                                                   [&pool] { return pool->closed || !pool->ready.empty(); });
            --pool->idle;
            if (!woken || (pool->closed && pool->ready.empty()))
                break;
            continue;
        }
        lock.unlock();
        if (wakeOne)
            pool->work.notify_one();
        SyncConnectionThreadProc(std::move(start));
        lock.lock();
        const auto now = std::chrono::steady_clock::now();
        if (pool->trimEach
            || (pool->ready.empty() && (pool->active == 0 || now - pool->lastTrim >= kTrimInterval))) {
            pool->lastTrim = now;
            lock.unlock();
            releaseFreedMemory();
            lock.lock();
        }
    }
    --pool->workers;
}
