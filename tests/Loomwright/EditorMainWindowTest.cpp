/*
 * Runs the editor's main window as a user would, against real files, stored values and sockets,
 * and checks what its widgets show and what it leaves behind. Registry values and events files
 * must be in place before a window is constructed, since construction already loads them and may
 * start the sync server. Answers to prompts and modal dialogs are likewise queued before the call
 * that raises them. Closing the window writes its values back, so tests compare the stored copy
 * after close() with the one in Values(). The fixture wipes this shared state before a test
 * starts.
 */
#include "ui/main/LoomwrightDlg.h"

#include "FreePort.h"
#include "Printers.h"
#include "TestEnvironment.h"
#include "crypto/StoredSecretCipher.h"
#include "model/ProgramVersion.h"
#include "net/NetworkText.h"
#include "platform/RegistryKey.h"
#include "sync/SyncStatusText.h"
#include "ui/AboutDlg.h"
#include "ui/UserPrompts.h"
#include "ui/qr/QRCodeDlg.h"
#include "ui/qr/QRSecureCodeDlg.h"
#include "ui/sync/LocalSyncDialog.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

// The window's server listens on every interface: this test keeps it inside a network of its own.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

// The folder where the window looks for events.xml when no usable path is stored. It has no
// trailing slash, while the window's own root folder has one, so comparisons add it.
QString eventsFolder()
{
    return TestEnvironment::home() + QStringLiteral("/Documents/Quillon Ruvaz for iPad/events");
}

// QFile does not create folders, so the parent path is made first. A failed ASSERT here leaves
// this helper but not the calling test, which then carries on without the file. The bytes reach
// the disk when the QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The arguments are pasted in unescaped, so they must not contain XML markup characters. The
// folder is relative to the events root: "b" becomes b/event_info.xml. The id is the same in all
// entries, so tests cannot tell events apart by it.
QByteArray entry(const char* title, const char* folder, const char* description = "")
{
    return QByteArray("<event id=\"x\"><title>") + title + "</title><description>" + description
        + "</description><eventMarlinGalleryId/><event_info>" + folder + "/event_info.xml</event_info></event>";
}

// An empty entries array still gives a well-formed file with no events in it, which is enough for
// tests that need something to open or to serve.
void writeEventsFile(const QString& folder, const QByteArray& entries)
{
    writeFile(folder + QStringLiteral("/events.xml"),
              "<?xml version=\"1.0\"?><quillon_ravaz version=\"1.5\"><events>" + entries + "</events></quillon_ravaz>");
}

// Object names are the numeric ids, and the widget type is part of the lookup: "1008" finds a
// QPushButton or a QAction depending on the template argument. A miss is reported with its id, but
// the null pointer is still returned because ASSERT cannot be used in a function that returns a
// value.
template<typename Widget>
Widget* control(QWidget& parent, const char* id)
{
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// Must be called right before the call that opens the dialog. That call blocks in its own event
// loop, where the zero timer fires and finds the dialog as the active modal widget. If events were
// processed earlier, the timer would fire with no dialog there and the assertion would fail. The
// answer has to close the dialog, or the blocked call does not return.
template<typename Dialog, typename Answer>
void whenModal(Answer answer)
{
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

// Opens the key afresh on each call, so the result comes from what was stored and not from the
// Values() of a live window.
std::optional<QString> storedString(const char* name)
{
    return RegistryKey(EditorRegistryValues::kRegistryKey).stringValue(QString::fromLatin1(name));
}

// Gives each test a first-start situation: no stored values, no events folder and no prompt left
// over from the test before.
class EditorMainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Checked first because a fatal failure in SetUp keeps the test body from running, so no
        // server starts outside the private network.
        ASSERT_TRUE(kPrivateNetwork);
        UserPrompts::reset();
        // The key is backed by a file, so removing that file drops all stored values at once,
        // including those the previous test's window wrote on closing.
        QFile::remove(RegistryKey::filePathFor(EditorRegistryValues::kRegistryKey));
        QDir(eventsFolder()).removeRecursively();
        QDir(TestEnvironment::home() + QStringLiteral("/other")).removeRecursively();
    }

    // Prepares stored values for a window that is constructed afterwards. The sync makes them
    // visible to the separate RegistryKey the window opens; a window that already exists would not
    // be affected by this.
    static void store(const std::function<void(RegistryKey&)>& edit)
    {
        RegistryKey key(EditorRegistryValues::kRegistryKey);
        edit(key);
        ASSERT_TRUE(key.sync());
    }
};

TEST_F(EditorMainWindowTest, WithoutStoredValuesOrEventsNothingIsOpen)
{
    CLoomwrightDlg window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillon Ruvaz Event Editor"));
    // These buttons depend on an open file, a selection or unsaved changes, and a first start has
    // none of them. Local sync, "1020", needs none of these and stays enabled.
    for (const char* id : {"1008", "1007", "1005", "1073"})
        EXPECT_FALSE(control<QPushButton>(window, id)->isEnabled()) << id;
    EXPECT_TRUE(control<QPushButton>(window, "1020")->isEnabled());
    EXPECT_FALSE(control<QAction>(window, "1008")->isEnabled());
    EXPECT_FALSE(control<QLabel>(window, "1207")->isVisible());
    EXPECT_EQ(control<QListWidget>(window, "1001")->count(), 0);
    // No port is stored at this point, so 8080 is the default, and it is written out as an
    // ordinary value when the window closes.
    EXPECT_EQ(window.Values().SyncPort, 8080);
    EXPECT_FALSE(window.SyncServer().State()->LoopAlive());

    // Esc does not close the window; the close box asks nothing of an unchanged list and stores every value.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(UserPrompts::lastMessage().isEmpty());
    EXPECT_EQ(RegistryKey(EditorRegistryValues::kRegistryKey).dwordValue(QStringLiteral("SyncPort")), 8080u);
    // The command was not set by the test: defaults are stored on closing as well as changed
    // values.
    EXPECT_EQ(storedString("SecureQRcodeC1"), QStringLiteral("switchToStillsAndStart"));
}

TEST_F(EditorMainWindowTest, TheEventsFileOfTheEventsFolderIsOpenedAndListedSorted)
{
    // Both event folders must exist, because loading an event whose folder is missing raises an
    // error prompt.
    QDir().mkpath(eventsFolder() + QStringLiteral("/b"));
    QDir().mkpath(eventsFolder() + QStringLiteral("/a"));
    writeEventsFile(eventsFolder(), entry("beta", "b", "second") + entry("Alpha", "a"));
    // A stored events file that is gone gives way to the one in the events folder.
    store([](RegistryKey& key) { key.setString(QStringLiteral("eventsPathname"), TestEnvironment::home() + QStringLiteral("/gone.xml")); });

    CLoomwrightDlg window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillon Ruvaz Event Editor: ") + eventsFolder() + QStringLiteral("/events.xml"));
    // The file lists beta first, the window shows Alpha first. A row is the title alone, or title
    // and description joined by " - " when there is a description.
    auto* list = control<QListWidget>(window, "1001");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("beta - second"));
    EXPECT_TRUE(window.IsEventListModified()); // the file did not hold them sorted
    EXPECT_TRUE(control<QPushButton>(window, "1007")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(window, "1073")->isEnabled());
    // Unlike its neighbours, this button needs a selected row as well as an open file, so it
    // changes state once row 1 is chosen.
    EXPECT_FALSE(control<QPushButton>(window, "1005")->isEnabled());
    list->setCurrentRow(1);
    EXPECT_TRUE(control<QPushButton>(window, "1005")->isEnabled());
    EXPECT_EQ(window.SelectedEvent(), 1);
    EXPECT_EQ(window.SyncServer().State()->EventsRootFolder(), eventsFolder() + u'/');

    // Saving writes the sorted order, after which the list counts as unchanged and the save button
    // has nothing left to do.
    QTest::mouseClick(control<QPushButton>(window, "1008"), Qt::LeftButton);
    EXPECT_FALSE(window.IsEventListModified());
    EXPECT_FALSE(control<QPushButton>(window, "1008")->isEnabled());
}

TEST_F(EditorMainWindowTest, NewSaveAndTheCloseQuestion)
{
    const QString folder = TestEnvironment::home() + QStringLiteral("/other");
    QDir().mkpath(folder);
    CLoomwrightDlg window;
    window.show();

    // A name without extension gets ".xml"; one that is not events.xml is asked about.
    UserPrompts::setNextFileName(folder + QStringLiteral("/mine"));
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    window.OnFileNew();
    EXPECT_TRUE(UserPrompts::lastMessage().contains(QStringLiteral("should be named events.xml")));
    const QString path = folder + QStringLiteral("/mine.xml");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quillon Ruvaz Event Editor: ") + path);
    EXPECT_TRUE(control<QPushButton>(window, "1007")->isEnabled());

    // The event is added straight to the model, so the list widget and the buttons have to be
    // brought up to date by hand. The Party folder is deliberately not created; the second window
    // below depends on its absence.
    CEventInfo event;
    event.eventsRoot = folder + u'/';
    event.folderName = QStringLiteral("Party");
    event.title = QStringLiteral("Party");
    window.Events().currentEvents.append(event);
    window.RefreshEventList();
    window.UpdateButtons();
    EXPECT_TRUE(control<QPushButton>(window, "1008")->isEnabled());

    // Cancel vetoes the close. The registry file, removed in SetUp, still does not exist
    // afterwards, which shows that values are stored only once the close goes through.
    UserPrompts::setNextAnswer(QMessageBox::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Quillon Ruvaz Event Editor\n") + path + QStringLiteral(" has changed, do you wish to save it first?"));
    EXPECT_FALSE(QFile::exists(RegistryKey::filePathFor(EditorRegistryValues::kRegistryKey)));
    EXPECT_TRUE(window.isVisible());

    UserPrompts::setNextAnswer(QMessageBox::Yes);
    EXPECT_TRUE(window.close());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The event carries an absolute root, but the file gets the path relative to it:
    // Party/event_info.xml.
    EXPECT_TRUE(saved.readAll().contains("<event_info>Party/event_info.xml</event_info>"));
    EXPECT_EQ(storedString("eventsPathname"), path);
    EXPECT_EQ(storedString("eventsRootFolder"), folder + u'/');

    // Opened again at start-up, the event whose folder is missing is reported.
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    // This window finds the file through the eventsPathname stored by the first one. The missing
    // folder is reported, yet the event stays in the list.
    CLoomwrightDlg again;
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Quillon Ruvaz Event Editor\nERROR: Event 'Party' subfolder not found: Party"));
    EXPECT_EQ(again.Events().currentEvents.size(), 1);

    // An existing file is offered for loading instead.
    UserPrompts::setNextFileName(path);
    UserPrompts::setNextAnswer(QMessageBox::No);
    again.OnFileNew();
    EXPECT_TRUE(UserPrompts::lastMessage().endsWith(QStringLiteral("WARNING: file exists, do you want to load it?")));
}

TEST_F(EditorMainWindowTest, LocalSyncRunsTheServerTheStatusLineCountsFilesAndTurningItOffStopsIt)
{
    // The server needs a file to hand out, and an events file without events will do.
    writeEventsFile(eventsFolder(), QByteArray());
    const quint16 port = freeTcpPort(QHostAddress::Any);
    store([port](RegistryKey& key) { key.setDword(QStringLiteral("SyncPort"), port); });
    CLoomwrightDlg window;
    window.show();

    // The check box switches the server on and the button with id 1 confirms. The wait runs events
    // inside the modal loop, so the address label can fill in before the dialog is closed.
    whenModal<CLocalSyncDialog>([](CLocalSyncDialog& dialog) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.findChild<QLabel*>(QStringLiteral("1208"))->text().contains(u"http://"); }, 5000));
        dialog.findChild<QCheckBox*>(QStringLiteral("1108"))->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    QTest::mouseClick(control<QPushButton>(window, "1020"), Qt::LeftButton);
    EXPECT_TRUE(window.Values().RunLocalSyncServer);
    auto* status = control<QLabel>(window, "1207");
    EXPECT_TRUE(status->isVisible());
    const QString address = SyncServerAddress(GetLocalIpAddress(), port);
    // The server reports its state with some delay, so the label is awaited rather than read once.
    // The wait also keeps the window's event loop turning.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text() == QStringLiteral("Local sync server ") + address; }, 5000))
        << status->text().toStdString();

    QTcpSocket tablet;
    tablet.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(tablet.waitForConnected(5000));
    // The empty line ends the request header; without it the server would still be waiting for
    // more.
    tablet.write("GET /events.xml HTTP/1.1\r\n\r\n");
    QByteArray reply;
    // Collects the reply until the server closes the connection or stays silent for five seconds,
    // since the data may arrive in several pieces.
    while (tablet.waitForReadyRead(5000))
        reply += tablet.readAll();
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200 OK\r\n"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text().endsWith(QStringLiteral(", files served: 1")); }, 5000))
        << status->text().toStdString();

    // The dialog is rejected here, yet the server is off afterwards: the check box takes effect
    // without being confirmed by OK.
    whenModal<CLocalSyncDialog>([](CLocalSyncDialog& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("1108"))->setChecked(false);
        dialog.reject();
    });
    window.OnLocalSync();
    EXPECT_FALSE(window.Values().RunLocalSyncServer);
    EXPECT_FALSE(status->isVisible());
    // Stopping is asynchronous, so the loop gets time to end before the window is closed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.SyncServer().State()->LoopAlive(); }, 5000));
    window.close();
    EXPECT_EQ(RegistryKey(EditorRegistryValues::kRegistryKey).dwordValue(QStringLiteral("RunLocalSyncServer")), 0u);
}

TEST_F(EditorMainWindowTest, AServerThatCouldNotBindIsShownAndStartedAgain)
{
    QDir().mkpath(eventsFolder());
    // Port 0 lets the system pick a free port, which stays taken for as long as holder listens.
    // Listening on any address makes it clash with the window's server.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    const quint16 port = holder.serverPort();
    store([port](RegistryKey& key) {
        key.setDword(QStringLiteral("SyncPort"), port);
        // With this value stored, the server is started during start-up without going through the
        // dialog.
        key.setDword(QStringLiteral("RunLocalSyncServer"), 1);
    });
    CLoomwrightDlg window;
    window.show();
    auto* status = control<QLabel>(window, "1207");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return status->text() == QStringLiteral("Local sync server: error, socket %1 in use").arg(port); }, 5000))
        << status->text().toStdString();
    // Frees the port. Nothing in the window is clicked after this, so the change of the status
    // line shows that it tries again by itself. The longer limit leaves room for the pause between
    // attempts.
    holder.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith(QStringLiteral("Local sync server http://")); }, 20000))
        << status->text().toStdString();
}

TEST_F(EditorMainWindowTest, ClosingDuringATransferEndsItWithTheValuesStored)
{
    writeEventsFile(eventsFolder(), QByteArray());
    // 48 << 20 is 50,331,648 bytes, far more than is sent by the time the first bytes arrive, so
    // the transfer is still running when the window closes.
    writeFile(eventsFolder() + QStringLiteral("/video.mp4"), QByteArray(48 << 20, 'v'));
    const quint16 port = freeTcpPort(QHostAddress::Any);
    store([port](RegistryKey& key) {
        key.setDword(QStringLiteral("SyncPort"), port);
        key.setDword(QStringLiteral("RunLocalSyncServer"), 1);
    });
    // Held by pointer so that the window can be destroyed in the middle of the test, while the
    // client socket lives on.
    auto window = std::make_unique<CLoomwrightDlg>();
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->SyncServer().State()->Status().listening; }, 5000));
    // This shared pointer keeps the server's state alive after the window is gone; the checks
    // after reset() depend on it.
    const std::shared_ptr<SyncServerState> state = window->SyncServer().State();

    QTcpSocket tablet;
    tablet.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(tablet.waitForConnected(5000));
    tablet.write("GET /video.mp4 HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(tablet.waitForReadyRead(5000));
    // Changed in memory during the transfer, so it can reach the registry only through the close
    // that follows.
    window->Values().SecureQRcodeVendorId = QStringLiteral("kept");
    EXPECT_TRUE(window->close());
    window.reset();
    EXPECT_TRUE(state->WaitForConnections(std::chrono::seconds(10)));
    // A transfer that was cut off does not count as a served file.
    EXPECT_EQ(state->Status().filesServed, 0);
    EXPECT_EQ(storedString("SecureQRcodeVendorId"), QStringLiteral("kept"));
    // Closing stops the server but leaves the setting on, so the next start runs it again.
    EXPECT_EQ(RegistryKey(EditorRegistryValues::kRegistryKey).dwordValue(QStringLiteral("RunLocalSyncServer")), 1u);
}

TEST_F(EditorMainWindowTest, TheQrDialogsGetPlainPasswordsAndTheirChangesAreKeptEnciphered)
{
    CLoomwrightDlg window;
    // Values() holds passwords enciphered. The dialog is given the plain text, and the window
    // enciphers it again when the dialog is accepted.
    window.Values().QRcodePassword = EncryptStoredSecret(QStringLiteral("admin pw"));
    window.Values().QRcodeUsername = QStringLiteral("before");
    whenModal<CQRCodeDlg>([](CQRCodeDlg& dialog) {
        EXPECT_EQ(dialog.Settings().code.password, QStringLiteral("admin pw"));
        EXPECT_EQ(dialog.Settings().code.userName, QStringLiteral("before"));
        dialog.reject();
    });
    window.OnQrCodeGenerator();
    EXPECT_EQ(window.Values().QRcodeUsername, QStringLiteral("before"));

    whenModal<CQRCodeDlg>([](CQRCodeDlg& dialog) { dialog.accept(); });
    window.OnQrCodeGenerator();
    // Compares deciphered text, so the check does not depend on enciphering giving the same result
    // twice.
    EXPECT_EQ(DecryptStoredSecret(window.Values().QRcodePassword), QStringLiteral("admin pw"));

    const QString secure = window.Values().SecureQRcodePassword;
    // Nothing has set this password, so a new window must come with a default one that can be
    // deciphered.
    EXPECT_FALSE(DecryptStoredSecret(secure).isEmpty());
    whenModal<CQRSecureCodeDlg>([](CQRSecureCodeDlg& dialog) {
        EXPECT_EQ(dialog.Settings().code.command, QStringLiteral("switchToStillsAndStart"));
        dialog.accept();
    });
    window.OnSecureQrCode();
    EXPECT_EQ(DecryptStoredSecret(window.Values().SecureQRcodePassword), DecryptStoredSecret(secure));
}

TEST_F(EditorMainWindowTest, AboutBoxHelpAndLayout)
{
    CLoomwrightDlg window;
    window.show();
    whenModal<CAboutDlg>([](CAboutDlg& about) {
        EXPECT_EQ(about.windowTitle(), QStringLiteral("About Quillon Ruvaz Event Editor"));
        EXPECT_TRUE(about.findChild<QLabel*>(QStringLiteral("1186"))
                        ->text()
                        .startsWith(QStringLiteral("Quillon Ruvaz Event Editor v") + ProgramVersionText()
                                    + QStringLiteral("\nBuild date: ")));
        about.accept();
    });
    // Blocks until the queued answer has accepted the box.
    control<QAction>(window, "32856")->trigger();

    // From here on URLs are collected instead of being opened in a browser.
    UserPrompts::setRecordUrls(true);
    window.activateWindow();
    // A shortcut reaches a window only while it is active, so F1 has to wait for the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    control<QAction>(window, "32854")->trigger();
    ASSERT_EQ(UserPrompts::openedUrls().size(), 2);
    // F1 was pressed before the menu action was triggered, so the first URL is the one for help.
    EXPECT_TRUE(UserPrompts::openedUrls()[0].endsWith(QStringLiteral("event_editor.htm")));

    // Buttons that do not fit start a new row; the list fills what is left.
    auto* save = control<QPushButton>(window, "1008");
    auto* localSync = control<QPushButton>(window, "1020");
    auto* list = control<QListWidget>(window, "1001");
    window.resize(900, 400);
    QApplication::processEvents();
    EXPECT_EQ(localSync->y(), save->y());
    // The x of the save button is the margin, and the same distance separates the buttons from the
    // list. At width 900 one row is enough, so the list starts one margin below it.
    EXPECT_EQ(list->y(), save->y() + save->height() + save->x());
    window.resize(260, 400);
    QApplication::processEvents();
    EXPECT_GT(localSync->y(), save->y());
    // At width 260 the last button has wrapped to a lower row, and the list now follows that row.
    EXPECT_EQ(list->y(), localSync->y() + localSync->height() + save->x());
    // QRect::bottom() is top + height - 1, hence the + 1: a list at y 40 with height 100 has
    // bottom 139 and ends at 140.
    EXPECT_EQ(list->geometry().bottom() + 1, list->parentWidget()->height() - save->x());
}

} // namespace
