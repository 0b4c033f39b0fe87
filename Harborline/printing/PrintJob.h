#pragma once

#include "core/HubSettings.h"
#include "printing/FileStamp.h"
#include "printing/PageComposer.h"
#include "printing/PrintImageFile.h"
#include "printing/PrinterSetup.h"

#include <QString>

#include <functional>

class HubState;
class PrinterFilters;
class PrinterSlots;

/** How one print job ended. */
struct PrintOutcome
{
    enum class Kind {
        Printed,      // the print server took the job (or some of its documents)
        Failed,       // a check or the printing failed; message says which
        ImageMissing, // the print image did not arrive with its checksum in time
        Stopped,      // the hub is closing; nothing to report
    };

    Kind kind = Kind::Failed;
    QString message;        // empty for a failure without a message
    FileStamp summary;      // the summary file as the job saw it (after the status, when printed)
    QString imagePath;      // where the print image is looked for, once known
    FileStamp image;        // the print image as the job last saw it
    bool statusSaved = true; // false when the print status could not be written back
};

/** The print server as a job uses it; the defaults talk to CUPS, tests may put others in. */
struct PrintServer
{
    /** Empty when the setup's queue can take a job now, else why not. */
    std::function<QString(const PrinterSetup& setup)> printerProblem;
    /** Sends the document as one job of copies copies; false with *error set when it was not taken. */
    std::function<bool(const PrinterSetup& setup, const QString& pdf, const QString& title, int copies,
                       QString* error)>
        submit;

    static PrintServer Cups();
};

/**
 * One print job: checks the photo booth summary file, waits for its print image with the right
 * checksum, chooses the printer by the printer id, composes the page, sends the copies, lowers the
 * print counter and writes the "printed" status back. Every failure ends the job with its text;
 * only a job the print server took lowers the counter and gets the status.
 */
class PrintJob
{
public:
    /** At most this many copies of one job, however many the file asks for. */
    static constexpr qint64 kMaxCopies = 999;
    static inline const QString kDocumentPrefix = QStringLiteral("Quillon Hub - ");

    PrintJob(QString summaryPath, HubState& state, HubSettings settings, const PrinterFilters& filters,
             const PrinterSlots& printerSlots, PrintServer server);

    PrintOutcome Run();

private:
    struct Failure
    {
        PrintOutcome::Kind kind;
        QString message;
    };

    void run();
    [[noreturn]] void fail(const QString& message, PrintOutcome::Kind kind = PrintOutcome::Kind::Failed) const;
    void waitForImage(const QString& outputName, const QString& expectedMd5);
    PrinterSetup choosePrinter(const QString& printerId) const;
    void print(const PrinterSetup& setup, const QImage& picture, const PagePlan& plan, int copies);
    int send(const PrinterSetup& setup, const QString& pdf, const QString& title, int copies);

    QString m_path;
    HubState& m_state;
    const HubSettings m_settings;
    const PrinterFilters& m_filters;
    const PrinterSlots& m_slots;
    const PrintServer m_server;
    PrintImageFile m_image;
    PrintOutcome m_outcome;
};
