/*
 * Holds what the window, the timer and the workers exchange, behind one mutex. Getters return
 * copies and setters replace whole values, so no caller keeps a reference to guarded data after
 * the lock is released. Log lines and print jobs pass through two first-in, first-out queues, and
 * a condition variable lets clearing the run flag wake idle workers early.
 */
#include "HubState.h"

#include <QDateTime>

#include <algorithm>

HubState::HubState(BroadcastAddresses broadcastAddresses)
    : m_broadcastAddresses(std::move(broadcastAddresses))
{
}

const BroadcastAddresses& HubState::BroadcastAddressList() const
{
    // Needs no lock, because the list is const from construction on.
    return m_broadcastAddresses;
}

bool HubState::IsRunning() const
{
    std::lock_guard guard(m_lock);
    return m_running;
}

void HubState::SetRunning(bool running)
{
    {
        // The scope ends before the notification, so woken workers do not run straight into a held
        // lock.
        std::lock_guard guard(m_lock);
        m_running = running;
    }
    m_runChanged.notify_all();
}

bool HubState::WaitWhileRunning(std::chrono::milliseconds timeout)
{
    std::unique_lock guard(m_lock);
    // The predicate covers spurious wake-ups and a flag cleared before the wait began. A full
    // timeout returns true, so a worker can loop on the result.
    m_runChanged.wait_for(guard, timeout, [this] { return !m_running; });
    return m_running;
}

bool HubState::IsAlive(HubWorker worker) const
{
    std::lock_guard guard(m_lock);
    return m_alive[static_cast<size_t>(worker)];
}

void HubState::SetAlive(HubWorker worker, bool alive)
{
    std::lock_guard guard(m_lock);
    // The enum value is the index; a fifth worker would need a larger array.
    m_alive[static_cast<size_t>(worker)] = alive;
}

bool HubState::AnyAlive() const
{
    std::lock_guard guard(m_lock);
    return std::find(m_alive.begin(), m_alive.end(), true) != m_alive.end();
}

QString HubState::FormatLogLine(const QDateTime& localTime, const QString& text)
{
    QString line = localTime.toString(QStringLiteral("yyMMdd HHmmss: "));
    line.reserve(line.size() + text.size());
    for (const QChar c : text) {
        // Dropping control characters keeps each entry on one line: "a\r\nb" becomes "ab".
        if (c.category() != QChar::Other_Control)
            line.append(c);
    }
    return line;
}

void HubState::AddLogLine(const QString& text)
{
    // Formatted before locking, so the lock covers just the append.
    const QString line = FormatLogLine(QDateTime::currentDateTime(), text);
    std::lock_guard guard(m_lock);
    m_logQueue.append(line);
}

QStringList HubState::TakeLogLines()
{
    std::lock_guard guard(m_lock);
    return std::exchange(m_logQueue, {});
}

bool HubState::QueuePrintJob(const QString& path)
{
    std::lock_guard guard(m_lock);
    // Paths differing only in case count as different, and a path already taken may be queued
    // again.
    if (m_printQueue.contains(path, Qt::CaseSensitive))
        return false;
    m_printQueue.append(path);
    return true;
}

std::optional<QString> HubState::TakePrintJob()
{
    std::lock_guard guard(m_lock);
    // Does not wait for a job; an empty queue gives nullopt.
    if (m_printQueue.isEmpty())
        return std::nullopt;
    return m_printQueue.takeFirst();
}

QStringList HubState::PrintQueue() const
{
    std::lock_guard guard(m_lock);
    return m_printQueue;
}

HubSettings HubState::Settings() const
{
    std::lock_guard guard(m_lock);
    return m_settings;
}

void HubState::SetSettings(const HubSettings& settings)
{
    std::lock_guard guard(m_lock);
    m_settings = settings;
}

bool HubState::SendingEnabled() const
{
    std::lock_guard guard(m_lock);
    return m_sendingEnabled;
}

void HubState::SetSendingEnabled(bool enabled)
{
    std::lock_guard guard(m_lock);
    m_sendingEnabled = enabled;
}

RunCounters HubState::Counters() const
{
    std::lock_guard guard(m_lock);
    return m_counters;
}

void HubState::AddToCounters(const RunCounters& delta)
{
    // One lock spans all three additions, so Counters() never sees half a delta.
    std::lock_guard guard(m_lock);
    m_counters.prints += delta.prints;
    m_counters.emailsSent += delta.emailsSent;
    m_counters.textsSent += delta.textsSent;
}
