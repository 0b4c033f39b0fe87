#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>

/**
 * What a folder copy asks of its caller while it runs: where its status line goes, a wait while
 * the operator is being asked whether to abort, and whether the copy is to stop. The copy waits
 * before each entry and checks for a stop before each entry and between the chunks of a file.
 */
struct CopyHooks
{
    std::function<void(const QString&)> status;
    std::function<void()> waitWhilePaused;
    std::function<bool()> aborted;
};

/**
 * The running, paused and abort flags that a copy dialog and its worker share. The worker's
 * pause wait sleeps until the dialog resumes or aborts.
 */
class CopyControl
{
public:
    /** Running, neither paused nor aborted; the dialog calls it before the worker starts. */
    void start();
    /** The worker ends. */
    void finish();
    bool isRunning() const;

    void setPaused(bool paused);
    /** Aborts and ends a pause. */
    void requestAbort();
    bool isAborted() const;

    /** Hooks for the worker: status goes to status; a pause shows "Paused" there first. */
    CopyHooks hooks(std::function<void(const QString&)> status);

private:
    void waitWhilePaused(const std::function<void(const QString&)>& status);

    mutable std::mutex m_lock;
    std::condition_variable m_resumed;
    bool m_running = false;
    bool m_paused = false;
    bool m_abort = false;
};
