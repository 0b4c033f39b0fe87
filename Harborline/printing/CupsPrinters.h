#pragma once

#include "printing/PrinterSetup.h"

#include <QString>

#include <optional>

/**
 * The print queues of the system's print server (CUPS; the server that libcups finds, so the
 * CUPS_SERVER environment variable and client.conf apply). Safe to call from any thread.
 */
namespace CupsPrinters {

struct PrinterStatus
{
    bool found = false;
    bool stopped = false;
    bool acceptingJobs = false;
    QString errorReasons; // the printer's state reasons that end in "-error", comma-separated

    /** Found, not stopped, accepting jobs and without an error reason. */
    bool ready() const { return found && !stopped && acceptingJobs && errorReasons.isEmpty(); }
};

/** The queue's state as the server reports it now. */
PrinterStatus Status(const QString& printerName);

/**
 * The queue with its default page, margins and resolution (the resolution a page is composed at);
 * nothing when there is no such queue. An empty name means the system's default printer.
 */
std::optional<PrinterSetup> QueueDefaults(const QString& printerName);

/** The system's default printer with its defaults; nothing when there is none. */
std::optional<PrinterSetup> DefaultSetup();

/**
 * Sends a PDF file as one job of `copies` copies with the setup's paper, resolution, colour and
 * sides. Returns the job's id, or 0 with *error set when the server did not take the job.
 */
int SubmitPdf(const PrinterSetup& setup, const QString& pdfPath, const QString& title, int copies, QString* error);

} // namespace CupsPrinters
