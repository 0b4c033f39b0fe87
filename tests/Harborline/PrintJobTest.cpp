// One print job's checks, its wait for the print image and what it sends. The print server is
// a recorder here; the real one is in PrintCupsTest.

#include "core/HubSettings.h"
#include "core/HubState.h"
#include "eventinfo/EventInfoRegistry.h"
#include "platform/RegistryKey.h"
#include "printing/PrintJob.h"
#include "printing/PrinterFilters.h"
#include "printing/PrinterSlots.h"
#include "text/EventInfoValues.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <thread>

namespace {

// Gives lower-case hex. printable() turns it into upper case, so both spellings are covered.
QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// Returns the encoded bytes instead of writing a file, so that a test can store them and take
// their checksum from the same data. A new QImage has undefined pixels until it is filled.
QByteArray jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The default printer of the fixture: a 4 by 6 inch portrait page without margins. Its name,
// Photo, shows up in the expected error texts.
PrinterSetup photoPrinter()
{
    PrinterSetup setup;
    setup.printerName = QStringLiteral("Photo");
    setup.pageLayout = QPageLayout(QPageSize(QSizeF(4, 6), QPageSize::Inch, QStringLiteral("4x6in")),
                                   QPageLayout::Portrait, QMarginsF());
    setup.resolution = 50;
    return setup;
}

// One call to the server's submit function, which is one document. Its copies are those of that
// document, not of the whole job.
struct Submitted
{
    QString printer;
    QString title;
    int copies = 0;
};

// Drives PrintJob with real files, real settings and a recording server. A test writes a summary
// with summary() or printable(), adjusts m_settings, m_default, m_problem or m_refuseAfter, then
// calls run() and looks at the outcome, m_submitted and printCounter().
class PrintJobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry keys are backed by files that outlive a test, so they are removed first;
        // otherwise a counter or printer setting from an earlier test would leak in.
        for (const QString& key : {HubSettings::kRegistryKey, EventInfoRegistry::kKeyPath})
            QFile::remove(RegistryKey::filePathFor(key));
        m_state->SetRunning(true);
        // With no waiting time a missing or wrong image is reported at once. The tests of the wait
        // set their own value.
        m_settings.printWaitForOutputFileTimeout = 0;
        setPrintCounter(10);
    }

    // The counter lives in two places, the registry and the current EventInfoValues, and both have
    // to agree before a job starts. The values are copied, changed and set again so that the other
    // fields keep what they had.
    static void setPrintCounter(int counter)
    {
        RegistryKey key(EventInfoRegistry::kKeyPath);
        key.setDword(QStringLiteral("PrintCounter"), quint32(counter));
        // printCounter() opens a key of its own, so the value has to be written out here.
        key.sync();
        EventInfoValues values = EventInfoValues::current();
        values.printCounter = counter;
        EventInfoValues::setCurrent(values);
    }

    // Reads the registry side only. A missing value gives -1, which no test expects, so it cannot
    // pass for a used-up counter of 0.
    static int printCounter()
    {
        return int(RegistryKey(EventInfoRegistry::kKeyPath).dwordValue(QStringLiteral("PrintCounter")).value_or(-1));
    }

    // Creates folders as needed and replaces earlier content. The path it returns can go straight
    // to run().
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // Every call overwrites the same session.xml, so a path from an earlier call then leads to the
    // new content. Run a job before preparing the next one.
    QString summary(const QByteArray& session)
    {
        return write(QStringLiteral("session.xml"),
                     "<quillon_systems_photobooth><photo_information>" + session + "</photo_information></quillon_systems_photobooth>");
    }

    // A summary asking for copies of a print image that is there with its checksum.
    QString printable(const QByteArray& more = {}, const QByteArray& prints = "1")
    {
        const QByteArray image = jpeg(40, 60);
        write(QStringLiteral("print.jpg"), image);
        // The checksum is in upper case while md5() yields lower case; the job prints only if the
        // comparison ignores case.
        return summary("<prints>" + prints + "</prints>" + more + "<photos><output md5=\"" + md5(image).toUpper()
                       + "\">print.jpg</output></photos>");
    }

    PrintOutcome run(const QString& path)
    {
        // The filters are updated from the settings before each job, so a test can change a filter
        // between two runs and needs no other call.
        m_filters.Update(m_settings.Printer2Filter, m_settings.Printer3Filter);
        PrintJob job(path, *m_state, m_settings, m_filters, m_slots, server());
        return job.Run();
    }

    // The first function reports a printer's problem, with empty text meaning none. The second
    // stands for sending one document and either records it or refuses it with an error text.
    PrintServer server()
    {
        return {[this](const PrinterSetup&) { return m_problem; },
                [this](const PrinterSetup& setup, const QString& pdf, const QString& title, int copies, QString* error) {
                    // The limit is compared with the documents recorded so far, not with those of
                    // the current job. With 2, the first two calls succeed and the third fails; a
                    // negative value never refuses.
                    if (m_refuseAfter >= 0 && int(m_submitted.size()) >= m_refuseAfter) {
                        *error = QStringLiteral("server error");
                        return false;
                    }
                    // The PDF has to be there while it is being submitted; nothing is expected of
                    // it afterwards.
                    EXPECT_TRUE(QFile::exists(pdf));
                    m_submitted.push_back({setup.printerName, title, copies});
                    return true;
                }};
    }

    QTemporaryDir m_folder;
    std::shared_ptr<HubState> m_state = std::make_shared<HubState>();
    HubSettings m_settings;
    PrinterFilters m_filters;
    std::optional<PrinterSetup> m_default = photoPrinter();
    // The lambda reads m_default at the time of the call, so a test can take the default printer
    // away or bring it back after construction. Standing after m_default, this member is also
    // initialised after it.
    PrinterSlots m_slots{HubSettings::kRegistryKey, [this] { return m_default; }};
    QString m_problem;
    int m_refuseAfter = -1;
    std::vector<Submitted> m_submitted;
};

} // namespace

// Each case gets past the checks before its own and fails at exactly one, which also fixes the
// order of the checks. No failure may reach the server or touch the counter.
TEST_F(PrintJobTest, EachCheckFailsTheJobWithItsText)
{
    const QByteArray image = jpeg(10, 10);
    write(QStringLiteral("print.jpg"), image);
    write(QStringLiteral("garbage.jpg"), "not a picture");
    // The path cases use the right checksum, so a refusal cannot come from the content.
    const QByteArray good = md5(image);
    struct Case {
        const char* name;
        QByteArray session; // empty: the file does not exist
        QString message;    // %1: the summary's path
        // ImageMissing covers an image that is absent, has the wrong checksum or lies at a path
        // that is not allowed. An image with the right checksum that cannot be decoded is a plain
        // failure.
        PrintOutcome::Kind kind = PrintOutcome::Kind::Failed;
    };
    // Text that is no number and negative numbers both count as 0 copies, and the message says 0.
    // In the absolute path case, both arguments are filled in by one arg call: %2 becomes the
    // image path and %1 is replaced by itself, so it is still there for the summary's path in the
    // loop.
    const Case cases[] = {
        {"no prints", "<photos/>", QStringLiteral("Print thread: <prints> tag not found, ignoring: %1")},
        {"zero copies", "<prints>0</prints>", QStringLiteral("Print thread: number of copies is 0, ignoring: %1")},
        {"copies not a number", "<prints>two</prints>", QStringLiteral("Print thread: number of copies is 0, ignoring: %1")},
        {"negative copies", "<prints>-3</prints>", QStringLiteral("Print thread: number of copies is 0, ignoring: %1")},
        {"no photos", "<prints>1</prints>", QStringLiteral("Print thread: <photos> tag not found, ignoring: %1")},
        {"no output", "<prints>1</prints><photos/>", QStringLiteral("Print thread: <output> tag not found, ignoring: %1")},
        {"no checksum", "<prints>1</prints><photos><output>print.jpg</output></photos>",
         QStringLiteral("Print thread: MD5 checksum missing in <output> tag, ignoring: %1")},
        {"image missing", "<prints>1</prints><photos><output md5=\"" + good + "\">missing.jpg</output></photos>",
         QStringLiteral("Print thread: print output not found (missing.jpg) in %1"), PrintOutcome::Kind::ImageMissing},
        {"wrong checksum", "<prints>1</prints><photos><output md5=\"00112233445566778899aabbccddeeff\">print.jpg</output></photos>",
         QStringLiteral("Print thread: print output chksum error (print.jpg) in %1"), PrintOutcome::Kind::ImageMissing},
        {"image above the folder", "<prints>1</prints><photos><output md5=\"" + good + "\">../print.jpg</output></photos>",
         QStringLiteral("Print thread: print output not found (../print.jpg) in %1"), PrintOutcome::Kind::ImageMissing},
        {"absolute image path",
         "<prints>1</prints><photos><output md5=\"" + good + "\">" + m_folder.filePath(QStringLiteral("print.jpg")).toUtf8()
             + "</output></photos>",
         QStringLiteral("Print thread: print output not found (%2) in %1").arg(u"%1", m_folder.filePath(QStringLiteral("print.jpg"))),
         PrintOutcome::Kind::ImageMissing},
        {"not a picture",
         "<prints>1</prints><photos><output md5=\"" + md5("not a picture") + "\">garbage.jpg</output></photos>",
         QStringLiteral("Print thread: error loading print image (garbage.jpg) in %1")},
    };
    for (const Case& c : cases) {
        // Names the case in failure output, since all cases share the same lines.
        SCOPED_TRACE(c.name);
        const QString path = summary(c.session);
        const PrintOutcome outcome = run(path);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.message.toStdString(), c.message.arg(path).toStdString());
    }

    const QString missing = m_folder.filePath(QStringLiteral("none.xml"));
    EXPECT_EQ(run(missing).message.toStdString(), "Print thread: file not found: " + missing.toStdString());
    // The elements are never closed, so the document fails as XML before any tag is looked for.
    const QString broken = write(QStringLiteral("broken.xml"), "<quillon_systems_photobooth><photo_information>");
    EXPECT_EQ(run(broken).message.toStdString(), "Print thread: invalid XML file: " + broken.toStdString());
    // This message shows the root tag found instead of the summary's path.
    EXPECT_EQ(run(write(QStringLiteral("other.xml"), "<quillon_ravaz/>")).message.toStdString(),
              "Print thread: <quillon_systems_photobooth> tag not found\nRoot tag: quillon_ravaz");
    const QString gif = write(QStringLiteral("gif.xml"), "<quillon_systems_photobooth><gif_information/></quillon_systems_photobooth>");
    EXPECT_EQ(run(gif).message.toStdString(), "Print thread: <photo_information> tag not found, ignoring: " + gif.toStdString());

    EXPECT_TRUE(m_submitted.empty());
    EXPECT_EQ(printCounter(), 10);
}

TEST_F(PrintJobTest, OnlyRegularFilesBelowTheFolderAreImages)
{
    // A FIFO is refused without blocking the thread; a link out of the folder is refused even with the
    // right checksum; a link that stays inside is followed.
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_folder.filePath(QStringLiteral("pipe.jpg"))).constData(), 0600), 0);
    const QTemporaryDir outside;
    const QByteArray image = jpeg(20, 30);
    // The target has the right content and checksum; only its place outside the folder speaks
    // against it.
    QFile target(outside.filePath(QStringLiteral("secret.jpg")));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(image);
    target.close();
    ASSERT_TRUE(QFile::link(target.fileName(), m_folder.filePath(QStringLiteral("out.jpg"))));
    write(QStringLiteral("photos/inside.jpg"), image);
    ASSERT_TRUE(QFile::link(m_folder.filePath(QStringLiteral("photos/inside.jpg")), m_folder.filePath(QStringLiteral("in.jpg"))));

    // Both get the same text as an image that does not exist, so the log does not tell these cases
    // apart.
    for (const char* name : {"pipe.jpg", "out.jpg"}) {
        const QString path = summary("<prints>1</prints><photos><output md5=\"" + md5(image) + "\">" + name + "</output></photos>");
        EXPECT_EQ(run(path).message.toStdString(),
                  std::string("Print thread: print output not found (") + name + ") in " + path.toStdString());
    }
    const QString inside = summary("<prints>1</prints><photos><output md5=\"" + md5(image) + "\">in.jpg</output></photos>");
    EXPECT_EQ(run(inside).kind, PrintOutcome::Kind::Printed);
    const QString backslashes = summary("<prints>1</prints><photos><output md5=\"" + md5(image) + "\">photos\\inside.jpg</output></photos>");
    EXPECT_EQ(run(backslashes).kind, PrintOutcome::Kind::Printed) << "backslashes separate folders too";
}

TEST_F(PrintJobTest, PrinterChoiceFailures)
{
    // The same summary serves all runs of this test, because the first three stop before anything
    // is sent.
    const QString path = printable("<printerId>booth-1</printerId>");
    // Without a default printer there is no setup to fall back on, and the message names no
    // printer.
    m_default.reset();
    EXPECT_EQ(run(path).message.toStdString(), "Error getting printer info");

    m_default = photoPrinter();
    m_problem = QStringLiteral("stopped");
    EXPECT_EQ(run(path).message.toStdString(), "Error accessing printer: Photo (stopped)");

    // An invalid expression that is needed fails the job without a message.
    m_problem.clear();
    // A lone opening parenthesis is not a valid regular expression.
    m_settings.Printer2Filter = QStringLiteral("(");
    const PrintOutcome invalid = run(path);
    EXPECT_EQ(invalid.kind, PrintOutcome::Kind::Failed);
    EXPECT_TRUE(invalid.message.isEmpty());
    m_settings.Printer2Filter = QStringLiteral("BOOTH");
    EXPECT_EQ(run(path).kind, PrintOutcome::Kind::Printed) << "the prefix test comes first";
    // The title ends in the summary's file name without its extension, here session.xml.
    EXPECT_TRUE(m_submitted.back().title == QStringLiteral("Quillon Hub - session"));
}

// The counter falls by the copies printed, however many documents carry them: three copies lower
// it by 3 as one document and as three. With double strips two copies share a sheet, so the number
// is halved before it is sent and counted.
TEST_F(PrintJobTest, CopiesStripsAndTheCounter)
{
    struct Case {
        const char* name;
        QByteArray prints;
        bool doubleStrip;
        bool separate;
        std::vector<int> documents; // copies of each document sent
        int counter;                // after the job, from 2000
    };
    // 3 strips need 2 sheets, leaving 2000 - 2 = 1998. Counts are capped at 999 before halving:
    // 999 strips become 500 sheets and leave 1500, where halving first would still have given 999.
    // The last number does not fit in 32 bits and must still be read as large, not as 0.
    const Case cases[] = {
        {"one document", "3", false, false, {3}, 1997},
        {"three documents", "3", false, true, {1, 1, 1}, 1997},
        {"strip halves rounding up", "3", true, false, {2}, 1998},
        {"one strip", "1", true, false, {1}, 1999},
        {"a tablet's huge number is capped", "2147483647", false, false, {999}, 1001},
        {"capped, then halved", "99999999999", true, false, {500}, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case lowers the counter, so it is set back before the next one.
        setPrintCounter(2000);
        m_submitted.clear();
        m_settings.printCopiesAsSeparateDocs = c.separate;
        m_settings.logPrintStatusInXmlSummaryFile = false;
        const QByteArray strip = c.doubleStrip ? "<printAsDoubleStrip>true</printAsDoubleStrip>" : "";
        EXPECT_EQ(run(printable(strip, c.prints)).kind, PrintOutcome::Kind::Printed);
        std::vector<int> documents;
        for (const Submitted& s : m_submitted)
            documents.push_back(s.copies);
        EXPECT_EQ(documents, c.documents);
        EXPECT_EQ(printCounter(), c.counter);
    }
}

TEST_F(PrintJobTest, OnlyWhatTheServerTookIsCountedAndMarked)
{
    // The server refuses the very first document, so the job has nothing to count or mark.
    m_refuseAfter = 0;
    const QString refused = printable({}, "2");
    const PrintOutcome outcome = run(refused);
    EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Failed);
    EXPECT_EQ(outcome.message.toStdString(), "Print thread: error printing " + refused.toStdString() + " on Photo: server error");
    EXPECT_EQ(printCounter(), 10);
    QFile file(refused);
    file.open(QIODevice::ReadOnly);
    EXPECT_FALSE(file.readAll().contains("status"));
    // The next printable() rewrites this same file, and opening it again later starts reading from
    // the beginning.
    file.close();

    // Two of three documents taken: those two count, the file is marked, the rest is logged.
    m_refuseAfter = 2;
    m_settings.printCopiesAsSeparateDocs = true;
    const QString partly = printable({}, "3");
    // A job with at least one accepted document counts as printed, so its error cannot travel in
    // the outcome and goes to the hub's log instead.
    EXPECT_EQ(run(partly).kind, PrintOutcome::Kind::Printed);
    // 10 minus the two accepted copies; the refused third is not counted.
    EXPECT_EQ(printCounter(), 8);
    // This object was made for the refused summary, but both summaries have the same path, so it
    // now reads the partly printed one.
    file.open(QIODevice::ReadOnly);
    EXPECT_TRUE(file.readAll().contains(">printed</status>"));
    const QStringList log = m_state->TakeLogLines();
    EXPECT_TRUE(log.last().endsWith(QStringLiteral("server error (2 of 3 copies sent)"))) << log.last().toStdString();
}

// The quota is checked before a job and only for being used up. A job that starts with one print
// left runs in full, and the next one is refused.
TEST_F(PrintJobTest, TheQuotaStopsJobsOnlyOnceItIsUsed)
{
    m_settings.suppressPrintingWhenQuotaUsed = true;
    m_settings.logPrintStatusInXmlSummaryFile = false;
    setPrintCounter(1);
    EXPECT_EQ(run(printable({}, "5")).kind, PrintOutcome::Kind::Printed);
    EXPECT_EQ(m_submitted.back().copies, 5) << "the copies are not compared with the counter";
    // 1 - 5 would be negative; the counter stops at 0.
    EXPECT_EQ(printCounter(), 0);
    EventInfoValues values = EventInfoValues::current();
    // The current values have to follow the registry, so both are checked.
    EXPECT_EQ(values.printCounter, 0);
    const QString path = printable();
    EXPECT_EQ(run(path).message.toStdString(), "Print thread: print quota used, ignoring: " + path.toStdString());
}

TEST_F(PrintJobTest, TheWaitEndsWhenTheImageArrivesOrTheHubCloses)
{
    // The image is wrong at first and right a moment later; the job sees it on one of its polls.
    m_settings.printWaitForOutputFileTimeout = 30;
    const QByteArray image = jpeg(30, 40);
    write(QStringLiteral("late.jpg"), "partial");
    const QString path = summary("<prints>1</prints><photos><output md5=\"" + md5(image) + "\">late.jpg</output></photos>");
    PrintOutcome outcome;
    // The job may start before or after the file is replaced, and may even read it half written.
    // The checksum rejects anything but the full image, so the result is the same in each case.
    std::thread job([&] { outcome = run(path); });
    write(QStringLiteral("late.jpg"), image);
    // The outcome is written by the other thread, so it may be read only after the join.
    job.join();
    EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Printed);

    // An image that never comes: closing the hub ends the wait at once, whatever the timeout.
    m_settings.printWaitForOutputFileTimeout = 1000000;
    const QString never = summary("<prints>1</prints><photos><output md5=\"" + md5(image) + "\">never.jpg</output></photos>");
    std::thread waiting([&] { outcome = run(never); });
    // This can come before the job has begun to wait, so the job has to notice a hub that is
    // already closed as well as one that closes during the wait.
    m_state->SetRunning(false);
    waiting.join();
    // Stopped is separate from ImageMissing and carries no message: closing the hub says nothing
    // about whether the image would have come.
    EXPECT_EQ(outcome.kind, PrintOutcome::Kind::Stopped);
    EXPECT_TRUE(outcome.message.isEmpty());
}
