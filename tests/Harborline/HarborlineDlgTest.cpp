/*
 * Drives the hub's main window as a user would, by clicking and reading widgets, and checks what
 * it leaves in the registry file and the status log. Each test starts with the stored settings
 * removed, writes the values it needs, and then opens the window, which reads them. Closing
 * destroys the window, and only after that are saved settings and log files compared. Much of the
 * display is refreshed some time after the window is shown, so those checks poll with qWaitFor.
 */
#include "HubWindow.h"
#include "Printers.h"
#include "TestEnvironment.h"
#include "core/HubSettings.h"
#include "core/HubVersionText.h"
#include "platform/RegistryKey.h"
#include "text/ServiceHosts.h"
#include "ui/UserPrompts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// The hub binds its ports and broadcasts its discovery datagram; keep both inside this test.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

class HarborlineDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
        UserPrompts::reset();
    }

    // Settings must be written before this call. A failed ASSERT here leaves just this function,
    // not the test that called it.
    void open()
    {
        m_hub = std::make_unique<HubWindow>();
        m_dialog = &m_hub->window;
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog));
    }

    // Widgets are found by object name, and those names are numbers written as text. A wrong id or
    // widget type records a failure and returns null, so the result can be dereferenced only when
    // the control exists.
    template<typename Widget>
    Widget* control(const char* id)
    {
        auto* widget = m_dialog->findChild<Widget*>(QString::fromLatin1(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }

    // The key lives just for this call, so the edits are finished before the caller opens a
    // window.
    static void writeSettings(const std::function<void(RegistryKey&)>& edit)
    {
        RegistryKey key(HubSettings::kRegistryKey);
        edit(key);
    }

    // The dialog pointer refers into the hub object, so it is cleared before that object is
    // destroyed.
    void close()
    {
        m_dialog = nullptr;
        m_hub.reset();
    }

    std::unique_ptr<HubWindow> m_hub;
    CHarborlineDlg* m_dialog = nullptr;
};

} // namespace

TEST_F(HarborlineDlgTest, OpensWithTheStartUpLineAndSavesEverySettingOnClose)
{
    open();
    // The title is completed after the window appears, hence the wait. A brace left in it would
    // mean a placeholder that was not filled in.
    const QString title = QStringLiteral("Quillon Hub v") + HubVersionText() + QStringLiteral(", Server name: ");
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dialog->windowTitle().startsWith(title); }));
    EXPECT_FALSE(m_dialog->windowTitle().contains(u'{')) << m_dialog->windowTitle().toStdString();
    auto* log = control<QListWidget>("1003");
    EXPECT_TRUE(QTest::qWaitFor([&] { return log->count() == 1; }));
    EXPECT_TRUE(log->item(0)->text().endsWith(QStringLiteral(": Quillon Hub v") + HubVersionText()
                                              + QStringLiteral(" started")));
    EXPECT_EQ(log->currentRow(), 0);
    EXPECT_EQ(control<QLabel>("1004")->text(), QStringLiteral("Log: Printing disabled"));
    EXPECT_EQ(control<QLabel>("1002")->text(), QStringLiteral("Connected devices:"));
    auto* devices = control<QTreeWidget>("1000");
    EXPECT_EQ(devices->columnCount(), 7);
    EXPECT_EQ(devices->headerItem()->text(1), QStringLiteral("IP Addr"));
    EXPECT_EQ(devices->columnWidth(5), 300);
    EXPECT_TRUE(control<QCheckBox>("1001")->isChecked());
    EXPECT_TRUE(m_dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // From here on the test changes a column width and the check box, to see both stored at
    // closing and restored by the second window.
    devices->setColumnWidth(2, 222);
    QTest::mouseClick(control<QCheckBox>("1001"), Qt::LeftButton);
    EXPECT_FALSE(m_dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The geometry has to be copied now, because the window is destroyed before the second one is
    // compared with it.
    const QRect placement = m_dialog->geometry();
    QTest::mouseClick(control<QPushButton>("2"), Qt::LeftButton);
    EXPECT_FALSE(m_dialog->isVisible());
    close();

    const RegistryKey key(HubSettings::kRegistryKey);
    EXPECT_EQ(key.dwordValue(QStringLiteral("stayOnTop")), 0u);
    EXPECT_EQ(key.dwordValue(QStringLiteral("Col2Width")), 222u);
    EXPECT_EQ(key.dwordValue(QStringLiteral("txPort")), 5500u);
    EXPECT_TRUE(key.dwordValue(QStringLiteral("WindowBottom")));
    // The whole set of settings is written, not just the changed ones. A setting added or removed
    // changes this number, here and in the program test.
    EXPECT_EQ(key.valueNames().size(), 60);

    open();
    EXPECT_EQ(m_dialog->geometry(), placement);
    EXPECT_FALSE(control<QCheckBox>("1001")->isChecked());
    EXPECT_EQ(control<QTreeWidget>("1000")->columnWidth(2), 222);
}

TEST_F(HarborlineDlgTest, StartStopButtonPausesAndResumesSending)
{
    // Sending runs from the start in this test because both email values are set. The host mapping
    // is checked through ServiceHosts, which shows that opening the window passes the setting on.
    writeSettings([](RegistryKey& key) {
        key.setDword(QStringLiteral("sendEmails"), 1);
        key.setDword(QStringLiteral("sendEmailsAndTextsAtStartup"), 1);
        key.setString(QStringLiteral("serverName"), QStringLiteral("Booth 7"));
        key.setDword(QStringLiteral("map2QuillonRavaz"), 1);
    });
    open();
    EXPECT_TRUE(ServiceHosts::current().mapToAlternateViewer);
    // The caption names what the next press will do, so "Stop emails" means that sending is
    // running.
    auto* button = control<QPushButton>("1030");
    auto* status = control<QLabel>("1031");
    EXPECT_EQ(button->text(), QStringLiteral("Stop emails"));
    EXPECT_EQ(status->text(), QStringLiteral("Scanning for emails to send..."));
    EXPECT_TRUE(m_hub->state()->SendingEnabled());

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), QStringLiteral("Start emails"));
    EXPECT_EQ(status->text(), QStringLiteral("Sending of emails paused"));
    EXPECT_FALSE(m_hub->state()->SendingEnabled());

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), QStringLiteral("Stop emails"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_dialog->windowTitle().endsWith(QStringLiteral(": Booth 7")); }));
}

TEST_F(HarborlineDlgTest, StatusLogGetsEveryLineWithCrLf)
{
    const QString logPath = QDir::homePath() + QStringLiteral("/status.log");
    // With the sync service disabled the device list is hidden and its label says so, while the
    // log goes on working.
    writeSettings([&](RegistryKey& key) {
        key.setDword(QStringLiteral("logStatusMsgs"), 1);
        key.setString(QStringLiteral("statusLogPath"), logPath);
        key.setDword(QStringLiteral("enableSyncService"), 0);
    });
    open();
    EXPECT_FALSE(control<QTreeWidget>("1000")->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return control<QLabel>("1002")->text() == QStringLiteral("Connected devices (service disabled)");
    }));

    // The line break inside the name must be dropped, otherwise one message would take two lines
    // in the file: "iPad\r\n1" is written as "iPad1".
    m_hub->state()->AddLogLine(QStringLiteral("tablet \"iPad\r\n1\" connected"));
    // Two entries, the start line and this one, show that the window has already collected the
    // first message.
    EXPECT_TRUE(QTest::qWaitFor([&] { return control<QListWidget>("1003")->count() == 2; }));
    // Logged after the last tick: still written when the window closes.
    m_hub->state()->AddLogLine(QStringLiteral("last line"));
    close();

    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Three lines ending in CR LF split into four pieces at the LF: each of the first three keeps
    // its CR and the last is empty.
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(" started\r"));
    EXPECT_TRUE(lines[1].endsWith(": tablet \"iPad1\" connected\r"));
    EXPECT_TRUE(lines[2].endsWith(": last line\r"));
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_EQ(RegistryKey(HubSettings::kRegistryKey).stringValue(QStringLiteral("statusLogPath")), logPath);
}

TEST_F(HarborlineDlgTest, HelpAndAboutCommands)
{
    open();
    // Recording is switched on before the click so that the help address is noted in a list the
    // test can count.
    UserPrompts::setRecordUrls(true);
    QTest::mouseClick(control<QPushButton>("1035"), Qt::LeftButton);
    EXPECT_EQ(UserPrompts::openedUrls().size(), 1);

    QString aboutTitle;
    QString aboutText;
    // The About box is modal, so trigger() below does not return until the box is closed. This
    // callback is queued beforehand, runs inside the box's own loop, copies the texts while the
    // widgets exist and presses the button that ends it.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        aboutTitle = about->windowTitle();
        aboutText = about->findChild<QLabel*>(QStringLiteral("1032"))->text();
        QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    auto* aboutAction = m_dialog->findChild<QAction*>(QStringLiteral("32777"));
    ASSERT_NE(aboutAction, nullptr);
    EXPECT_EQ(aboutAction->text(), QStringLiteral("&About Quillon Hub..."));
    aboutAction->trigger();
    EXPECT_EQ(aboutTitle, QStringLiteral("About Quillon Hub"));
    EXPECT_TRUE(aboutText.startsWith(QStringLiteral("Quillon Hub, Version ") + HubVersionText()
                                     + QStringLiteral("\nBuild date: ")));
}

TEST_F(HarborlineDlgTest, LayoutFollowsTheWindowSizeAndTheLabelTheCounters)
{
    open();
    m_dialog->resize(800, 600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dialog->size() == QSize(800, 600); }));
    auto* help = control<QPushButton>("1035");
    // Inside this test the name close means the button and hides the fixture's close() method.
    auto* close = control<QPushButton>("2");
    QWidget* client = help->parentWidget();
    // The left edge of the device list serves as the margin for all the sums below.
    const int m = control<QTreeWidget>("1000")->x();
    // QRect::right() is the last pixel inside, so one is added to get the edge: a widget at x 10
    // with width 20 has right() 29 and ends at 30.
    EXPECT_EQ(help->geometry().right() + 1, client->width() - m);
    EXPECT_EQ(help->geometry().bottom() + 1, client->height() - m);
    EXPECT_EQ(close->geometry().right() + 1, help->x() - m);
    const QRect log = control<QListWidget>("1003")->geometry();
    // Two margins are taken off, one below the button row and one between the row and the log.
    EXPECT_EQ(log.bottom() + 1, client->height() - 2 * m - close->height());
    EXPECT_EQ(log.right() + 1, client->width() - m);
    EXPECT_EQ(control<QLabel>("1029")->geometry().right() + 1, close->x() - 2 * m);

    // The window must refuse this size and stay at least three buttons wide and twelve buttons
    // high.
    m_dialog->resize(10, 10);
    EXPECT_GE(m_dialog->width(), 3 * close->width());
    EXPECT_GE(m_dialog->height(), 12 * close->height());

    // The three numbers are prints, emails and texts, in that order. Counters at zero are left out
    // of the label, as the first test shows with "Log: Printing disabled".
    m_hub->state()->AddToCounters({1, 2, 3});
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return control<QLabel>("1004")->text() == QStringLiteral("Log: 1 prints, Printing disabled, 2 emails, 3 texts");
    }));
}

TEST_F(HarborlineDlgTest, StoredPlacementIsUsedWhileItLiesOnAScreen)
{
    // Registry numbers are unsigned 32-bit values, so the signed coordinates are cast before they
    // are stored.
    const auto storePlacement = [](int left, int top, int right, int bottom) {
        writeSettings([&](RegistryKey& key) {
            key.setDword(QStringLiteral("WindowLeft"), static_cast<quint32>(left));
            key.setDword(QStringLiteral("WindowTop"), static_cast<quint32>(top));
            key.setDword(QStringLiteral("WindowRight"), static_cast<quint32>(right));
            key.setDword(QStringLiteral("WindowBottom"), static_cast<quint32>(bottom));
        });
    };
    // Right and bottom are stored as outer edges, so 530 - 30 gives a width of 500 and 440 - 40 a
    // height of 400.
    storePlacement(30, 40, 530, 440);
    open();
    EXPECT_EQ(m_dialog->geometry(), QRect(30, 40, 500, 400));
    // Closing saves this window's own placement, so it has to happen before the next one is
    // stored.
    close();

    // This rectangle lies far off any usual screen. Its size of 600 by 450 is kept, but the window
    // must be moved to a smaller x.
    storePlacement(20000, 20000, 20600, 20450);
    open();
    EXPECT_EQ(m_dialog->size(), QSize(600, 450));
    EXPECT_LT(m_dialog->x(), 20000);
}

TEST_F(HarborlineDlgTest, DefaultStatusLogGoesToTodaysFileBelowTheDocuments)
{
    writeSettings([](RegistryKey& key) { key.setDword(QStringLiteral("logStatusMsgs"), 1); });
    open();
    close();

    const QDir folder(QDir::homePath() + QStringLiteral("/Documents/Quillon Ruvaz for iPad"));
    const QStringList logs = folder.entryList({QStringLiteral("status_log_*.log")}, QDir::Files);
    // The check is fatal because the entry is indexed below.
    ASSERT_EQ(logs.size(), 1);
    // Days of the log begin at 08:00.
    const QString day = QDateTime::currentDateTime().addSecs(-8 * 3600).toString(QStringLiteral("yyyy-MM-dd"));
    // At 07:30 the name carries the previous day's date, since eight hours earlier it was 23:30.
    EXPECT_EQ(logs[0], QStringLiteral("status_log_") + day + QStringLiteral(".log"));
    QFile file(folder.filePath(logs[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().endsWith(" started\r\n"));
    // The setting is saved with its placeholders, not as the expanded path, so a later day still
    // gets a file of its own.
    EXPECT_EQ(RegistryKey(HubSettings::kRegistryKey).stringValue(QStringLiteral("statusLogPath")),
              QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\status_log_{dateLess8h}.log"));
}

// Qt hides a widget when its window flags change, and hiding a dialog ends exec(). The window
// therefore has to switch the flag without leaving its loop, which a window merely shown by open()
// could not prove.
TEST_F(HarborlineDlgTest, StayOnTopOnlyTogglesTheFlagWhileTheWindowRuns)
{
    m_hub = std::make_unique<HubWindow>();
    m_dialog = &m_hub->window;
    std::vector<bool> onTop;
    // Set just before the Close button is pressed, so it tells a regular end from a loop that
    // stopped early, as exec() could return Rejected for both.
    bool closed = false;
    // Each step runs from the dialog's own loop; a window that ended early runs none of the later ones.
    QTimer::singleShot(0, m_dialog, [&] {
        QTest::mouseClick(control<QCheckBox>("1001"), Qt::LeftButton);
        onTop.push_back(m_dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QTimer::singleShot(0, m_dialog, [&] {
            QTest::mouseClick(control<QCheckBox>("1001"), Qt::LeftButton);
            onTop.push_back(m_dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QTimer::singleShot(0, m_dialog, [&] {
                onTop.push_back(m_dialog->isVisible());
                closed = true;
                QTest::mouseClick(control<QPushButton>("2"), Qt::LeftButton);
            });
        });
    });
    EXPECT_EQ(m_dialog->exec(), QDialog::Rejected);
    EXPECT_TRUE(closed) << "the window ended before its Close button was pressed";
    // The box starts checked, so the first click clears the flag and the second sets it again. The
    // last value says that the window is still visible after both.
    EXPECT_EQ(onTop, std::vector<bool>({false, true, true}));
    EXPECT_TRUE(m_hub->controller.settings().stayOnTop);
    close();
}
