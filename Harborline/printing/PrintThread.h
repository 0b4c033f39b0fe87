#pragma once

#include "printing/FileStamp.h"
#include "printing/PrintFolderScan.h"
#include "printing/PrintJob.h"
#include "printing/PrinterFilters.h"

#include <QString>

#include <chrono>
#include <memory>
#include <unordered_map>

class HubState;
class PrinterSlots;

/**
 * The print thread: on each pass it scans the print folder (when printing and scanning are on),
 * waits 500 ms, takes the first queued summary file that is not held back and prints it, logging
 * every outcome.
 *
 * What it remembers of failed jobs keeps retries cheap and the log readable: a job whose print image
 * never arrived is not waited for again until the summary file or the image changes; a failure
 * that repeats for an unchanged file (a stopped printer, the quota) is logged once; and a job that
 * printed but whose status could not be written is not printed again while its file is unchanged.
 */
class PrintThread
{
public:
    static constexpr std::chrono::milliseconds kPassWait{500};

    PrintThread(PrinterSlots& printerSlots, PrintServer server);

    /** The thread body: passes until the run flag is cleared. */
    void Run(HubState& state);
    /** One pass; false when the run flag was cleared during it. */
    bool RunPass(HubState& state);

private:
    struct HeldJob
    {
        FileStamp summary;
        QString imagePath;
        FileStamp image;
    };
    struct LoggedFailure
    {
        FileStamp summary;
        QString message;
    };

    bool isHeld(const QString& path) const;
    void report(HubState& state, const QString& path, const PrintOutcome& outcome);

    PrinterSlots& m_slots;
    PrintServer m_server;
    PrinterFilters m_filters;
    PrintFolderScan m_scan;
    std::unordered_map<QString, HeldJob> m_waitedFor;
    std::unordered_map<QString, LoggedFailure> m_logged;
    std::unordered_map<QString, FileStamp> m_printedUnmarked;
};

/** The hub's print thread on the application's printers and the system's print server. */
void PrintThreadProc(const std::shared_ptr<HubState>& state);
