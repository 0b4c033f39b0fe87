// The report dialogs as the operator uses them: Run, the progress text, Stop, Cancel during a run,
// copying the result, the folder browser, and the Tools menu commands of the hub's window.

#include "ui/reports/ReportDialog.h"

#include "../fixtures/Harborline/reports/BoothFiles.h"
#include "HubWindow.h"
#include "Printers.h"
#include "TestEnvironment.h"
#include "platform/RegistryKey.h"
#include "reports/SharingLogsReport.h"
#include "ui/UserPrompts.h"
#include "ui/reports/SharingLogsDialog.h"
#include "ui/reports/StatsDialog.h"
#include "ui/reports/SurveyDialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <condition_variable>
#include <mutex>

namespace {

// The hub's window binds its ports and broadcasts; keep both inside this test.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

using namespace BoothFiles;

// Children are found by object name, and the names here are the control numbers written as text.
// The result is null when the dialog has no child of that type under that name, so a caller that
// is unsure has to test for it.
template<typename Widget>
Widget* control(QWidget& dialog, const char* id)
{
    return dialog.findChild<Widget*>(QString::fromLatin1(id));
}

void click(QWidget& dialog, const char* id)
{
    QTest::mouseClick(control<QPushButton>(dialog, id), Qt::LeftButton);
}

QString results(QWidget& dialog)
{
    return control<QPlainTextEdit>(dialog, "1039")->toPlainText();
}

// Holds the worker in its first file until the test lets it go.
struct Gate
{
    // Guards the two flags below, which the worker thread and the test's thread share.
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool open = false;

    // Runs on the worker thread. The gate stays open once released, so the first file blocks here
    // and later files pass straight through.
    void pass()
    {
        std::unique_lock lock(mutex);
        reached = true;
        changed.notify_all();
        // The wait gives up the mutex while it sleeps, which lets wasReached() and release() take
        // it. The predicate covers spurious wake-ups and a release() that came before the wait
        // began.
        changed.wait(lock, [this] { return open; });
    }
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    // Returns at once rather than waiting, so that QTest::qWaitFor can poll it and keep the
    // dialog's events flowing between polls.
    bool wasReached()
    {
        std::lock_guard lock(mutex);
        return reached;
    }
};

class GatedReport : public SharingLogsReport
{
public:
    GatedReport(ReportProgress& progress, Gate& gate)
        : SharingLogsReport(progress), m_gate(gate) {}
    void ReadFile(const QString& path, const QByteArray& bytes) override
    {
        // The file is read before the worker is held, so once the gate reports being reached
        // exactly one file has been counted.
        SharingLogsReport::ReadFile(path, bytes);
        m_gate.pass();
    }

private:
    // Held by reference and used from the worker thread, so the gate must outlive the dialog. The
    // tests declare the gate first, which makes it the last to be destroyed.
    Gate& m_gate;
};

class GatedDialog : public CReportDialog
{
public:
    GatedDialog(const QString& base, Gate& gate)
        : CReportDialog(QStringLiteral("138"), QStringLiteral("Sharing Logs"), base, true, nullptr), m_gate(gate) {}

protected:
    std::unique_ptr<XmlReport> makeReport(ReportProgress& progress, const QString&) override
    {
        return std::make_unique<GatedReport>(progress, m_gate);
    }

private:
    Gate& m_gate;
};

class ReportDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_base.isValid());
        // Gives three photo sessions at 14:00:00, 14:01:00 and 14:02:00 on one day, so one day and
        // one hour hold all three. The copy test relies on both counts.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(write(m_base.filePath(QStringLiteral("p%1.xml").arg(i)),
                              session(QStringLiteral("photo_information"), QStringLiteral("2024/05/04"),
                                      QStringLiteral("14:0%1:00").arg(i))));
        // The prompt state is static and shared between tests, so an earlier test's message must
        // not be left for the copy test, which expects none at first.
        UserPrompts::reset();
    }

    QTemporaryDir m_base;
};

} // namespace

TEST_F(ReportDialogTest, StopEndsTheRunWithWhatWasReadAndTheProgressShowsMeanwhile)
{
    Gate gate;
    GatedDialog dialog(m_base.path(), gate);
    dialog.show();
    click(dialog, "1040");
    auto* run = control<QPushButton>(dialog, "1040");
    EXPECT_EQ(run->text(), QStringLiteral("Stop"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.wasReached(); }));
    // The progress text can reach the dialog later than the worker reaches the gate, so it needs a
    // wait of its own. The worker is held after one of three files, which keeps the count at 1.
    ASSERT_TRUE(QTest::qWaitFor([&] { return results(dialog).startsWith(QStringLiteral("Scanning XML files: 1\n")); }));
    EXPECT_EQ(results(dialog), QStringLiteral("Scanning XML files: 1\nGIFs: 0, photos: 1, videos: 0, emails: 0, texts: 0"));

    // The same button now acts as Stop. The worker is still held, so the request cannot complete
    // yet and the button stays disabled until the run has ended.
    click(dialog, "1040");
    EXPECT_FALSE(run->isEnabled());
    gate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isRunning(); }));
    // A stopped run puts "Aborted" where the totals would be and still goes on to the email
    // listing.
    EXPECT_TRUE(results(dialog).startsWith(QStringLiteral("Aborted\n\nEmail Summary\n"))) << results(dialog).toStdString();
    EXPECT_EQ(run->text(), QStringLiteral("Run"));
    EXPECT_TRUE(run->isEnabled());
}

TEST_F(ReportDialogTest, CancelDuringARunClosesOnlyOnceTheWorkerHasFinished)
{
    Gate gate;
    GatedDialog dialog(m_base.path(), gate);
    dialog.show();
    click(dialog, "1040");
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.wasReached(); }));
    click(dialog, "2");
    EXPECT_FALSE(control<QPushButton>(dialog, "2")->isEnabled());
    // The worker is still inside the gate, so a dialog that closed at once would already be hidden
    // here.
    EXPECT_TRUE(dialog.isVisible());
    gate.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ReportDialogTest, ClosingTheDialogWhileItsWorkerRunsWaitsForIt)
{
    Gate gate;
    auto* dialog = new GatedDialog(m_base.path(), gate);
    dialog->show();
    click(*dialog, "1040");
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.wasReached(); }));
    // Deleting the dialog blocks this thread until the worker ends, so the gate has to be opened
    // from another thread or both would wait for ever. Release may come before or after the delete
    // starts, because the gate remembers that it is open.
    std::thread opener([&gate] { gate.release(); });
    delete dialog; // stops the run and joins the worker
    // The gate is a local captured by reference, so the thread must be done with it before the
    // test returns.
    opener.join();
    QCoreApplication::sendPostedEvents(); // a result posted to the dialog after it was gone is dropped
}

TEST_F(ReportDialogTest, CopyPutsTheResultOnTheClipboardWithWindowsLineEnds)
{
    CStatsDialog dialog(m_base.path());
    dialog.show();
    click(dialog, "1048"); // nothing to copy yet
    EXPECT_EQ(UserPrompts::lastMessage(), QString());

    bool finished = false;
    QObject::connect(&dialog, &CReportDialog::runFinished, [&finished] { finished = true; });
    click(dialog, "1040");
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }));
    EXPECT_TRUE(results(dialog).contains(QStringLiteral("Busiest day\t2024/05/04\t3\n")));
    EXPECT_TRUE(results(dialog).contains(QStringLiteral("Busiest hour\t2024/05/04\t14:00\t3\n")));

    // The answer must be set before the click, because the click itself brings up the message.
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(dialog, "1048");
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Hub\nResults copied to clipboard"));
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("Total sessions\t3\r\nPhoto sessions\t3\r\n"))) << copied.toStdString();
    // Matches a line feed that follows something other than a carriage return, so one bare line
    // end anywhere between lines fails the test.
    EXPECT_FALSE(copied.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    EXPECT_FALSE(copied.endsWith(u'\n'));
}

TEST_F(ReportDialogTest, ToolsMenuOpensEachReportOnItsFolderAndKeepsTheFolderChosen)
{
    ASSERT_TRUE(kPrivateNetwork);
    // Must come before the hub is built, so that it does not start with folders stored by an
    // earlier run.
    QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
    HubWindow hub;
    hub.window.show();
    const QString chosen = m_base.path();

    struct Case
    {
        const char* command;
        const char* caption;
        // A pointer to member lets the loop read the same setting before and after each dialog.
        QString HubSettings::*folder;
    };
    const Case cases[] = {
        {"32780", "Sharing Logs", &HubSettings::sharingDir},
        {"32783", "Survey Results", &HubSettings::surveyDir},
        {"32782", "Statistics", &HubSettings::statsDir},
    };
    for (const Case& c : cases) {
        const QString before = hub.controller.settings().*c.folder;
        bool seen = false;
        // Triggering the command blocks in the modal dialog, so the steps are queued first and run
        // inside the dialog's own event loop. A failed ASSERT in here leaves only the lambda,
        // which is why the flag is checked afterwards.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CReportDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(control<QLineEdit>(*dialog, "1070")->text(), before);
            // Dialogs without this check box give null here and skip the step.
            if (auto* qr = control<QCheckBox>(*dialog, "1042"))
                qr->setChecked(true);
            UserPrompts::setNextFileName(chosen);
            click(*dialog, "1037");
            EXPECT_EQ(control<QLineEdit>(*dialog, "1070")->text(), chosen);
            // The dialog is left through Cancel, yet the folder is expected to be kept: choosing
            // it is enough to store it.
            click(*dialog, "2");
        });
        hub.window.findChild<QAction*>(QString::fromUtf8(c.command))->trigger();
        ASSERT_TRUE(seen) << c.command;
        EXPECT_EQ(hub.controller.settings().*c.folder, chosen) << c.command;
    }
    EXPECT_TRUE(hub.controller.settings().surveyIncludeQRStrings);
    // Reads the stored values back through a key of its own, which shows that they were written
    // out and not just held in the hub's memory.
    RegistryKey key(HubSettings::kRegistryKey);
    EXPECT_EQ(key.stringValue(QStringLiteral("statsDir")), chosen);
    EXPECT_EQ(key.dwordValue(QStringLiteral("surveyIncludeQRStrings")), 1u);
}
