/*
 * Exercises TcpListener over real loopback connections: parallel work, reuse of worker threads,
 * the cap on connections, changes of port, and fairness between peers. Most tests run the serve
 * loop in a ServeThread, which shares its port setting and counters with the test through atomics,
 * while clients call exchange and wait for the server to close. Connection routines may run on
 * after the listener is gone, so state they could still touch is held by shared pointers. The
 * tests begin by asserting the private network, without which a probed port could be taken by
 * another program.
 */
#include "net/TcpListener.h"

#include "FreePort.h"
#include "Polling.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Ports probed free stay free inside a network of this test's own.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

// Connects, sends one line and returns what the server answered before closing.
QByteArray exchange(quint16 port, const QByteArray& line, int timeoutMs = 5000)
{
    // The timeout applies to each wait, not to the whole exchange. A failed connection gives the
    // text "no connection", which tests compare like any other answer.
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    if (!client.waitForConnected(timeoutMs))
        return "no connection";
    client.write(line);
    client.waitForBytesWritten(timeoutMs);
    QByteArray answer;
    while (client.waitForReadyRead(timeoutMs))
        answer += client.readAll();
    // The wait also fails when the server closes, so bytes that came in together with the close
    // are collected here.
    return answer + client.readAll();
}

// Reads one line and writes it back upper-cased.
void upperCaseEcho(QTcpSocket& socket)
{
    // Stops at a full line, a lost connection or two seconds of silence; readLine then takes
    // whatever has arrived.
    while (!socket.canReadLine() && socket.waitForReadyRead(2000)) {
    }
    socket.write(socket.readLine().toUpper());
    socket.waitForBytesWritten(2000);
    // The client reads until the connection closes, so without this it would sit out its whole
    // timeout.
    socket.disconnectFromHost();
}

// Runs a listener's serve loop on its own thread, as the programs' accept threads do.
class ServeThread
{
public:
    // The thread starts in the initializer list and the constructor returns once m_started is set
    // or the poll gives up. The listener is created, used and destroyed on the serving thread
    // alone.
    ServeThread(TcpListener::ConnectionRoutine routine, int maxConnections, quint16 port)
        : m_port(port)
        , m_thread([this, routine, maxConnections] {
            TcpListener listener(routine, maxConnections);
            // The result is stored before m_started rises, so a test that gets past the
            // constructor's wait reads a settled m_bound.
            m_bound = listener.listen(m_port);
            m_started = true;
            // The loop asks three callbacks: whether to go on, which port is wanted, and where to
            // report a failed bind. The error text is stored before the failure count rises, so
            // whoever sees the new count can read the text.
            listener.serve([this] { return m_running.load(); },
                           [this] {
                               ++m_rounds;
                               return m_port.load();
                           },
                           [this](const QString& error) { m_bindError = error; ++m_bindFailures; });
        })
    {
        pollUntil([this] { return m_started.load(); });
    }

    // Waits until the serve loop has gone round (a wait without a connection) twice more.
    bool twoMoreRounds()
    {
        // The count rises before the port is read. After a change of port, the first new round
        // therefore sees the new value, and the second shows that the loop has finished acting on
        // it.
        const int rounds = m_rounds;
        return pollUntil([&] { return m_rounds >= rounds + 2; });
    }
    ~ServeThread()
    {
        // The loop has to end before the members it uses are destroyed, and destroying a thread
        // that is still joinable would end the program.
        m_running = false;
        m_thread.join();
    }

    // Tests write this while the serving thread reads it; the loop picks up the new value on its
    // next round.
    std::atomic<quint16> m_port;
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_bound{false};
    std::atomic<int> m_bindFailures{0};
    std::atomic<int> m_rounds{0};
    // A plain string, not an atomic: read it only after m_bindFailures has been seen to rise.
    QString m_bindError;

private:
    // Declared last so that the members above are initialized before the new thread touches them.
    std::thread m_thread;
};

} // namespace

TEST(TcpListenerTest, ConnectionsAtOnceRunOnThreadsOfTheirOwn)
{
    ASSERT_TRUE(kPrivateNetwork);
    const quint16 port = freeTcpPort();
    std::mutex mutex;
    std::set<std::thread::id> threads;
    ServeThread server(
        [&](QTcpSocket& socket) {
            {
                // Routines run at the same time, and a set cannot take inserts from several
                // threads without a lock.
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            }
            upperCaseEcho(socket);
        },
        25, port);
    ASSERT_TRUE(server.m_bound);

    std::vector<std::thread> clients;
    std::vector<QByteArray> answers(20);
    // Each client writes its own element of a vector that is already full size, so the answers
    // need no lock.
    for (int i = 0; i < 20; ++i)
        clients.emplace_back([&, i] { answers[i] = exchange(port, "tablet " + QByteArray::number(i) + "\n"); });
    for (auto& client : clients)
        client.join();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(answers[i], "TABLET " + QByteArray::number(i) + "\n");
    // How many threads serve 20 clients depends on timing, since a worker may take several
    // connections. Two or more is enough to show that they do not all share one.
    EXPECT_GE(threads.size(), 2u);
}

TEST(TcpListenerTest, WorkerThreadsAreReusedAndNeverOutnumberTheSlots)
{
    ASSERT_TRUE(kPrivateNetwork);
    const quint16 port = freeTcpPort();
    // Shared with the workers, which outlive the test.
    const auto threads = std::make_shared<std::atomic<int>>(0);
    ServeThread server(
        [threads](QTcpSocket& socket) {
            // One flag per thread, so a worker adds to the count on its first connection only and
            // the total is the number of distinct workers.
            thread_local bool counted = false;
            if (!counted) {
                counted = true;
                ++*threads;
            }
            upperCaseEcho(socket);
        },
        4, port);
    ASSERT_TRUE(server.m_bound);

    for (int round = 0; round < 3; ++round) {
        // Connections one after another give a finished worker the chance to be reused; the ten at
        // once that follow exceed the four slots, so some have to wait for their turn.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(exchange(port, "one\n"), "ONE\n");
        std::vector<std::thread> clients;
        std::vector<QByteArray> answers(10);
        for (int i = 0; i < 10; ++i)
            clients.emplace_back([&, i] { answers[i] = exchange(port, "many\n"); });
        for (auto& client : clients)
            client.join();
        for (const QByteArray& answer : answers)
            EXPECT_EQ(answer, "MANY\n");
    }
    EXPECT_GE(threads->load(), 1);
    EXPECT_LE(threads->load(), 4);
}

TEST(TcpListenerTest, ConcurrentRoutinesStayWithinTheCapAndLaterConnectionsWait)
{
    ASSERT_TRUE(kPrivateNetwork);
    const quint16 port = freeTcpPort();
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int peak = 0;
    bool release = false;
    ServeThread server(
        [&](QTcpSocket& socket) {
            {
                std::unique_lock lock(mutex);
                // The count rises before the peak is taken, both under the lock, so no overlap is
                // missed.
                peak = std::max(peak, ++running);
                changed.notify_all();
                // Keeps the slot occupied until the test lets go. The ten-second limit lets the
                // routine end even if the release never comes.
                changed.wait_for(lock, 10s, [&] { return release; });
                --running;
            }
            upperCaseEcho(socket);
        },
        3, port);

    std::vector<std::thread> clients;
    std::vector<QByteArray> answers(8);
    // Five of the eight clients get no answer until the release, so they wait longer than the
    // routines' own ten-second limit.
    for (int i = 0; i < 8; ++i)
        clients.emplace_back([&, i] { answers[i] = exchange(port, "x\n", 15000); });
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, 5s, [&] { return running == 3; });
    }
    // Three running routines alone do not prove a cap, as a fourth might be about to start. Two
    // more rounds give the loop time to take one wrongly.
    EXPECT_TRUE(server.twoMoreRounds());
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(running, 3);
        // The flag stays set, so the five connections that start later pass their wait at once.
        release = true;
    }
    changed.notify_all();
    for (auto& client : clients)
        client.join();
    EXPECT_EQ(peak, 3);
    for (const QByteArray& answer : answers)
        EXPECT_EQ(answer, "X\n");
}

TEST(TcpListenerTest, BindsAgainWhenThePortSettingChanges)
{
    ASSERT_TRUE(kPrivateNetwork);
    const quint16 first = freeTcpPort();
    ServeThread server(upperCaseEcho, 4, first);
    ASSERT_EQ(exchange(first, "a\n"), "A\n");

    const quint16 second = freeTcpPort();
    server.m_port = second;
    EXPECT_TRUE(server.twoMoreRounds());
    EXPECT_EQ(exchange(second, "b\n"), "B\n");
    // The old port must be closed after the move, not served alongside the new one.
    EXPECT_EQ(exchange(first, "c\n", 1000), "no connection");
    EXPECT_EQ(server.m_bindFailures, 0);
}

TEST(TcpListenerTest, TakenPortIsReportedAndRetriedOnlyAfterTheNextChange)
{
    ASSERT_TRUE(kPrivateNetwork);
    // Port 0 lets the system choose, and the socket stays open to keep that port taken for the
    // whole test.
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::Any, 0));
    const quint16 taken = occupant.serverPort();

    TcpListener direct(upperCaseEcho, 4);
    EXPECT_FALSE(direct.listen(taken));
    EXPECT_FALSE(direct.errorString().isEmpty());
    // The port asked for is remembered although the bind failed, and acceptNext then reports false
    // instead of a connection.
    EXPECT_EQ(direct.port(), taken);
    EXPECT_FALSE(direct.acceptNext(50));

    const quint16 free = freeTcpPort();
    ServeThread server(upperCaseEcho, 4, free);
    server.m_port = taken;
    ASSERT_TRUE(pollUntil([&] { return server.m_bindFailures == 1; }));
    // The setting still names the taken port during these rounds, so an unchanged failure count
    // shows that the loop does not try again each time round.
    EXPECT_TRUE(server.twoMoreRounds());
    EXPECT_EQ(server.m_bindFailures, 1);
    EXPECT_FALSE(server.m_bindError.isEmpty());

    const quint16 next = freeTcpPort();
    server.m_port = next;
    EXPECT_TRUE(server.twoMoreRounds());
    EXPECT_EQ(exchange(next, "d\n"), "D\n");
}

TEST(TcpListenerTest, ConnectionOutlivesItsListener)
{
    ASSERT_TRUE(kPrivateNetwork);
    const quint16 port = freeTcpPort();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto listenerGone = std::make_shared<std::atomic<bool>>(false);
    QByteArray answer;
    std::thread client;
    {
        TcpListener listener(
            [finished, listenerGone](QTcpSocket& socket) {
                // Holds the connection until the listener's scope has ended, so the echo below
                // runs without a listener.
                pollUntil([&] { return listenerGone->load(); });
                upperCaseEcho(socket);
                *finished = true;
            },
            4);
        ASSERT_TRUE(listener.listen(port));
        client = std::thread([&] { answer = exchange(port, "late\n"); });
        // Accepts by hand instead of through serve: up to 20 waits of 100 ms, ending at the first
        // connection.
        for (int i = 0; i < 20 && !listener.acceptNext(100); ++i) {
        }
    }
    *listenerGone = true;
    client.join();
    EXPECT_EQ(answer, "LATE\n");
    // The answer reaches the client just before the routine marks itself finished.
    EXPECT_TRUE(QTest::qWaitFor([&finished] { return finished->load(); }, 2000));
}

namespace {

// A connection from the given loopback address; empty when it was refused.
std::unique_ptr<QTcpSocket> connectFrom(const QString& address, quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    // Binding before connecting sets the source address, which lets one machine pose as several
    // peers.
    socket->bind(QHostAddress(address));
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(5000))
        return nullptr;
    return socket;
}

} // namespace

TEST(TcpListenerTest, OnePeerNeverHoldsTheSlotsKeptForOthers)
{
    ASSERT_TRUE(kPrivateNetwork);
    const quint16 port = freeTcpPort();
    // Shared with the connection threads, which outlive the test.
    struct Shared
    {
        std::mutex mutex;
        std::condition_variable changed;
        std::map<QString, int> running;
        bool release = false;
    };
    const auto shared = std::make_shared<Shared>();
    // These references serve the test itself; the routine captures the shared pointer, which keeps
    // the state alive for late connections.
    std::mutex& mutex = shared->mutex;
    std::condition_variable& changed = shared->changed;
    std::map<QString, int>& running = shared->running;
    ServeThread server(
        [shared](QTcpSocket& socket) {
            const QString peer = socket.peerAddress().toString();
            std::unique_lock lock(shared->mutex);
            // The count is never lowered, so it tells how many routines have started for a peer,
            // not how many are still running.
            ++shared->running[peer];
            shared->changed.notify_all();
            shared->changed.wait_for(lock, 20s, [&] { return shared->release; });
        },
        8, port);
    const auto runningFrom = [&](const QString& peer, int count, std::chrono::milliseconds wait = 5s) {
        std::unique_lock lock(mutex);
        // Returns false when the time runs out, which is what the check for a connection that must
        // keep waiting relies on.
        return changed.wait_for(lock, wait, [&] { return running[peer] == count; });
    };
    // The listener sees IPv4 peers in their IPv6-mapped form, so the map is keyed by that text.
    const QString busy = QStringLiteral("::ffff:127.0.0.2");

    // Eight slots: one peer holds six at most, and the last two are for peers holding none.
    constexpr int kFromBusy = 8 + TcpListener::kMaxWaiting + 5;
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < kFromBusy; ++i) {
        clients.push_back(connectFrom(QStringLiteral("127.0.0.2"), port));
        // The system completes a connection before the listener accepts it, so even those to be
        // dropped connect here and are closed later.
        ASSERT_TRUE(clients.back());
    }
    EXPECT_TRUE(runningFrom(busy, 6));
    clients.push_back(connectFrom(QStringLiteral("127.0.0.3"), port));
    // Takes the seventh slot although the busy peer has connections waiting; the next peer takes
    // the eighth.
    EXPECT_TRUE(runningFrom(QStringLiteral("::ffff:127.0.0.3"), 1));
    clients.push_back(connectFrom(QStringLiteral("127.0.0.4"), port));
    EXPECT_TRUE(runningFrom(QStringLiteral("::ffff:127.0.0.4"), 1));
    // A second connection of a peer that holds one must wait for a general slot.
    clients.push_back(connectFrom(QStringLiteral("127.0.0.4"), port));
    EXPECT_FALSE(runningFrom(QStringLiteral("::ffff:127.0.0.4"), 2, 1s));
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(running[busy], 6);
    }

    // The busy peer lost the connections beyond the waiting room, which holds the second one
    // of the other peer too.
    const int dropped = kFromBusy - 6 - (TcpListener::kMaxWaiting - 1);
    // With W for kMaxWaiting, the busy peer opened 8 + W + 5, six run and W - 1 wait, so 8 are
    // dropped whatever W is.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // A wait of zero lets each socket notice a close without blocking; its state, not the
            // result of the wait, is what counts.
            return std::count_if(clients.begin(), clients.end(), [](auto& client) {
                       client->waitForReadyRead(0);
                       return client->state() != QAbstractSocket::ConnectedState;
                   })
                == dropped;
        },
        5000));
    {
        std::lock_guard lock(mutex);
        // Lets the held routines finish now instead of after their 20-second limit.
        shared->release = true;
    }
    changed.notify_all();
}
