#pragma once

#include <atomic>
#include <mutex>

/** The counters a report's progress text shows while it runs. */
struct ReportCounters
{
    int files = 0;
    int gifs = 0;
    int photos = 0;
    int videos = 0;
    int emails = 0;
    int texts = 0;
};

/**
 * What one report run shares between its worker and its dialog: the progress counters, changed
 * by the worker and read by the dialog's timer under one lock, and the abort flag the dialog sets.
 */
class ReportProgress
{
public:
    enum class Item { File, Gif, Photo, Video, Email, Text };

    void Count(Item item);
    ReportCounters Counters() const;

    void Abort() { m_abort = true; }
    bool Aborted() const { return m_abort; }
    const std::atomic<bool>& AbortFlag() const { return m_abort; }

private:
    mutable std::mutex m_lock;
    ReportCounters m_counters;
    std::atomic<bool> m_abort{false};
};
