/*
 * Keeps three flags under one mutex, so that a dialog and a copy worker can use them from
 * different threads. The worker reaches them through the callbacks from hooks(), which hold this,
 * so the object must outlive the copy that uses them.
 */
#include "copying/CopyControl.h"

void CopyControl::start()
{
    std::lock_guard guard(m_lock);
    m_running = true;
    m_paused = false;
    m_abort = false;
}

void CopyControl::finish()
{
    std::lock_guard guard(m_lock);
    m_running = false;
}

bool CopyControl::isRunning() const
{
    std::lock_guard guard(m_lock);
    return m_running;
}

void CopyControl::setPaused(bool paused)
{
    {
        std::lock_guard guard(m_lock);
        m_paused = paused;
    }
    m_resumed.notify_all();
}

void CopyControl::requestAbort()
{
    {
        std::lock_guard guard(m_lock);
        m_abort = true;
        // A worker asleep in waitWhilePaused wakes only when m_paused is false, so an abort has to
        // clear the pause as well.
        m_paused = false;
    }
    m_resumed.notify_all();
}

bool CopyControl::isAborted() const
{
    std::lock_guard guard(m_lock);
    return m_abort;
}

CopyHooks CopyControl::hooks(std::function<void(const QString&)> status)
{
    CopyHooks hooks;
    hooks.status = status;
    hooks.waitWhilePaused = [this, status] { waitWhilePaused(status); };
    hooks.aborted = [this] { return isAborted(); };
    return hooks;
}

void CopyControl::waitWhilePaused(const std::function<void(const QString&)>& status)
{
    std::unique_lock guard(m_lock);
    if (!m_paused)
        return;
    // The callback runs without the lock, because m_lock is not recursive and a status function
    // that asked isAborted() would block itself. A resume that comes in this gap is not lost:
    // wait() tests m_paused before it sleeps.
    guard.unlock();
    status(QStringLiteral("Paused"));
    guard.lock();
    m_resumed.wait(guard, [this] { return !m_paused; });
}
