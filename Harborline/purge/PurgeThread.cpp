/*
 * Runs purge rounds until the run flag clears. Each round takes one copy of the settings, checks
 * the folder, deletes old files, removes empty folders and then waits. The run flag is tested
 * again after every wait and both passes, so a stopped hub gets no further log lines or status
 * texts from here.
 */
#include "purge/PurgeThread.h"

#include "core/HubState.h"
#include "core/HubTemplates.h"
#include "purge/FilePurge.h"
#include "purge/PurgeBaseFolder.h"
#include "purge/PurgeStatusLine.h"

namespace {

// Splits a long wait into steps so that a stop is noticed early: 7200 steps of 500 ms make an
// hour, but the first step that reports a stop ends it.
bool waitSteps(HubState& state, const PurgePacing& pacing, int steps)
{
    for (int step = 0; step < steps; ++step) {
        if (!state.WaitWhileRunning(pacing.step))
            return false;
    }
    return state.IsRunning();
}

} // namespace

void PurgeThread(const std::shared_ptr<HubState>& state, const std::shared_ptr<PurgeStatusLine>& status,
                 const PurgePacing& pacing)
{
    status->set(QString());
    if (!waitSteps(*state, pacing, pacing.startSteps))
        return;

    // The settings are read afresh for each question, so switching the purge off stops a walk
    // midway, though the round's own copy still says on.
    FilePurge purge([&state] { return state->IsRunning() && state->Settings().purgeFiles; },
                    [&state](const QString& line) { state->AddLogLine(line); });
    purge.setEntryPause(pacing.entryPause);
    QString refused;
    while (state->IsRunning()) {
        const HubSettings settings = state->Settings();
        if (!settings.purgeFiles) {
            if (!waitSteps(*state, pacing, pacing.idleSteps))
                return;
            continue;
        }
        const QString folder = ExpandHubPath(settings.purgeBaseDir);
        if (const std::optional<QString> refusal = PurgeBaseFolderRefusal(folder)) {
            // The idle wait repeats this check every few seconds, so the same folder must not be
            // logged each time.
            if (refused != folder)
                state->AddLogLine(QStringLiteral("File purge not run: ") + *refusal);
            refused = folder;
            if (!waitSteps(*state, pacing, pacing.idleSteps))
                return;
            continue;
        }
        // An accepted folder clears the memory, so a later refusal of the earlier folder is logged
        // again.
        refused.clear();

        status->set(QStringLiteral("Purging file in: ") + folder);
        // An age of 24 hours puts the limit 86400 seconds before now. Widening before the
        // multiplication keeps a large hour count from overflowing an int.
        const qint64 limit = pacing.now().toSecsSinceEpoch() - qint64(settings.purgeAgeInHours) * 3600;
        const int files = purge.PurgeOldFiles(folder, limit);
        if (!state->IsRunning())
            return;
        if (files > 0)
            state->AddLogLine(QStringLiteral("Purged %1 files in ").arg(files) + folder);

        status->set(QStringLiteral("Purging empty folders: ") + folder);
        const int folders = purge.PurgeEmptyFolders(folder);
        if (!state->IsRunning())
            return;
        if (folders > 0)
            state->AddLogLine(QStringLiteral("Purged %1 folders in ").arg(folders) + folder);
        status->set(QString());
        if (!waitSteps(*state, pacing, pacing.afterPurgeSteps))
            return;
    }
}
