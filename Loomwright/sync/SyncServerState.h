#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

/** What the window shows of the local sync server, read in one short lock section. */
struct SyncServerStatus
{
    bool listening = false;
    int filesServed = 0;
    /** The last bind error; empty when none. */
    QString statusText;
    /** The port bound while listening, else 0. */
    quint16 boundPort = 0;
};

/**
 * The local sync server's state, shared by the window, the listen thread and every connection
 * thread through std::shared_ptr, so a connection that outlives the window still has it.
 *
 * One lock (the server lock) guards every member but the port; each call takes it for its one
 * access only, and nobody holds it while accepting, reading or sending.
 */
class SyncServerState
{
public:
    using Clock = std::chrono::steady_clock;

    /** Cleared once when the window goes: every listen loop and transfer then ends. */
    bool KeepRunning() const;
    void SetKeepRunning(bool keepRunning);

    /** Asks the listen loop to end at its next pass; starting it again withdraws the request. */
    void RequestStop();
    bool StopRequested() const;

    SyncServerStatus Status() const;
    /** True once the retry time set by the last failed bind has passed. */
    bool RetryDue(Clock::time_point now = Clock::now()) const;

    /** The wanted port; written by the window, read by the listen loop without the lock. */
    int SyncPort() const { return m_syncPort.load(); }
    void SetSyncPort(int port) { m_syncPort.store(port); }

    QString EventsRootFolder() const;
    void SetEventsRootFolder(const QString& folder);

    // The listen thread's side.

    /**
     * Marks a listen thread as started: clears the counter, the error text and a stop request,
     * and sets the retry time 5 s ahead. Returns false (and clears the stop request only)
     * when a loop is still alive, which then simply goes on.
     */
    bool BeginLoop();
    /** Ends the loop when the window is gone or asked it to stop; decided under the lock. */
    bool EndLoopIfStopped();
    void SetListening(bool listening, quint16 boundPort);
    /** Records a failed bind and ends the loop: not listening, error shown, retry in 5 s. */
    void EndLoopWithBindError(const QString& text);
    bool LoopAlive() const;

    // The connection threads' side.

    void AddFileServed();
    void BeginConnection();
    void EndConnection();
    /** Waits until no connection runs or the timeout passes; true when none runs. */
    bool WaitForConnections(std::chrono::milliseconds timeout);

    static constexpr std::chrono::milliseconds kRetryDelay{5000};

private:
    mutable std::mutex m_lock;
    std::condition_variable m_connectionsChanged;
    bool m_keepRunning = true;
    bool m_stopRequested = false;
    bool m_loopAlive = false;
    bool m_listening = false;
    quint16 m_boundPort = 0;
    int m_filesServed = 0;
    QString m_statusText;
    Clock::time_point m_retryTime{};
    QString m_eventsRootFolder;
    int m_connections = 0;
    std::atomic<int> m_syncPort{8080};
};
