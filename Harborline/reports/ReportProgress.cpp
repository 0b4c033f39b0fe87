/*
 * Count adds to one counter under the lock, and Counters copies the whole set under the same lock,
 * so a reader gets numbers from one moment.
 */
#include "reports/ReportProgress.h"

void ReportProgress::Count(Item item)
{
    std::lock_guard guard(m_lock);
    switch (item) {
    case Item::File: ++m_counters.files; break;
    case Item::Gif: ++m_counters.gifs; break;
    case Item::Photo: ++m_counters.photos; break;
    case Item::Video: ++m_counters.videos; break;
    case Item::Email: ++m_counters.emails; break;
    case Item::Text: ++m_counters.texts; break;
    }
}

ReportCounters ReportProgress::Counters() const
{
    std::lock_guard guard(m_lock);
    return m_counters;
}
