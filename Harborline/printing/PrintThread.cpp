/*
 * Feeds queued summary files to PrintJob one at a time and decides from the outcomes what to retry
 * and what to log. A pass scans, waits, takes a path from the HubState queue, runs the job and
 * hands its outcome to report(). The maps report() fills, keyed by path, are what isHeld()
 * consults on later passes.
 */
#include "printing/PrintThread.h"

#include "core/HubState.h"
#include "core/HubTemplates.h"
#include "printing/PrinterSlots.h"

#include <QDateTime>

PrintThread::PrintThread(PrinterSlots& printerSlots, PrintServer server)
    : m_slots(printerSlots)
    , m_server(std::move(server))
{
}

void PrintThread::Run(HubState& state)
{
    while (state.IsRunning() && RunPass(state)) {
    }
}

bool PrintThread::RunPass(HubState& state)
{
    const HubSettings scanSettings = state.Settings();
    if (scanSettings.print && scanSettings.enableScanningForPrints) {
        m_scan.ScanPrintFolder(
            ExpandHubPath(scanSettings.printFolder), scanSettings.maxAgeForPrintingInHours,
            QDateTime::currentDateTime(), [&state](const QString& path) { state.QueuePrintJob(path); },
            [&state](const QString& line) { state.AddLogLine(line); });
    }
    if (!state.WaitWhileRunning(kPassWait))
        return false;
    // Jobs held back cost no pass of their own: the first job that is not held is printed now.
    std::optional<QString> path = state.TakePrintJob();
    // Held paths are taken off the queue and not put back, so such a job is looked at again only
    // when its path is queued anew.
    while (path && isHeld(*path))
        path = state.TakePrintJob();
    if (!path)
        return true;

    // Settings are read again because they may have changed during the wait.
    const HubSettings settings = state.Settings();
    m_filters.Update(settings.Printer2Filter, settings.Printer3Filter);
    PrintJob job(*path, state, settings, m_filters, m_slots, m_server);
    report(state, *path, job.Run());
    return state.IsRunning();
}

// A job is held while its stamps equal the remembered ones, so any change to them releases it.
// report() clears both maps first, so a path is in at most one of them.
bool PrintThread::isHeld(const QString& path) const
{
    if (const auto printed = m_printedUnmarked.find(path); printed != m_printedUnmarked.end())
        return printed->second == FileStamp::Of(path);
    if (const auto held = m_waitedFor.find(path); held != m_waitedFor.end())
        return held->second.summary == FileStamp::Of(path) && held->second.image == FileStamp::Of(held->second.imagePath);
    return false;
}

void PrintThread::report(HubState& state, const QString& path, const PrintOutcome& outcome)
{
    m_waitedFor.erase(path);
    m_printedUnmarked.erase(path);
    switch (outcome.kind) {
    case PrintOutcome::Kind::Stopped:
        return;
    case PrintOutcome::Kind::Printed:
        m_logged.erase(path);
        if (!outcome.statusSaved)
            m_printedUnmarked[path] = outcome.summary;
        return;
    case PrintOutcome::Kind::ImageMissing:
        m_waitedFor[path] = {outcome.summary, outcome.imagePath, outcome.image};
        break;
    case PrintOutcome::Kind::Failed:
        break;
    }
    const QString message = outcome.message.isEmpty() ? QStringLiteral("Unknown error printing") : outcome.message;
    const auto logged = m_logged.find(path);
    // The stamp and the text must both match to stay silent, so a new reason for an unchanged file
    // is still logged.
    if (logged != m_logged.end() && logged->second.summary == outcome.summary && logged->second.message == message)
        return;
    m_logged[path] = {outcome.summary, message};
    state.AddLogLine(message);
}

void PrintThreadProc(const std::shared_ptr<HubState>& state)
{
    PrintThread thread(PrinterSlots::Application(), PrintServer::Cups());
    thread.Run(*state);
}
