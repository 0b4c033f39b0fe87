#include "TcpListener.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

struct TcpListener::ConnectionSlots
{
    std::mutex mutex;
    int active = 0;
    int max = 1;
    int reserved = 0; // the last slots, for peers that hold none yet
    std::map<QByteArray, int> perPeer;
    int wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); // signalled when a connection ends
    bool acceptorWaiting = false; // connections wait for a slot: an ending one signals wakeFd

    // The pool: connections given a slot wait in ready until a worker takes them.
    std::condition_variable work;
    std::deque<std::unique_ptr<ConnectionStart>> ready;
    int workers = 0;
    int idle = 0; // workers waiting for work
    bool closed = false; // the listener is gone: idle workers end
    bool trimEach = true;
    std::chrono::steady_clock::time_point lastTrim{};

    ~ConnectionSlots()
    {
        if (wakeFd >= 0)
            ::close(wakeFd);
    }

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

    // Called with the mutex held.
    void release(const QByteArray& peer)
    {
        --active;
        if (--perPeer[peer] == 0)
            perPeer.erase(peer);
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
    : m_routine(std::move(routine))
    , m_slots(std::make_shared<ConnectionSlots>())
{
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
        // Woken by a new connection or by a connection that ends; without descriptors to
        // accept with, only by the latter.
        pollfd events[2] = {{m_slots->wakeFd, POLLIN, 0}, {int(m_server->socketDescriptor()), POLLIN, 0}};
        if (::poll(events, serverUsable ? 2 : 1, int(left)) > 0 && (events[0].revents & POLLIN)) {
            eventfd_t count = 0;
            ::eventfd_read(m_slots->wakeFd, &count);
        }
    }
}

bool TcpListener::takeArrived()
{
    const int fd = int(m_server->socketDescriptor());
    for (;;) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        const int accepted = ::accept4(fd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
        if (accepted < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        m_waiting.push_back({accepted, peerOf(address)});
        if (m_waiting.size() > size_t(kMaxWaiting))
            dropFromBusiestPeer();
    }
}

void TcpListener::dropFromBusiestPeer()
{
    std::map<QByteArray, int> held;
    {
        std::lock_guard lock(m_slots->mutex);
        held = m_slots->perPeer;
    }
    for (const Waiting& waiting : m_waiting)
        ++held[waiting.peer];
    auto busiest = held.begin();
    for (auto it = held.begin(); it != held.end(); ++it) {
        if (it->second > busiest->second)
            busiest = it;
    }
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (it->peer == busiest->first) {
            ::close(int(it->descriptor));
            m_waiting.erase(it);
            return;
        }
    }
}

bool TcpListener::startWaiting()
{
    bool started = false;
    std::lock_guard lock(m_slots->mutex);
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if (start(*it)) {
            started = true;
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
    // Decided under the same lock as the last refusal, so no slot freed since goes unnoticed.
    m_slots->acceptorWaiting = !m_waiting.empty();
    return started;
}

bool TcpListener::start(const Waiting& waiting)
{
    if (!m_slots->mayStart(waiting.peer))
        return false;
    ++m_slots->active;
    ++m_slots->perPeer[waiting.peer];
    auto start = std::make_unique<ConnectionStart>();
    start->routine = m_routine;
    start->descriptor = waiting.descriptor;
    start->peer = waiting.peer;
    start->connectionSlots = m_slots;
    m_slots->ready.push_back(std::move(start));
    // A worker that just ended a connection comes back for more without being counted idle.
    if (m_slots->ready.size() <= size_t(m_slots->idle) || m_slots->workers >= m_slots->max) {
        m_slots->work.notify_one();
        return true;
    }
    ++m_slots->workers;
    try {
        std::thread(&TcpListener::WorkerThreadProc, m_slots).detach();
    } catch (const std::system_error&) {
        if (--m_slots->workers == 0) {
            // No worker would ever take them: the connections are dropped and their slots free again.
            for (const std::unique_ptr<ConnectionStart>& dropped : m_slots->ready) {
                ::close(int(dropped->descriptor));
                m_slots->release(dropped->peer);
            }
            m_slots->ready.clear();
        }
    }
    return true;
}

void TcpListener::closeWaiting()
{
    for (const Waiting& waiting : m_waiting)
        ::close(int(waiting.descriptor));
    m_waiting.clear();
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
    bool wake = false;
    {
        std::lock_guard lock(counter->mutex);
        counter->release(peer);
        wake = counter->acceptorWaiting;
    }
    if (wake)
        ::eventfd_write(counter->wakeFd, 1);
}

void TcpListener::WorkerThreadProc(std::shared_ptr<ConnectionSlots> pool)
{
    std::unique_lock lock(pool->mutex);
    for (;;) {
        if (pool->ready.empty()) {
            ++pool->idle;
            pool->work.wait_for(lock, std::chrono::milliseconds(kIdleWorkerMs),
                                [&pool] { return pool->closed || !pool->ready.empty(); });
            --pool->idle;
            if (pool->ready.empty())
                break;
        }
        std::unique_ptr<ConnectionStart> start = std::move(pool->ready.front());
        pool->ready.pop_front();
        lock.unlock();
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
