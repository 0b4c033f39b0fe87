#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>

class HubState;
class PurgeStatusLine;

/** The purge thread's waits, in steps of the run-flag wait. */
struct PurgePacing
{
    std::chrono::milliseconds step{500};
    int startSteps = 10;      // before the first look at the settings
    int idleSteps = 10;       // while purging is off
    int afterPurgeSteps = 7200; // one hour after a purge
    std::chrono::microseconds entryPause{1000};
    /** The clock the file ages are measured against. */
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

/**
 * The purge thread's body: while the run flag is set and purgeFiles is on, once an hour it
 * deletes the old files below the expanded purgeBaseDir and then the folders left empty,
 * showing what it does on the status line and logging what it removed. A base folder that
 * may not be purged is logged once (again when it changes) and nothing is deleted.
 */
void PurgeThread(const std::shared_ptr<HubState>& state, const std::shared_ptr<PurgeStatusLine>& status,
                 const PurgePacing& pacing = {});
