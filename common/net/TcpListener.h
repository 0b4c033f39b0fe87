#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

/**
 * The listening side of a TCP service, driven from one worker thread.
 *
 * Binds with a backlog of kBacklog, waits for connections in steps of 500 ms and hands each
 * accepted connection to a pool of worker threads, which run the owner's connection routine
 * through SyncConnectionThreadProc with a socket created on the worker's thread. At most
 * maxConnections routines run at once, and the pool never holds more threads than that; further
 * connections wait, in the order they came, and a worker whose connection ends starts the first
 * one that may. A worker idle for kIdleWorkerMs ends, and idle workers end at once when the
 * listener goes.
 *
 * One peer cannot take the service away: with kMinSharedSlots or more, a peer address holds
 * at most three quarters of the connections, and the last quarter is kept for peers that hold
 * none yet, so a tablet gets in at once while another machine holds every connection it may.
 * Of the connections waiting to start (kMaxWaiting), the peer holding most loses its oldest
 * when more arrive. Routines bound their own receives (ReceiveDeadline).
 *
 * The routine must own (by value or shared pointer) everything it uses, since its
 * thread may outlive the listener.
 */
class TcpListener
{
public:
    /** One whole exchange on an accepted connection, run on a worker thread of the listener. */
    using ConnectionRoutine = std::function<void(QTcpSocket& socket)>;

    // A burst of connections waits here until the accept loop runs, not in the peers' timers
    // for a second try; once accepted it waits in the waiting room, which holds as many.
    static constexpr int kBacklog = 128;
    static constexpr int kAcceptWaitMs = 500;
    static constexpr int kMaxWaiting = kBacklog;
    static constexpr int kIdleWorkerMs = 10000;
    static constexpr int kMinSharedSlots = 8;

    TcpListener(ConnectionRoutine routine, int maxConnections);
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    /**
     * Whether a worker gives the memory its connection freed back to the system after every
     * connection (the default, for exchanges that hold large buffers), or, for small exchanges,
     * only when no connection runs and otherwise at most every 100 ms: a trim walks every arena
     * of the allocator, which costs more than a small exchange.
     */
    void setReleaseMemoryAfterEachConnection(bool each);

    /** Closes any listening socket, then binds and listens on port; the port is remembered either way. */
    bool listen(quint16 port, const QHostAddress& address = QHostAddress::Any);
    void close();
    bool isListening() const;
    quint16 port() const { return m_port; }
    /** The port actually bound (the system's choice when port 0 was asked for); 0 when not listening. */
    quint16 boundPort() const;
    QString errorString() const { return m_errorString; }
    /** Why the last listen() failed; UnknownSocketError after a success. */
    QAbstractSocket::SocketError error() const { return m_error; }

    /**
     * Waits up to waitMs for a connection that may start and hands it to a worker (with any
     * others that may). Returns false when none was started (also while every connection slot is
     * taken or nothing is listening).
     */
    bool acceptNext(int waitMs = kAcceptWaitMs);

    /**
     * Accepts until keepRunning() turns false. After each wait without a connection, binds
     * again when currentPort() differs from the port last bound; a failed bind is passed to
     * onBindFailed and retried only when the port changes again.
     */
    void serve(const std::function<bool()>& keepRunning, const std::function<quint16()>& currentPort,
               const std::function<void(const QString&)>& onBindFailed);

    struct ConnectionSlots;

    /** What a worker runs one connection with; the worker owns it. */
    struct ConnectionStart
    {
        ConnectionRoutine routine;
        qintptr descriptor = -1;
        QByteArray peer; // the peer's address, as the slots count it
        std::shared_ptr<ConnectionSlots> connectionSlots;
    };

    /** The one entry of every connection: runs the routine, then frees the slot. */
    static void SyncConnectionThreadProc(std::unique_ptr<ConnectionStart> start);

    /** The body of a pool thread: runs connections until none comes for a while or the listener goes. */
    static void WorkerThreadProc(std::shared_ptr<ConnectionSlots> pool);

private:
    /** An accepted connection that has not started yet. */
    struct Waiting
    {
        qintptr descriptor;
        QByteArray peer;
    };

    /** Accepts what arrived; false when accepting fails for want of descriptors or the like. */
    bool takeArrived();
    bool startWaiting();
    void closeWaiting();

    std::shared_ptr<ConnectionSlots> m_slots;
    std::unique_ptr<QTcpServer> m_server;
    quint16 m_port = 0;
    QHostAddress m_address;
    QString m_errorString;
    QAbstractSocket::SocketError m_error = QAbstractSocket::UnknownSocketError;
};
