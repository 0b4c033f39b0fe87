// The hub's print path against a real print server: a cupsd of the test's own (listening on a
// socket in a temporary folder, so nothing else can reach it) with queues for a 4x6 inch photo
// printer whose device is a file. What arrives there is checked with pdfinfo and pdftoppm.

#include "FreePort.h"
#include "core/HubController.h"
#include "core/HubSettings.h"
#include "core/HubState.h"
#include "eventinfo/EventInfoRegistry.h"
#include "platform/RegistryKey.h"
#include "printing/CupsPrinters.h"
#include "printing/PrintThread.h"
#include "printing/PrinterSlots.h"
#include "text/EventInfoValues.h"
#include "ui/printing/PrinterSetupDialog.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <csignal>
#include <memory>

namespace {

// Whatever the print server or Qt's printing may look up stays inside this test.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

// The upper limit for each polling wait, in milliseconds. qWaitFor returns as soon as its
// condition holds, so a passing test rarely comes near it.
constexpr int kWaitMs = 30000;

QString ppdFixture()
{
    return TestEnvironment::fixture(QStringLiteral("Harborline/printing/booth-4x6.ppd"));
}

// cupsd with its configuration, spool and logs in one folder; queues write to out/<queue>.pdf.
class CupsServer
{
public:
    // Builds the folder tree and both configuration files, points CUPS clients at the socket and
    // then starts cupsd and waits until it answers. On failure it returns false with the reason in
    // *why, and no server is left running.
    bool Start(QString* why)
    {
        m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quillon-cups-XXXXXX"));
        const QString root = m_folder->path();
        // Filters run as an unprivileged user when cupsd runs as root: they must reach the folder.
        QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        // The configuration below refers to these folders, and write() does not create parents, so
        // they must exist first. mkpath makes the intermediate levels.
        for (const char* sub : {"conf/ppd", "conf/ssl", "spool/tmp", "cache", "state", "log", "out"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        m_socket = root + QStringLiteral("/cups.sock");
        // Listen with a path opens a local socket and no network port. PageLogFormat puts the
        // fields between bars, and the tests depend on their order: the queue name comes first for
        // JobsOf, the job name is field 2 and the medium field 3, counted from 0.
        write(QStringLiteral("conf/cupsd.conf"),
              "Listen " + m_socket.toUtf8() + "\nLogLevel info\nBrowsing Off\nWebInterface No\n"
              "DefaultAuthType None\nPageLogFormat %p|%j|%{job-name}|%{media}|%P|%C\n"
              "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
              "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n");
        const QByteArray r = root.toUtf8();
        // Everything cupsd writes goes under the temporary folder, while the filters and data
        // files are those installed on the system. FileDevice must be on, because cupsd otherwise
        // refuses queues whose device is a file.
        write(QStringLiteral("conf/cups-files.conf"),
              "ServerRoot " + r + "/conf\nRequestRoot " + r + "/spool\nTempDir " + r + "/spool/tmp\nCacheDir " + r
                  + "/cache\nStateDir " + r + "/state\nErrorLog " + r + "/log/error_log\nAccessLog " + r
                  + "/log/access_log\nPageLog " + r + "/log/page_log\nServerBin /usr/lib/cups\n"
                  "DataDir /usr/share/cups\nFileDevice Yes\n");
        // libcups takes its server from this variable, so it must be set before the first CUPS
        // call, by the hub's code in this process or by a command line tool. Otherwise they would
        // talk to the system's own server.
        qputenv("CUPS_SERVER", m_socket.toUtf8());

        // Error output is merged in so that readAll() below can give cupsd's own words as the
        // reason for a failure.
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground, as a direct child. If it went into the background,
        // m_cupsd would report it as finished, and Stop() could not end it.
        m_cupsd.start(QStringLiteral("cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/conf/cupsd.conf"),
                                                QStringLiteral("-s"), root + QStringLiteral("/conf/cups-files.conf")});
        if (!m_cupsd.waitForStarted(5000)) {
            *why = QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
            return false;
        }
        // The wait ends on either of two events: lpstat reports a running scheduler, or cupsd has
        // exited. The second saves the full wait after a bad start, and it is why the state is
        // checked again below.
        const bool running = QTest::qWaitFor(
            [&] { return m_cupsd.state() != QProcess::Running || tool(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains("is running"); },
            kWaitMs);
        if (!running || m_cupsd.state() != QProcess::Running) {
            *why = QStringLiteral("cupsd did not come up: ") + QString::fromUtf8(m_cupsd.readAll());
            // After a timeout cupsd may still be running without answering, so it is stopped here.
            // Its output has already been read into the reason.
            Stop();
            return false;
        }
        return true;
    }

    // Asks cupsd to end and kills it if it has not done so after 10 seconds. Does nothing when the
    // process has ended or was never started.
    void Stop()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000)) {
                m_cupsd.kill();
                m_cupsd.waitForFinished();
            }
        }
    }

    // Returns what the program printed and drops its exit status. A command that fails shows up
    // later, when the test checks the text or the queue's state.
    QByteArray tool(const QString& program, const QStringList& arguments) const
    {
        QByteArray output;
        TestEnvironment::runProgram(program, arguments, &output);
        return output;
    }

    void AddQueue(const QString& name, const QStringList& options = {})
    {
        QStringList arguments{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                              QStringLiteral("file://") + OutputOf(name), QStringLiteral("-P"), ppdFixture()};
        tool(QStringLiteral("lpadmin"), arguments + options);
    }

    // There is one output path per queue, so a test waits for its job in the page log before it
    // looks at this file.
    QString OutputOf(const QString& queue) const { return m_folder->filePath(QStringLiteral("out/") + queue + QStringLiteral(".pdf")); }

    /** Lines of the page log for completed jobs: printer|job id|job name|media|total|pages. */
    QStringList PageLog() const
    {
        // A log that does not exist yet gives an empty list, so counting jobs before the first one
        // has printed yields 0.
        QFile file(m_folder->filePath(QStringLiteral("log/page_log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QStringList JobsOf(const QString& queue) const
    {
        QStringList jobs;
        for (const QString& line : PageLog()) {
            // The bar belongs to the comparison: without it, a queue whose name merely starts with
            // this one would be counted too.
            if (line.startsWith(queue + u'|'))
                jobs.append(line);
        }
        return jobs;
    }

    /** Waits until the queue has completed this many jobs in all. */
    bool WaitForJobs(const QString& queue, int count) const
    {
        // The log runs on through the whole suite, so count is a total since the server started.
        // Tests note the number beforehand and wait for that number plus the jobs they expect. The
        // condition is "at least", so extra jobs need a check of their own.
        return QTest::qWaitFor([&] { return JobsOf(queue).size() >= count; }, kWaitMs);
    }

private:
    void write(const QString& relative, const QByteArray& bytes)
    {
        QFile file(m_folder->filePath(relative));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_socket;
    // Declared after the folder so that it is destroyed before it: the process is gone by the time
    // its files are removed.
    QProcess m_cupsd;
};

// Shared by the whole suite. It stays null when cupsd could not be started, and SetUp then skips
// the test with the text in serverProblem.
CupsServer* server = nullptr;
QString serverProblem;

// A landscape picture in four colours, so turning and placing can be read off the page.
QImage quadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // The right and lower parts take the remainder, width - width / 2, so an odd size leaves no
    // unpainted row or column.
    painter.fillRect(0, 0, width / 2, height / 2, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    painter.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return image;
}

// The colour a page pixel shows, by its strongest channels.
char colourAt(const QImage& page, double x, double y)
{
    // x and y are fractions of the page from 0 to 1, where 1 is the last pixel. On a page 120
    // pixels wide, 0.25 gives int(0.25 * 119) = 29.
    const QColor c = page.pixelColor(int(x * (page.width() - 1)), int(y * (page.height() - 1)));
    // The limit of 160 leaves room for the colour shifts of JPEG compression and rendering. White
    // is tested first and yellow next, because both would otherwise be reported as red.
    const bool r = c.red() > 160, g = c.green() > 160, b = c.blue() > 160;
    if (r && g && b)
        return 'W';
    if (r && g)
        return 'Y';
    return r ? 'R' : g ? 'G' : b ? 'B' : 'K';
}

class PrintCupsTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        // The server is started once for the suite, not for each test. The queues, the page log
        // and the output files therefore carry over from one test to the next.
        server = new CupsServer;
        if (!server->Start(&serverProblem)) {
            delete server;
            server = nullptr;
            return;
        }
        server->AddQueue(QStringLiteral("Booth"));
        // A second queue with another default page, so that a job sent to the wrong printer can be
        // told apart.
        server->AddQueue(QStringLiteral("Office"), {QStringLiteral("-o"), QStringLiteral("PageSize=Letter")});
        // Makes Booth the server's default printer, which the hub falls back to when no slot is
        // stored.
        server->tool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("Booth")});
    }

    static void TearDownTestSuite()
    {
        if (server)
            server->Stop();
        delete server;
        server = nullptr;
    }

protected:
    void SetUp() override
    {
        if (!server)
            GTEST_SKIP() << "No print server for this test: " << serverProblem.toStdString();
        // Tests disable queues or make them reject jobs, and one ends with Booth still rejecting.
        // Both states are undone here, so the order of the tests does not matter.
        for (const QString& queue : {QStringLiteral("Booth"), QStringLiteral("Office")}) {
            server->tool(QStringLiteral("cupsenable"), {queue});
            server->tool(QStringLiteral("cupsaccept"), {queue});
        }
        // Printer slots and counters stored by an earlier test would otherwise still apply.
        for (const QString& path : {HubSettings::kRegistryKey, EventInfoRegistry::kKeyPath})
            QFile::remove(RegistryKey::filePathFor(path));
        // The starting point for the counter checks: 8 afterwards means that two prints were
        // counted, 10 that none was.
        setPrintCounter(10);
        m_state->SetRunning(true);
        m_settings.print = true;
        m_settings.printWaitForOutputFileTimeout = 0;
        m_settings.printFolder = m_folder.path();
        // With scanning off, a pass prints what was queued with QueuePrintJob. The test of the
        // stopped printer turns it on to have summaries found in the folder.
        m_settings.enableScanningForPrints = false;
        m_settings.resizeToFit = true;
    }

    static void setPrintCounter(int counter)
    {
        // The counter is held twice, in the registry and in the process-wide current values, and
        // both are set so that they agree. The current values are fetched, changed in this one
        // field and put back, so the others stay as they are.
        RegistryKey key(EventInfoRegistry::kKeyPath);
        key.setDword(QStringLiteral("PrintCounter"), quint32(counter));
        key.sync();
        EventInfoValues values = EventInfoValues::current();
        values.printCounter = counter;
        EventInfoValues::setCurrent(values);
    }

    static int printCounter()
    {
        const RegistryKey key(EventInfoRegistry::kKeyPath);
        return int(key.dwordValue(QStringLiteral("PrintCounter")).value_or(0));
    }

    // Slot n stored as the queue with its 4x6 page at 300 dpi.
    void storeSlot(int slot, const QString& queue)
    {
        PrinterSetup setup;
        setup.printerName = queue;
        setup.pageLayout = QPageLayout(QPageSize(QSizeF(4, 6), QPageSize::Inch, QStringLiteral("4x6in")),
                                       QPageLayout::Portrait, QMarginsF());
        // Saving takes two steps: the setup first becomes the current one, then the current one is
        // saved under the slot's number.
        m_slots.SetPrinterSettings(setup);
        m_slots.SavePrinterSettings(slot);
    }

    // A summary file and its print image in the print folder; returns the summary's path.
    QString addSummary(const QString& name, const QImage& image, const QByteArray& extra = {}, int prints = 1)
    {
        const QString imageName = name + QStringLiteral(".jpg");
        const QString imagePath = m_folder.filePath(imageName);
        // The image must be on disk before the summary is written, because the summary carries the
        // MD5 of the file's bytes. JPEG encoding changes the data, so a hash of the pixels would
        // not do.
        image.save(imagePath, "JPEG", 100);
        QFile imageFile(imagePath);
        imageFile.open(QIODevice::ReadOnly);
        const QByteArray md5 = QCryptographicHash::hash(imageFile.readAll(), QCryptographicHash::Md5).toHex();
        const QString path = m_folder.filePath(name + QStringLiteral(".xml"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // extra is inserted as raw XML between the number of prints and the photos, for example a
        // printerId element. The date is today's. The file is closed when the function returns, so
        // the summary is complete for the next pass.
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quillon_systems_photobooth name=\"iPad\" id=\"1\" app=\"a\">\n"
                   "<photo_information><date>" + QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toUtf8()
                   + "</date><prints>" + QByteArray::number(prints) + "</prints>" + extra + "<photos><output md5=\"" + md5
                   + "\">" + imageName.toUtf8() + "</output></photos></photo_information>\n</quillon_systems_photobooth>\n");
        return path;
    }

    void runPass()
    {
        // The settings are handed over before each pass, so a change to m_settings made by a test
        // takes effect with its next call. RunPass is called directly on the test's own thread, so
        // its log lines and counters can be checked as soon as it returns.
        m_state->SetSettings(m_settings);
        m_thread.RunPass(*m_state);
    }

    QByteArray pdfInfo(const QString& queue) const
    {
        return server->tool(QStringLiteral("pdfinfo"), {server->OutputOf(queue)});
    }

    // The first page that arrived at the queue, rendered at 30 pixels per inch.
    QImage raster(const QString& queue) const
    {
        // -singlefile leaves the page number out of the name, so the result is exactly raster.ppm.
        // At 30 pixels per inch a 4 x 6 inch page gives 120 x 180 pixels.
        const QString prefix = m_folder.filePath(QStringLiteral("raster"));
        server->tool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-f"),
                                                  QStringLiteral("1"), QStringLiteral("-singlefile"), server->OutputOf(queue), prefix});
        return QImage(prefix + QStringLiteral(".ppm"));
    }

    bool logHas(const QString& text)
    {
        // Lines taken from the state are collected in m_log, so a later question still finds those
        // that an earlier one took out. logCount adds to the same list.
        m_log += m_state->TakeLogLines();
        return std::any_of(m_log.begin(), m_log.end(), [&](const QString& line) { return line.contains(text); });
    }

    static bool logHasIn(const QStringList& log, const QString& text)
    {
        return std::any_of(log.begin(), log.end(), [&](const QString& line) { return line.contains(text); });
    }

    int logCount(const QString& text)
    {
        m_log += m_state->TakeLogLines();
        return int(std::count_if(m_log.begin(), m_log.end(), [&](const QString& line) { return line.contains(text); }));
    }

    QByteArray fileText(const QString& path) const
    {
        // A file that cannot be opened reads as empty, which lets a test poll for text in a file
        // that does not exist yet.
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir m_folder;
    std::shared_ptr<HubState> m_state = std::make_shared<HubState>();
    HubSettings m_settings;
    // m_thread is built from m_slots, so the slots must be declared first. Members are constructed
    // in the order of their declaration.
    PrinterSlots m_slots{HubSettings::kRegistryKey, &CupsPrinters::DefaultSetup};
    PrintThread m_thread{m_slots, PrintServer::Cups()};
    QStringList m_log;
};

} // namespace

TEST_F(PrintCupsTest, PrintsTheFittedPictureOnA4x6PageAndMarksTheSummary)
{
    storeSlot(1, QStringLiteral("Booth"));
    // The page log also holds jobs of earlier tests, so the new job is recognised by the increase.
    const int before = int(server->JobsOf(QStringLiteral("Booth")).size());
    const QString summary = addSummary(QStringLiteral("session_0001"), quadrants(800, 600), {}, 2);
    m_state->QueuePrintJob(summary);
    runPass();

    ASSERT_TRUE(server->WaitForJobs(QStringLiteral("Booth"), before + 1));
    const QStringList job = server->JobsOf(QStringLiteral("Booth")).last().split(u'|');
    EXPECT_EQ(job.value(2).toStdString(), "Quillon Hub - session_0001");
    // The standard media name of a 4 x 6 inch page, which shows that the page size reached the
    // server with the job.
    EXPECT_EQ(job.value(3).toStdString(), "na_index-4x6_4x6in");
    const QByteArray info = pdfInfo(QStringLiteral("Booth"));
    // PDF points are 1/72 inch, so 4 x 6 inches are 288 x 432. The two copies arrive as two pages
    // of a single document, which is why the wait above is for one job.
    EXPECT_TRUE(info.contains("Page size:       288 x 432 pts")) << info.constData();
    EXPECT_TRUE(info.contains("Pages:           2")) << "two copies: " << info.constData();

    // Turned clockwise (red top-left goes top-right) and fitted to the width: 1200 x 1600 at (0, 100),
    // so a sixth of an inch stays white above and below.
    const QImage page = raster(QStringLiteral("Booth"));
    // The 800 x 600 picture becomes 600 x 800 when turned and doubles to 1200 x 1600 on a page of
    // 1200 x 1800. The 100 pixels left at each end are 10 of the 180 rows here, so the samples at
    // 0.02 (row 3) and 0.98 (row 175) must be white.
    ASSERT_EQ(page.size(), QSize(120, 180));
    EXPECT_EQ(colourAt(page, 0.5, 0.02), 'W');
    EXPECT_EQ(colourAt(page, 0.5, 0.98), 'W');
    EXPECT_EQ(colourAt(page, 0.25, 0.25), 'B');
    EXPECT_EQ(colourAt(page, 0.75, 0.25), 'R');
    EXPECT_EQ(colourAt(page, 0.75, 0.75), 'G');
    EXPECT_EQ(colourAt(page, 0.25, 0.75), 'Y');
    EXPECT_EQ(colourAt(page, 0.01, 0.3), 'B') << "the picture reaches the left edge";
    EXPECT_EQ(colourAt(page, 0.99, 0.7), 'G') << "and the right edge";

    EXPECT_TRUE(logHas(QStringLiteral("Printing (2 copies): ") + summary + QStringLiteral(", print image: ")
                       + m_folder.filePath(QStringLiteral("session_0001.jpg"))));
    // The status is written directly behind the image's name, inside the same output element.
    EXPECT_TRUE(fileText(summary).contains(">session_0001.jpg<status date=\""));
    // Two copies take the counter from 10 down to 8.
    EXPECT_EQ(printCounter(), 8);
    EXPECT_EQ(m_state->Counters().prints, 2);
}

TEST_F(PrintCupsTest, DoubleStripsAsSeparateDocuments)
{
    storeSlot(1, QStringLiteral("Booth"));
    m_settings.printCopiesAsSeparateDocs = true;
    // With separate documents each sheet is a job of its own, so the log grows by two and not by
    // one.
    const int before = int(server->JobsOf(QStringLiteral("Booth")).size());
    // A 6 by 2 strip, three prints asked: two double strips, each its own document.
    m_state->QueuePrintJob(addSummary(QStringLiteral("strip"), quadrants(1800, 600),
                                      "<printAsDoubleStrip> true </printAsDoubleStrip>", 3));
    runPass();

    ASSERT_TRUE(server->WaitForJobs(QStringLiteral("Booth"), before + 2));
    EXPECT_TRUE(pdfInfo(QStringLiteral("Booth")).contains("Pages:           1"));
    // Sheets are counted and not strips: three strips at two to a sheet round up to two sheets, so
    // 10 becomes 8.
    EXPECT_EQ(printCounter(), 8);
    // Upright strips side by side: each half shows the turned strip (blue, red from the top).
    const QImage page = raster(QStringLiteral("Booth"));
    // 0.1 and 0.4 lie in the left strip, 0.6 and 0.9 in the right one. Each strip is 600 x 1800
    // after turning, so two of them fill the 1200 x 1800 page, and both halves must show the same
    // colours in the same places.
    for (const double x : {0.1, 0.6}) {
        EXPECT_EQ(colourAt(page, x, 0.1), 'B') << x;
        EXPECT_EQ(colourAt(page, x + 0.3, 0.1), 'R') << x;
        EXPECT_EQ(colourAt(page, x + 0.3, 0.9), 'G') << x;
    }
}

TEST_F(PrintCupsTest, AStoppedPrinterFailsOnceAndPrintsOnceAfterItIsEnabled)
{
    storeSlot(1, QStringLiteral("Booth"));
    // This summary is not queued by hand. The scan has to find it again on each pass, which is
    // what makes a retry possible.
    m_settings.enableScanningForPrints = true;
    const int before = int(server->JobsOf(QStringLiteral("Booth")).size());
    const QString summary = addSummary(QStringLiteral("held"), quadrants(600, 900));
    server->tool(QStringLiteral("cupsdisable"), {QStringLiteral("Booth")});
    // Three passes meet the stopped printer, but the error may be logged just once. The summary
    // stays unmarked and the counter untouched, so the job is still due.
    for (int pass = 0; pass < 3; ++pass)
        runPass();
    EXPECT_EQ(logCount(QStringLiteral("Error accessing printer: Booth (stopped)")), 1);
    EXPECT_FALSE(fileText(summary).contains("printed"));
    EXPECT_EQ(printCounter(), 10);

    server->tool(QStringLiteral("cupsenable"), {QStringLiteral("Booth")});
    // The first pass after enabling prints the job and marks the summary as printed. The further
    // passes show that the mark keeps it from printing again.
    for (int pass = 0; pass < 3; ++pass)
        runPass();
    ASSERT_TRUE(server->WaitForJobs(QStringLiteral("Booth"), before + 1));
    // WaitForJobs is content with more jobs than asked for, so the exact number is checked
    // separately.
    EXPECT_EQ(server->JobsOf(QStringLiteral("Booth")).size(), before + 1) << "printed exactly once";
    EXPECT_TRUE(fileText(summary).contains(">printed</status>"));
    EXPECT_EQ(printCounter(), 9);

    // A queue that rejects jobs is not sent one either.
    const QString next = addSummary(QStringLiteral("rejected"), quadrants(600, 900));
    // Rejecting is a state apart from being stopped: the queue is enabled but takes no new jobs,
    // and the message names that reason.
    server->tool(QStringLiteral("cupsreject"), {QStringLiteral("Booth")});
    runPass();
    EXPECT_EQ(logCount(QStringLiteral("Error accessing printer: Booth (not accepting jobs)")), 1);
    EXPECT_FALSE(fileText(next).contains("printed"));
}

TEST_F(PrintCupsTest, APrinterThatIsGoneFailsTheJobAndNothingPrintsElsewhere)
{
    // No queue of this name was ever added to the server.
    storeSlot(1, QStringLiteral("Gone"));
    // The whole page log is counted and not one queue's jobs, so that a fallback to the default
    // printer or to any other would be noticed.
    const int before = int(server->PageLog().size());
    const QString summary = addSummary(QStringLiteral("lost"), quadrants(600, 900));
    m_state->QueuePrintJob(summary);
    runPass();
    EXPECT_EQ(logCount(QStringLiteral("Error accessing printer: Gone (not found)")), 1);
    EXPECT_EQ(server->PageLog().size(), before);
    EXPECT_FALSE(fileText(summary).contains("printed"));
    EXPECT_EQ(printCounter(), 10);
}

TEST_F(PrintCupsTest, FiltersRouteJobsAndUnsetSlotsUseTheDefaultPrinter)
{
    // No slot stored: the system's default printer (Booth) with its default page.
    const int booth = int(server->JobsOf(QStringLiteral("Booth")).size());
    m_state->QueuePrintJob(addSummary(QStringLiteral("no_slots"), quadrants(600, 900)));
    runPass();
    ASSERT_TRUE(server->WaitForJobs(QStringLiteral("Booth"), booth + 1));
    EXPECT_TRUE(pdfInfo(QStringLiteral("Booth")).contains("Page size:       288 x 432 pts"));

    // Slot 2 is the office printer for ids that begin with "office"; slot 3 is unset, so its jobs print on slot 1.
    storeSlot(1, QStringLiteral("Booth"));
    storeSlot(2, QStringLiteral("Office"));
    // The job below carries OFFICE-2, so the filter has to match without regard to case and does
    // not need to cover the whole id.
    m_settings.Printer2Filter = QStringLiteral("office");
    m_settings.Printer3Filter = QStringLiteral("^kiosk[0-9]+$");
    const int office = int(server->JobsOf(QStringLiteral("Office")).size());
    m_state->QueuePrintJob(addSummary(QStringLiteral("to_office"), quadrants(600, 900), "<printerId>OFFICE-2</printerId>"));
    runPass();
    // kiosk7 matches the third filter, but slot 3 has no printer stored, so the job must come out
    // on Booth from slot 1.
    m_state->QueuePrintJob(addSummary(QStringLiteral("to_kiosk"), quadrants(600, 900), "<printerId>kiosk7</printerId>"));
    runPass();
    ASSERT_TRUE(server->WaitForJobs(QStringLiteral("Office"), office + 1));
    // Booth has printed two jobs since the count was taken: the one without slots and the one for
    // the kiosk. The office job must not appear among them.
    ASSERT_TRUE(server->WaitForJobs(QStringLiteral("Booth"), booth + 2));
    EXPECT_TRUE(server->JobsOf(QStringLiteral("Office")).last().contains(QStringLiteral("to_office")));
    EXPECT_TRUE(server->JobsOf(QStringLiteral("Booth")).last().contains(QStringLiteral("to_kiosk")));
}

TEST_F(PrintCupsTest, PrinterSetupGoesThroughQtsDialogsAndShowsEachSlot)
{
    // Read from the queue itself, with no slot involved. At 300 dpi, 4 x 6 inches are 1200 x 1800
    // pixels.
    const std::optional<PrinterSetup> queue = CupsPrinters::QueueDefaults(QStringLiteral("Booth"));
    ASSERT_TRUE(queue);
    EXPECT_EQ(queue->resolution, 300);
    EXPECT_EQ(queue->PhysicalSize(), QSize(1200, 1800));

    // Slot 1 set up through Qt's print and page setup dialogs on the queue, both closed with OK.
    int accepted = 0;
    // The click below does not return until both of Qt's dialogs are closed. A repeating timer
    // runs inside their event loops and accepts whichever is open. The setup dialog itself is not
    // shown as a modal dialog, so the timer leaves it alone.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            modal->accept();
            ++accepted;
        }
    });
    closer.start(20);
    CPrinterSetupDialog dialog(m_slots, QString(), QString());
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1091")), Qt::LeftButton);
    closer.stop();
    // Exactly two: the print dialog and the page setup dialog.
    EXPECT_EQ(accepted, 2);
    const std::optional<PrinterSetup> stored = m_slots.StoredSetup(1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->printerName.toStdString(), "Booth");
    EXPECT_EQ(stored->resolution, 300);
    EXPECT_EQ(stored->PhysicalSize(), QSize(1200, 1800));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("1094"))->text().toStdString(),
              "Default printer: Booth\nPage size in inches: 4\" x 6\", size in pixels: 1200 x 1800");
    EXPECT_EQ(dialog.slotText(2).toStdString(), "Printer 2: Booth\nPage size in inches: 4\" x 6\", size in pixels: 1200 x 1800")
        << "an unset slot shows the printer it falls back to";

    PrinterSetup gone = *stored;
    gone.printerName = QStringLiteral("Gone");
    m_slots.SetPrinterSettings(gone);
    m_slots.SavePrinterSettings(3);
    // Slot 3 was changed directly in m_slots and not through the dialog, so its texts have to be
    // brought up to date first.
    dialog.Refresh();
    EXPECT_EQ(dialog.slotText(3).toStdString(), "Printer 3: Gone") << "a printer that cannot be reached shows its name";
}

TEST_F(PrintCupsTest, ATabletsUploadPrintsAsANewUserSeesIt)
{
    // Slot 1 is the photo printer and printing is on; the hub runs as the program runs it.
    storeSlot(1, QStringLiteral("Booth"));
    // The controller built below reads its own stored settings, so m_settings of the fixture plays
    // no part here. They must be written and synced before it is constructed.
    HubSettings settings;
    settings.print = true;
    settings.resizeToFit = true;
    settings.syncPort = freeTcpPort();
    {
        RegistryKey key(HubSettings::kRegistryKey);
        settings.write(key);
        key.sync();
    }
    HubController hub;
    QStringList log;
    // Connected before start() so that reports from the very beginning are collected. The log is
    // searched at the end of the test.
    QObject::connect(&hub, &HubController::reported, [&](const HubReport& report) { log += report.logLines; });
    hub.start();
    const int before = int(server->JobsOf(QStringLiteral("Booth")).size());

    // The tablet sends the summary first and the photo after it, as the booth app may.
    QImage photo = quadrants(600, 900);
    QByteArray jpegBytes;
    {
        // The photo is encoded once, in memory, because the MD5 in the summary must belong to the
        // very bytes that are uploaded later.
        QBuffer buffer(&jpegBytes);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "JPEG", 95);
    }
    const QByteArray md5 = QCryptographicHash::hash(jpegBytes, QCryptographicHash::Md5).toHex();
    const QByteArray summaryXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<quillon_systems_photobooth name=\"Booth iPad\" id=\"ID-1\" app=\"booth\">\n"
                                  "  <photo_information>\n    <date>" + QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toUtf8()
        + "</date>\n    <prints>1</prints>\n    <photos>\n      <output md5=\"" + md5
        + "\">guest_0001.jpg</output>\n    </photos>\n  </photo_information>\n</quillon_systems_photobooth>\n";
    // Sends one file to the hub the way a tablet does, through a Python script that reads its
    // instructions from a JSON plan. The content travels as Base64, since JSON cannot hold raw
    // bytes. json::array keeps "cases" a list even with a single entry. The script must exit with
    // 0, and its output must contain the reply "OK" in hex, 4f4b.
    const auto upload = [&](const char* path, const QByteArray& bytes) {
        const nlohmann::json plan{{"port", settings.syncPort},
                                  {"cases", nlohmann::json::array({{{"name", "Booth iPad"}, {"id", "ID-1"}, {"path", path},
                                                                   {"content_b64", bytes.toBase64().toStdString()}}})}};
        const QString planPath = m_folder.filePath(QStringLiteral("plan.json"));
        QFile file(planPath);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(plan.dump()));
        file.close();
        QByteArray output;
        EXPECT_EQ(TestEnvironment::runProgram(QStringLiteral("python3"),
                                              {TestEnvironment::fixture(QStringLiteral("Harborline/link/tablet.py")), planPath},
                                              &output),
                  0)
            << output.constData();
        EXPECT_TRUE(output.contains(QByteArray("OK").toHex())) << output.constData();
    };
    // When the summary arrives, the photo it names is not there yet. The hub must hold the job
    // until the matching file has come in, and then print it without being asked again.
    upload("session_0001.xml", summaryXml);
    upload("guest_0001.jpg", jpegBytes);

    // One page comes out with the photo fitted, the summary gets its status, the counter goes down.
    ASSERT_TRUE(server->WaitForJobs(QStringLiteral("Booth"), before + 1));
    // This photo is upright already, so it is not turned: red stays at the top left and yellow at
    // the bottom right.
    const QImage page = raster(QStringLiteral("Booth"));
    EXPECT_EQ(colourAt(page, 0.25, 0.25), 'R');
    EXPECT_EQ(colourAt(page, 0.75, 0.75), 'Y');
    EXPECT_EQ(colourAt(page, 0.99, 0.99), 'Y') << "600 x 900 fits 4 x 6 exactly";
    // Uploads are filed in a folder named after the tablet, here "Booth iPad", below the test's
    // own home folder.
    const QString stored = TestEnvironment::home() + QStringLiteral("/Documents/Quillon Ruvaz for iPad/downloads/Booth iPad/session_0001.xml");
    // The page log can show the job before the hub has marked the summary, lowered the counter and
    // reported its log line, so these three are polled and not checked at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fileText(stored).contains("guest_0001.jpg<status date=\""); }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return printCounter() == 9; }, kWaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return logHasIn(log, QStringLiteral("Printing (1 copies): ") + stored); }, kWaitMs));
    // The hub is stopped before the last count, which then shows that the two uploads led to one
    // print and not to one each.
    hub.stop();
    EXPECT_EQ(server->JobsOf(QStringLiteral("Booth")).size(), before + 1);
}
