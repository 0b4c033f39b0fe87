/*
 * Holds the flags, counters and texts that the listen loop, the connection threads and the status
 * display exchange. A loop's life runs from BeginLoop to either EndLoopIfStopped or
 * EndLoopWithBindError, and only after one of these can BeginLoop return true again. Connections
 * are counted in and out so that a shutdown can wait for them.
 */
#include "sync/SyncServerState.h"

bool SyncServerState::KeepRunning() const
{
    std::lock_guard lock(m_lock);
    return m_keepRunning;
}

void SyncServerState::SetKeepRunning(bool keepRunning)
{
    std::lock_guard lock(m_lock);
    m_keepRunning = keepRunning;
}

void SyncServerState::RequestStop()
{
    std::lock_guard lock(m_lock);
    m_stopRequested = true;
}

bool SyncServerState::StopRequested() const
{
    std::lock_guard lock(m_lock);
    return m_stopRequested;
}

SyncServerStatus SyncServerState::Status() const
{
    std::lock_guard lock(m_lock);
    // Ending the loop leaves m_boundPort as it was, so the port is reported only while listening.
    return {m_listening, m_filesServed, m_statusText, m_listening ? m_boundPort : quint16(0)};
}

bool SyncServerState::RetryDue(Clock::time_point now) const
{
    std::lock_guard lock(m_lock);
    return now > m_retryTime;
}

QString SyncServerState::EventsRootFolder() const
{
    std::lock_guard lock(m_lock);
    return m_eventsRootFolder;
}

void SyncServerState::SetEventsRootFolder(const QString& folder)
{
    std::lock_guard lock(m_lock);
    m_eventsRootFolder = folder;
}

bool SyncServerState::BeginLoop()
{
    std::lock_guard lock(m_lock);
    // Cleared before the alive check, so a loop that was asked to stop but hasn't yet acted on it
    // carries on.
    m_stopRequested = false;
    if (m_loopAlive)
        return false;
    m_loopAlive = true;
    m_listening = false;
    m_filesServed = 0;
    m_statusText.clear();
    m_retryTime = Clock::now() + kRetryDelay;
    return true;
}

bool SyncServerState::EndLoopIfStopped()
{
    std::lock_guard lock(m_lock);
    // Test and marking share one lock section. A BeginLoop either comes first and withdraws the
    // stop, or comes after and finds no loop alive; in between, its start would be lost.
    if (m_keepRunning && !m_stopRequested)
        return false;
    m_loopAlive = false;
    m_listening = false;
    return true;
}

void SyncServerState::SetListening(bool listening, quint16 boundPort)
{
    std::lock_guard lock(m_lock);
    m_listening = listening;
    m_boundPort = boundPort;
}

void SyncServerState::EndLoopWithBindError(const QString& text)
{
    std::lock_guard lock(m_lock);
    m_statusText = text;
    m_listening = false;
    m_loopAlive = false;
    m_retryTime = Clock::now() + kRetryDelay;
}

bool SyncServerState::LoopAlive() const
{
    std::lock_guard lock(m_lock);
    return m_loopAlive;
}

void SyncServerState::AddFileServed()
{
    std::lock_guard lock(m_lock);
    ++m_filesServed;
}

void SyncServerState::BeginConnection()
{
    std::lock_guard lock(m_lock);
    ++m_connections;
}

void SyncServerState::EndConnection()
{
    {
        std::lock_guard lock(m_lock);
        --m_connections;
    }
    // Notified after the lock is released, so the woken waiter can take it at once.
    m_connectionsChanged.notify_all();
}

bool SyncServerState::WaitForConnections(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_lock);
    // The condition is tested before waiting, so with no connections this returns at once.
    return m_connectionsChanged.wait_for(lock, timeout, [this] { return m_connections == 0; });
}
