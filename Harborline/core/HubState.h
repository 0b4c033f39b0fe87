#pragma once

#include "HubSettings.h"
#include "platform/AdapterScan.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

/** The hub's long-lived worker threads, in the order they are started. */
enum class HubWorker { Accept, Print, Sender, Purge };

/** What one run of the hub has done so far; shown in the log label, never stored. */
struct RunCounters
{
    int prints = 0;
    int emailsSent = 0;
    int textsSent = 0;
};

/**
 * The state the main window shares with the worker threads, owned through std::shared_ptr
 * by the window and by every worker, so a worker that outlives the window still has it.
 *
 * One lock (the dialog lock) guards the run flag, the alive flags, the log queue, the
 * print queue, the settings, the sending flag and the counters; every call takes it for
 * that one access only, so workers never wait on the window.
 */
class HubState
{
public:
    explicit HubState(BroadcastAddresses broadcastAddresses = {});

    /** The local broadcast addresses found at start-up; never changed afterwards. */
    const BroadcastAddresses& BroadcastAddressList() const;

    bool IsRunning() const;
    void SetRunning(bool running);
    /** An idle wait of a worker: returns at once when the run flag is cleared; returns the run flag. */
    bool WaitWhileRunning(std::chrono::milliseconds timeout);

    bool IsAlive(HubWorker worker) const;
    void SetAlive(HubWorker worker, bool alive);
    bool AnyAlive() const;

    /** Queues "%y%m%d %H%M%S: " (local time) + text, without the text's control characters. */
    void AddLogLine(const QString& text);
    /** Empties the log queue, oldest line first. */
    QStringList TakeLogLines();

    /** Queues a summary file for printing unless the identical path is already queued. */
    bool QueuePrintJob(const QString& path);
    /** Removes and returns the first queued path. */
    std::optional<QString> TakePrintJob();
    QStringList PrintQueue() const;

    HubSettings Settings() const;
    void SetSettings(const HubSettings& settings);

    /** Start/Stop state of email and text sending. */
    bool SendingEnabled() const;
    void SetSendingEnabled(bool enabled);

    RunCounters Counters() const;
    /** Adds prints and sends of this run to the counters. */
    void AddToCounters(const RunCounters& delta);

    /** The log line for a text at a given local time. */
    static QString FormatLogLine(const QDateTime& localTime, const QString& text);

private:
    const BroadcastAddresses m_broadcastAddresses;
    mutable std::mutex m_lock;
    std::condition_variable m_runChanged;
    bool m_running = false;
    std::array<bool, 4> m_alive{}; // indexed by HubWorker
    QStringList m_logQueue;
    QStringList m_printQueue;
    HubSettings m_settings;
    bool m_sendingEnabled = false;
    RunCounters m_counters;
};
