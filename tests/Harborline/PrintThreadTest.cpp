// The print thread's passes: scanning, taking jobs in order, and what it remembers of jobs that
// failed or could not be marked. The print server is a recorder here; PrintCupsTest has the real one.

#include "core/HubSettings.h"
#include "core/HubState.h"
#include "core/WorkerThreads.h"
#include "eventinfo/EventInfoRegistry.h"
#include "platform/RegistryKey.h"
#include "printing/PrintThread.h"
#include "printing/PrinterSlots.h"
#include "text/EventInfoValues.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Encoded in memory so that the same bytes can serve both as the image file and as the source of
// its MD5.
QByteArray jpeg()
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// Each test gets a new folder, HubState and PrintThread, and drives the thread by calling RunPass
// directly, so nothing runs in parallel. A change to m_settings reaches the thread only after
// SetSettings, while changes to m_problem and m_printer are seen at the next call of the lambdas
// that return them.
class PrintThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registry keys are backed by files here, so deleting them stops values from an earlier
        // test carrying over into this one.
        for (const QString& key : {HubSettings::kRegistryKey, EventInfoRegistry::kKeyPath})
            QFile::remove(RegistryKey::filePathFor(key));
        RegistryKey counter(EventInfoRegistry::kKeyPath);
        // A known start makes the countdown checkable: three printed jobs leave 97.
        counter.setDword(QStringLiteral("PrintCounter"), 100);
        counter.sync();
        m_state->SetRunning(true);
        m_settings.print = true;
        m_settings.enableScanningForPrints = true;
        m_settings.printFolder = m_folder.path();
        m_settings.printWaitForOutputFileTimeout = 0;
        m_state->SetSettings(m_settings);

        m_printer.printerName = QStringLiteral("Photo");
        m_printer.pageLayout = QPageLayout(QPageSize(QSizeF(4, 6), QPageSize::Inch, QStringLiteral("4x6in")),
                                           QPageLayout::Portrait, QMarginsF());
        m_printer.resolution = 20;
    }

    // Replaces any file of that name and returns its full path, which QueuePrintJob needs. The
    // file is closed on return, so the next pass finds it complete.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

    QByteArray summaryBytes(const QString& image, const QByteArray& md5)
    {
        return "<quillon_systems_photobooth><photo_information><date>"
            + QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toUtf8()
            + "</date><prints>1</prints><photos><output md5=\"" + md5 + "\">" + image.toUtf8()
            + "</output></photos></photo_information></quillon_systems_photobooth>";
    }

    // The MD5 is taken from m_image whatever image name is passed and whatever is on disk. Other
    // bytes under that name therefore cause a checksum error, and a name with no file causes a
    // not-found error.
    QString summary(const QString& name, const QString& image = QStringLiteral("print.jpg"))
    {
        return write(name, summaryBytes(image, QCryptographicHash::hash(m_image, QCryptographicHash::Md5).toHex()));
    }

    // New lines are added to m_log before counting, so the result covers the whole test so far and
    // not just the time since the last call.
    int logged(const QString& text)
    {
        m_log += m_state->TakeLogLines();
        return int(std::count_if(m_log.begin(), m_log.end(), [&](const QString& line) { return line.contains(text); }));
    }

    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    void passes(int count)
    {
        for (int pass = 0; pass < count; ++pass)
            ASSERT_TRUE(m_thread.RunPass(*m_state));
    }

    // Both lambdas capture this and read the members when called, so a test can set or clear
    // m_problem between passes. An empty problem lets the job through, and printing then records
    // the title and succeeds.
    PrintServer server()
    {
        return {[this](const PrinterSetup&) { return m_problem; },
                [this](const PrinterSetup&, const QString&, const QString& title, int, QString*) {
                    m_printed.append(title);
                    return true;
                }};
    }

    QTemporaryDir m_folder;
    QByteArray m_image = jpeg();
    std::shared_ptr<HubState> m_state = std::make_shared<HubState>();
    HubSettings m_settings;
    PrinterSetup m_printer;
    // Declared before m_thread, which takes it in its constructor; members are built in
    // declaration order.
    PrinterSlots m_slots{HubSettings::kRegistryKey, [this] { return m_printer; }};
    QString m_problem;
    QStringList m_printed;
    PrintThread m_thread{m_slots, server()};
    QStringList m_log;
};

} // namespace

TEST_F(PrintThreadTest, FoundSummariesPrintOnceAndQueuedOnesInOrder)
{
    write(QStringLiteral("print.jpg"), m_image);
    summary(QStringLiteral("found.xml"));
    // One pass would be enough to print; the other two show that the marked file is not taken
    // again.
    passes(3);
    EXPECT_EQ(m_printed, QStringList{QStringLiteral("Quillon Hub - found")}) << "marked printed, so found only once";

    // Jobs queued by the receiver print in order, even with printing switched off since.
    m_settings.print = false;
    m_state->SetSettings(m_settings);
    // The file is written before its path is queued, since summary() returns only after closing
    // it.
    m_state->QueuePrintJob(summary(QStringLiteral("first.xml")));
    m_state->QueuePrintJob(summary(QStringLiteral("second.xml")));
    passes(2);
    EXPECT_EQ(m_printed, (QStringList{QStringLiteral("Quillon Hub - found"), QStringLiteral("Quillon Hub - first"),
                                      QStringLiteral("Quillon Hub - second")}));
    // The counter started at 100 and went down by one for each of the three jobs.
    EXPECT_EQ(int(RegistryKey(EventInfoRegistry::kKeyPath).dwordValue(QStringLiteral("PrintCounter")).value_or(0)), 97);
}

TEST_F(PrintThreadTest, AMissingImageIsLoggedOnceAndRetriedWhenItArrives)
{
    summary(QStringLiteral("waiting.xml"));
    // The job fails in these passes for the same reason, but only the first failure may be logged.
    passes(3);
    EXPECT_EQ(logged(QStringLiteral("print output not found (print.jpg)")), 1);
    EXPECT_TRUE(m_printed.isEmpty());

    // The image now exists but its hash differs from the one in the summary, so the error changes
    // from not found to checksum.
    write(QStringLiteral("print.jpg"), "wrong bytes");
    passes(2);
    EXPECT_EQ(logged(QStringLiteral("print output chksum error (print.jpg)")), 1) << "a changed image is tried again";
    write(QStringLiteral("print.jpg"), m_image);
    passes(2);
    EXPECT_EQ(m_printed, QStringList{QStringLiteral("Quillon Hub - waiting")});

    // A new copy of the summary is tried again too, with the same image missing.
    summary(QStringLiteral("other.xml"), QStringLiteral("gone.jpg"));
    passes(2);
    EXPECT_EQ(logged(QStringLiteral("print output not found (gone.jpg)")), 1);
    // Only the MD5 digits differ from the earlier copy. Both have 32 digits, so the file keeps its
    // length and must still count as changed. The message total then goes from 1 to 2.
    write(QStringLiteral("other.xml"), summaryBytes(QStringLiteral("gone.jpg"), "0123456789abcdef0123456789abcdef"));
    passes(2);
    EXPECT_EQ(logged(QStringLiteral("print output not found (gone.jpg)")), 2);
}

TEST_F(PrintThreadTest, ARepeatedFailureIsLoggedOnceAndPrintsWhenItClears)
{
    write(QStringLiteral("print.jpg"), m_image);
    summary(QStringLiteral("held.xml"));
    // From here the recorder reports a problem for the printer, so no job gets as far as printing.
    m_problem = QStringLiteral("stopped");
    passes(4);
    EXPECT_EQ(logged(QStringLiteral("Error accessing printer: Photo (stopped)")), 1);
    m_problem.clear();
    // Nothing about the files has changed, so the remembered failure must not keep the job from
    // printing once the printer is ready.
    passes(3);
    EXPECT_EQ(m_printed, QStringList{QStringLiteral("Quillon Hub - held")});

    // An invalid filter fails every job without a message of its own.
    m_settings.Printer2Filter = QStringLiteral("(");
    m_state->SetSettings(m_settings);
    summary(QStringLiteral("filtered.xml"));
    passes(3);
    EXPECT_EQ(logged(QStringLiteral("Unknown error printing")), 1);
}

TEST_F(PrintThreadTest, AFileThatCannotBeMarkedIsNotPrintedAgain)
{
    write(QStringLiteral("print.jpg"), m_image);
    // UTF-16 can be read but is not written back (the status goes only into UTF-8 files).
    const QString utf8 = QString::fromUtf8(summaryBytes(QStringLiteral("print.jpg"),
                                                        QCryptographicHash::hash(m_image, QCryptographicHash::Md5).toHex()));
    // The byte order mark goes first, followed by two bytes for each UTF-16 unit of the text.
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(utf8.utf16()), 2 * utf8.size());
    const QString path = write(QStringLiteral("utf16.xml"), utf16);
    passes(4);
    // Four passes find the unmarked file, yet it prints once, so the thread itself has to remember
    // that it was done.
    EXPECT_EQ(m_printed.size(), 1);
    EXPECT_EQ(logged(QStringLiteral("Error adding print status to XML summary file ") + path), 1);

    // With the status switched off the scan finds the file again and it prints again, as it always did.
    m_settings.logPrintStatusInXmlSummaryFile = false;
    m_state->SetSettings(m_settings);
    summary(QStringLiteral("unmarked.xml"));
    passes(3);
    // One print for each of the three passes. Counting by title keeps the UTF-16 file, still in
    // the folder, out of the result.
    EXPECT_EQ(m_printed.count(QStringLiteral("Quillon Hub - unmarked")), 3);
}

TEST_F(PrintThreadTest, TheThreadEndsWhenTheRunFlagIsCleared)
{
    // A separate state is used because PrintThreadProc runs here on a real thread, without the
    // recorder or the fixture's settings.
    auto state = std::make_shared<HubState>();
    // Set before Start, because a thread that finds the flag cleared is meant to end.
    state->SetRunning(true);
    WorkerThreads workers(state);
    workers.Start(HubWorker::Print, PrintThreadProc);
    ASSERT_TRUE(state->IsAlive(HubWorker::Print));
    // The test never clears the flag itself, so Stop has to bring the thread to its end, and the
    // thread must no longer count as alive once it returns.
    EXPECT_TRUE(workers.Stop());
    EXPECT_FALSE(state->IsAlive(HubWorker::Print));
}
