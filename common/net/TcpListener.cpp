#include "TcpListener.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include <unistd.h>

struct TcpListener::ConnectionSlots
{
    std::mutex mutex;
    std::condition_variable freed;
    int active = 0;
    int max = 1;
};

// Keeps accepted descriptors instead of sockets: each connection thread makes its own socket.
class TcpListener::Server : public QTcpServer
{
public:
    std::deque<qintptr> pending;

    ~Server() override
    {
        for (const qintptr descriptor : pending)
            ::close(int(descriptor));
    }

protected:
    void incomingConnection(qintptr descriptor) override { pending.push_back(descriptor); }
};

TcpListener::TcpListener(ConnectionRoutine routine, int maxConnections)
    : m_routine(std::move(routine))
    , m_slots(std::make_shared<ConnectionSlots>())
{
    m_slots->max = std::max(1, maxConnections);
}

TcpListener::~TcpListener()
{
    close();
}

bool TcpListener::listen(quint16 port, const QHostAddress& address)
{
    close();
    m_port = port;
    m_address = address;
    m_server = std::make_unique<Server>();
    m_server->setListenBacklogSize(kBacklog);
    if (m_server->listen(address, port)) {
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
    if (startNextPending())
        return true;
    {
        std::unique_lock lock(m_slots->mutex);
        if (!m_slots->freed.wait_for(lock, std::chrono::milliseconds(waitMs),
                                     [this] { return m_slots->active < m_slots->max; }))
            return false;
    }
    if (!m_server->pending.empty())
        return startNextPending();
    if (!m_server->waitForNewConnection(waitMs))
        return false;
    return startNextPending();
}

bool TcpListener::startNextPending()
{
    if (m_server->pending.empty())
        return false;
    {
        std::lock_guard lock(m_slots->mutex);
        if (m_slots->active >= m_slots->max)
            return false;
        ++m_slots->active;
    }
    const qintptr descriptor = m_server->pending.front();
    m_server->pending.pop_front();
    auto start = std::make_unique<ConnectionStart>();
    start->routine = m_routine;
    start->descriptor = descriptor;
    start->connectionSlots = m_slots;
    try {
        std::thread(&TcpListener::SyncConnectionThreadProc, std::move(start)).detach();
    } catch (const std::system_error&) {
        ::close(int(descriptor));
        std::lock_guard lock(m_slots->mutex);
        --m_slots->active;
        return false;
    }
    return true;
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
    --counter->active;
    counter->freed.notify_all();
}
