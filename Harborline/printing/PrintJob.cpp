/*
 * Runs one print job from its summary file to the print server, as a chain of steps in which the
 * first failed check ends the job. Run() wraps run(), where fail() throws a Failure that becomes
 * the returned PrintOutcome. After the summary checks, waitForImage() leaves the verified image
 * open in m_image for decoding, choosePrinter() picks the setup, and print() draws a PDF that
 * send() submits through the PrintServer functions. The steps fill m_outcome as they go, so an
 * outcome of a failed job still carries the file stamps taken up to that point.
 */
#include "printing/PrintJob.h"

#include "core/HubState.h"
#include "eventinfo/EventInfoRegistry.h"
#include "printing/CupsPrinters.h"
#include "printing/PagePdf.h"
#include "printing/PageComposer.h"
#include "printing/PhotoboothSummary.h"
#include "printing/PrintStatus.h"
#include "printing/PrinterFilters.h"
#include "printing/PrinterSlots.h"
#include "text/EventInfoValues.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kImagePollInterval{1000};

// The first matching state wins, so a stopped queue that also rejects jobs is reported as stopped.
// When none of them applies, the queue's error reasons are the answer, and an empty text there
// means the queue can take a job.
QString cupsPrinterProblem(const PrinterSetup& setup)
{
    const CupsPrinters::PrinterStatus status = CupsPrinters::Status(setup.printerName);
    if (!status.found)
        return QStringLiteral("not found");
    if (status.stopped)
        return QStringLiteral("stopped");
    if (!status.acceptingJobs)
        return QStringLiteral("not accepting jobs");
    return status.errorReasons;
}

bool cupsSubmit(const PrinterSetup& setup, const QString& pdf, const QString& title, int copies, QString* error)
{
    return CupsPrinters::SubmitPdf(setup, pdf, title, copies, error) != 0;
}

} // namespace

PrintServer PrintServer::Cups()
{
    return {&cupsPrinterProblem, &cupsSubmit};
}

PrintJob::PrintJob(QString summaryPath, HubState& state, HubSettings settings, const PrinterFilters& filters,
                   const PrinterSlots& printerSlots, PrintServer server)
    : m_path(std::move(summaryPath))
    , m_state(state)
    , m_settings(std::move(settings))
    , m_filters(filters)
    , m_slots(printerSlots)
    , m_server(std::move(server))
{
}

// Failures leave this method as an outcome, not as an exception. InvalidPrinterFilter derives from
// std::exception, so its handler must stay above the general one, or its what() text would be
// reported. Its message is left empty, for which PrintThread::report() logs a general text
// instead.
PrintOutcome PrintJob::Run()
{
    try {
        run();
    } catch (const Failure& failure) {
        m_outcome.kind = failure.kind;
        m_outcome.message = failure.message;
    } catch (const InvalidPrinterFilter&) {
        m_outcome.kind = PrintOutcome::Kind::Failed;
        m_outcome.message.clear();
    } catch (const std::exception& error) {
        m_outcome.kind = PrintOutcome::Kind::Failed;
        m_outcome.message = QString::fromLocal8Bit(error.what());
    }
    return m_outcome;
}

void PrintJob::fail(const QString& message, PrintOutcome::Kind kind) const
{
    throw Failure{kind, message};
}

// Since fail() throws, later lines may dereference the optional prints and output values that an
// earlier check found present. A new check must stand before the first use of what it guards.
void PrintJob::run()
{
    const QString& path = m_path;
    // The stamp is taken before the file is read. If the file is replaced in between, the recorded
    // stamp is the older one, so PrintThread sees a changed file and tries it again.
    m_outcome.summary = FileStamp::Of(path);
    if (!m_outcome.summary.exists)
        fail(QStringLiteral("Print thread: file not found: ") + path);
    QFile file(path);
    pugi::xml_document document;
    if (!file.open(QIODevice::ReadOnly) || !PhotoboothSummary::ParseDocument(file.readAll(), document))
        fail(QStringLiteral("Print thread: invalid XML file: ") + path);
    file.close();
    const PhotoboothSummary summary = PhotoboothSummary::Read(document);

    if (!summary.IsBoothFile())
        fail(QStringLiteral("Print thread: <quillon_systems_photobooth> tag not found\nRoot tag: ") + summary.rootTag);
    if (summary.kind != SummaryKind::Photo)
        fail(QStringLiteral("Print thread: <photo_information> tag not found, ignoring: ") + path);
    if (!summary.prints)
        fail(QStringLiteral("Print thread: <prints> tag not found, ignoring: ") + path);
    // A tablet may ask for any number; more than a sane maximum is taken as that maximum.
    qint64 copies = std::min<qint64>(*summary.prints, kMaxCopies);
    if (copies < 1)
        fail(QStringLiteral("Print thread: number of copies is 0, ignoring: ") + path);
    // The counter is compared with 1, not with the number of copies: with one print left, a job
    // for 5 copies goes on.
    if (m_settings.suppressPrintingWhenQuotaUsed && EventInfoValues::current().printCounter < 1)
        fail(QStringLiteral("Print thread: print quota used, ignoring: ") + path);
    // Two requested prints share one sheet here, and an odd number is rounded up: 3 prints become
    // 2 sheets and 1 stays 1. At the cap, 999 become 500.
    if (summary.printAsDoubleStrip)
        copies = (copies + 1) / 2;
    if (!summary.hasPhotos)
        fail(QStringLiteral("Print thread: <photos> tag not found, ignoring: ") + path);
    if (!summary.output)
        fail(QStringLiteral("Print thread: <output> tag not found, ignoring: ") + path);
    if (summary.output->md5.isEmpty())
        fail(QStringLiteral("Print thread: MD5 checksum missing in <output> tag, ignoring: ") + path);

    waitForImage(summary.output->name, summary.output->md5);
    // The printer is checked before the image is decoded, so a stopped printer costs little per retry.
    const PrinterSetup setup = choosePrinter(summary.printerId);
    QImage image = m_image.Decode();
    if (image.width() < 1 || image.height() < 1)
        fail(QStringLiteral("Print thread: error loading print image (") + summary.output->name
             + QStringLiteral(") in ") + path);

    const QSize printable = setup.PrintableSize();
    if (printable.width() < 1 || printable.height() < 1)
        fail(QStringLiteral("Error print page size 0, printer: ") + setup.printerName);
    m_state.AddLogLine(QStringLiteral("Printing (%1 copies): ").arg(copies) + path + QStringLiteral(", print image: ")
                       + m_outcome.imagePath);
    const PageOptions options{summary.printAsDoubleStrip, m_settings.resizeToFit, m_settings.autoBleed};
    const PagePlan plan = PageComposer::PlanPage(image.size(), printable, setup.PhysicalSize(), options);
    // The exchange leaves image null, so this method holds no further reference to the decoded
    // pixels while the picture is prepared and printed.
    const QImage picture = PageComposer::PreparePicture(std::exchange(image, QImage()), plan);
    print(setup, picture, plan, int(copies));
}

// Returns only once the open file has the expected digest; the other ways out throw. A timeout
// gives ImageMissing, which makes PrintThread hold the job back, while a cleared run flag gives
// Stopped, which is not logged.
void PrintJob::waitForImage(const QString& outputName, const QString& expectedMd5)
{
    const QString notFound = QStringLiteral("Print thread: print output not found (") + outputName
        + QStringLiteral(") in ") + m_path;
    const std::optional<QString> imagePath =
        PrintImageFile::ResolveImagePath(QFileInfo(m_path).absolutePath(), outputName);
    if (!imagePath)
        fail(notFound, PrintOutcome::Kind::ImageMissing);
    // Recorded before the wait, so that after a timeout PrintThread knows which path to stamp when
    // it looks for a change.
    m_outcome.imagePath = *imagePath;

    const auto keepGoing = [this] { return m_state.IsRunning(); };
    // The timeout counts in seconds. The loop tests the deadline after an attempt, so a timeout of
    // 0 still checks the image once.
    const qint64 deadline = QDateTime::currentSecsSinceEpoch() + m_settings.printWaitForOutputFileTimeout;
    for (;;) {
        // The file is opened anew in each round, because an upload may have replaced it since the
        // last one and the old handle would still show the old content.
        const QString digest = m_image.Open(*imagePath) ? m_image.Md5Hex(keepGoing) : QString();
        // Md5Hex() also returns an empty digest when keepGoing stops it, so the run flag is
        // checked before an empty digest can count as a bad image.
        if (!m_state.IsRunning())
            fail(QString(), PrintOutcome::Kind::Stopped);
        // The stamp comes from the open file where there is one, so it describes the content that
        // was hashed and not a file that took its place meanwhile.
        m_outcome.image = m_image.IsOpen() ? m_image.Stamp() : FileStamp::Of(*imagePath);
        if (!digest.isEmpty() && digest.compare(expectedMd5, Qt::CaseInsensitive) == 0)
            return;
        if (QDateTime::currentSecsSinceEpoch() >= deadline)
            break;
        if (!m_state.WaitWhileRunning(kImagePollInterval))
            fail(QString(), PrintOutcome::Kind::Stopped);
    }
    // After the last attempt, an open file means the image was there but its digest did not match
    // or could not be read; otherwise no regular file could be opened.
    if (!m_image.IsOpen())
        fail(notFound, PrintOutcome::Kind::ImageMissing);
    fail(QStringLiteral("Print thread: print output chksum error (") + outputName + QStringLiteral(") in ") + m_path,
         PrintOutcome::Kind::ImageMissing);
}

// SelectSlotForId() may throw InvalidPrinterFilter, which passes through here to Run(). The setup
// is returned by value, so the job keeps the settings it was checked with.
PrinterSetup PrintJob::choosePrinter(const QString& printerId) const
{
    const std::optional<PrinterSetup> setup = m_slots.SetupForSlot(m_filters.SelectSlotForId(printerId));
    if (!setup)
        fail(QStringLiteral("Error getting printer info"));
    const QString problem = m_server.printerProblem(*setup);
    if (!problem.isEmpty())
        fail(QStringLiteral("Error accessing printer: ") + setup->printerName + QStringLiteral(" (") + problem
             + u')');
    return *setup;
}

void PrintJob::print(const PrinterSetup& setup, const QImage& picture, const PagePlan& plan, int copies)
{
    const QString title = kDocumentPrefix + QFileInfo(m_path).completeBaseName();
    // The folder and the PDF in it are deleted when this method returns, so submit must be done
    // with the file by the time it returns.
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    if (!folder.isValid() || !PagePdf::WritePage(pdf, picture, plan, setup, title))
        fail(QStringLiteral("Print thread: error printing ") + m_path + QStringLiteral(" on ") + setup.printerName
             + QStringLiteral(": the page could not be drawn"));

    const int printed = send(setup, pdf, title, copies);
    // The counter drops by the copies the server took, which may be fewer than asked for. This
    // comes before the status is written, so a failed write still leaves the prints counted.
    EventInfoRegistry::DecrementPrintCounter(printed, m_state);
    m_outcome.kind = PrintOutcome::Kind::Printed;
    if (m_settings.logPrintStatusInXmlSummaryFile
        && !PrintStatus::AppendPrintStatus(m_path, QDateTime::currentDateTime())) {
        m_state.AddLogLine(QStringLiteral("Error adding print status to XML summary file ") + m_path);
        m_outcome.statusSaved = false;
    }
    // Writing the status changes the file, so it is stamped again. PrintThread compares this stamp
    // to tell whether a job without a saved status was edited later.
    m_outcome.summary = FileStamp::Of(m_path);
}

// Returns how many copies were taken, at least 1, or throws. With separate documents, sending ends
// at the first refusal: if the third of 5 is refused, the result is 2 and the log line ends in "(2
// of 5 copies sent)".
int PrintJob::send(const PrinterSetup& setup, const QString& pdf, const QString& title, int copies)
{
    QString error;
    int printed = 0;
    if (m_settings.printCopiesAsSeparateDocs) {
        while (printed < copies && m_server.submit(setup, pdf, title, 1, &error))
            ++printed;
    } else if (m_server.submit(setup, pdf, title, copies, &error)) {
        printed = copies;
    }
    const QString failure = QStringLiteral("Print thread: error printing ") + m_path + QStringLiteral(" on ")
        + setup.printerName + QStringLiteral(": ") + error;
    // Throwing here keeps print() from reaching the counter and the status when nothing was sent.
    if (printed == 0)
        fail(failure);
    if (printed < copies)
        m_state.AddLogLine(failure + QStringLiteral(" (%1 of %2 copies sent)").arg(printed).arg(copies));
    return printed;
}
