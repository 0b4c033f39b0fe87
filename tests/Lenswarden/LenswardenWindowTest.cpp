// The main window offscreen with the simulated camera and a test tablet on loopback.
#include "FreePort.h"
#include "ManualClock.h"
#include "Printers.h"
#include "TestTablet.h"
#include "camera/CameraAccess.h"
#include "camera/SimulatedBackend.h"
#include "commands/LocalCommandServer.h"
#include "commands/TabletCommands.h"
#include "core/LenswardenSettings.h"
#include "crypto/StoredSecretCipher.h"
#include "link/LinkState.h"
#include "platform/RegistryKey.h"
#include "ui/ColorBar.h"
#include "ui/LenswardenDlg.h"
#include "ui/LoginDialog.h"
#include "ui/ScreenshotDialog.h"
#include "ui/SyncDialog.h"
#include "ui/UserPrompts.h"
#include "ui/WrapLabel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

#include <unistd.h>

namespace {

// Resident memory of this process: the second field of /proc/self/statm counts pages, so 5000
// pages of 4096 bytes give 20480000. An unreadable file gives 0, and two such readings differ by
// 0, so a comparison of growth then passes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// Runs the main window against a simulated camera, a tablet on loopback and a clock that the tests
// move by hand. Tests call OnTimer themselves wherever a check depends on a tick, because buttons,
// the action list and timed requests are brought up to date there.
class LenswardenWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Removed before the window is built, so that no test sees settings saved by the one
        // before it.
        QFile::remove(RegistryKey::filePathFor(CLenswardenSettings::kKeyPath));
        UserPrompts::reset();
        LenswardenSetup setup;
        setup.backend = backend;
        setup.broadcastDestinations = {QHostAddress(QHostAddress::LocalHost).toIPv4Address()};
        setup.tcpPort = 0;
        setup.udpPort = freeUdpPort();
        setup.clock = clock;
        window = std::make_unique<CLenswardenDlg>(setup);
        window->OnInitDialog();
    }

    void TearDown() override
    {
        // The order matters: the tablet's connection is cut so that the worker is not left reading
        // from it, then the window is asked to close, and only once the worker is gone is the
        // window destroyed. Tests that have closed the window themselves come through here as
        // well, so RequestClose must bear a second call.
        tablet.socket().abort();
        window->RequestClose();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->linkState()->isAlive(); }, 5000));
        window->OnDestroy();
        window.reset();
    }

    // Has to run before anything is sent to the tablet or expected from it. The setup asks for
    // port 0, so the real port is known only once the link listens. A failed ASSERT leaves just
    // this helper, not the test that called it.
    void connectTablet()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->linkState()->listeningPort() != 0; }, 5000));
        ASSERT_TRUE(tablet.connectTo(window->linkState()->listeningPort()));
        ASSERT_TRUE(tablet.authorise());
    }

    // Looks a control up by type and object name. A missing one is recorded as a failure but does
    // not stop the test, and null is returned.
    template<typename Control>
    Control* control(const char* id) const
    {
        auto* found = window->findChild<Control*>(QLatin1String(id));
        EXPECT_TRUE(found) << id;
        return found;
    }

    QString text(const char* id) const { return control<QLabel>(id)->text(); }

    // A disabled button ignores the click, so tests first call OnTimer with the tablet connected,
    // which enables the buttons.
    void click(const char* id) { QTest::mouseClick(control<QPushButton>(id), Qt::LeftButton); }

    // Sends a STATUS, and a message after it whose answer shows the STATUS was taken; what the
    // worker reported before that answer is shown once the events already posted are handled.
    void status(const QByteArray& members, const QString& tabletText)
    {
        // The members are pasted in as raw JSON, so they must come without braces and without a
        // comma at either end.
        tablet.send(R"({"cmd":"STATUS",)" + members + "}");
        tablet.send(R"({"cmd":"NOPE"})");
        // Taking the error answer here also clears it out of the way, so that the next
        // tablet.next() in a test returns a real command.
        ASSERT_TRUE(tablet.next().startsWith(R"({"error":)"));
        QCoreApplication::processEvents();
        ASSERT_EQ(text("1002"), tabletText);
    }

    QStringList actionItems() const
    {
        QStringList items;
        auto* combo = control<QComboBox>("1012");
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        return items;
    }

    // Runs a modal dialog's part of a test once the dialog is up.
    template<typename Dialog, typename Function>
    void whenModal(Function&& function)
    {
        // Must be set up before the click that opens the dialog, because that click does not
        // return until the dialog is closed. The zero timer fires inside the dialog's own event
        // loop, and the function given has to close the dialog, or the test stays in it.
        QTimer::singleShot(0, [function = std::forward<Function>(function)] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            function(dialog);
        });
    }

    // Shared with the window, whose time moves only when a test calls advanceMs.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<SimulatedBackend> backend = std::make_shared<SimulatedBackend>();
    std::unique_ptr<CLenswardenDlg> window;
    TestTablet tablet;
};

} // namespace

TEST(WrapLabel, BreaksAnywhereWithinItsLinesAndElidesTheLastOne)
{
    const QFont font;
    const QFontMetrics metrics(font);
    // Twenty letters wide, so the expected line counts follow from the lengths of the texts.
    const int width = metrics.horizontalAdvance(QStringLiteral("x")) * 20;
    struct Case
    {
        QString text;
        int maxLines;
        qsizetype lines;
        bool elided;
    };
    // At twenty to a line, 100000 letters would need 5000 lines; three are shown and the last is
    // elided. "Status: " with 30 letters is 38 characters and fits on two. An empty text still
    // gives one line.
    const Case cases[] = {
        {QString(100000, QLatin1Char('x')), 3, 3, true},
        {QStringLiteral("Status: ") + QString(30, QLatin1Char('y')), 3, 2, false},
        {QStringLiteral("one\ntwo\nthree"), 2, 2, false}, // what is left fits on the last line
        {QStringLiteral("one\ntwo\n") + QString(40, QLatin1Char('z')), 2, 2, true},
        {QStringLiteral("one\n\nthree"), 3, 3, false},
        {QString(), 2, 1, false},
    };
    for (const Case& c : cases) {
        const QStringList lines = CWrapLabel::shownLines(c.text, font, width, c.maxLines);
        EXPECT_EQ(lines.size(), c.lines) << c.text.left(40).toStdString();
        // This holds for the elided line too, so the ellipsis has to fit within the width.
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
        // U+2026 is the ellipsis. The test for an empty list comes first because last() needs an
        // element.
        EXPECT_EQ(!lines.isEmpty() && lines.last().endsWith(QChar(0x2026)), c.elided) << c.text.left(40).toStdString();
    }
}

TEST_F(LenswardenWindow, LongTabletTextsKeepTheWindowAndItsMemorySmall)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Taken once the window is on screen, when its layout has settled.
    const QSize size = window->size();
    connectTablet();

    // Read after the tablet has connected, so that the cost of the connection is not counted.
    const qint64 before = residentBytes();
    const QByteArray longText(100000, 'x');
    tablet.send(R"({"cmd":"STATUS","status":")" + longText + R"(","signedInAs":")" + longText + R"("})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("1002").startsWith(QStringLiteral("Signed in as: x")); }, 5000));
    // Draws at once, so that the memory painting needs is part of the second reading.
    window->repaint();
    QApplication::processEvents();

    EXPECT_EQ(window->size(), size);
    EXPECT_LE(text("1002").size(), CLenswardenDlg::kMaxShownText);
    // The two texts come to about 200 kB. The limit of 64 MiB leaves room for ordinary allocations
    // but not for a layout that grows out of proportion with the text.
    EXPECT_LT(residentBytes() - before, 64 * 1024 * 1024);
    // What the tablet sent is still known in full.
    EXPECT_EQ(window->linkState()->tabletStatus().size(), longText.size());
}

TEST_F(LenswardenWindow, TheTabletDrivesBarsTextsButtonsAndTheActionList)
{
    window->OnTimer();
    for (const char* id : {"1011", "1013", "1014", "1010"})
        EXPECT_FALSE(control<QPushButton>(id)->isEnabled()) << id;
    connectTablet();
    status(R"("battery":9,"batteryState":"charging","totalStorage":15000,"freeStorage":3000,"signedInAs":"ann",)"
           R"("touchscreenActions":["print","Start","again"])",
           QStringLiteral("Signed in as: ann"));
    EXPECT_EQ(text("1003"), QStringLiteral("Battery: 9%, charging"));
    // The values are divided by 1024: 3000 gives 2.93, shown as 2.9, and 15000 gives 14.65, shown
    // as 14.6.
    EXPECT_EQ(text("1005"), QStringLiteral("Storage: 2.9 GB of 14.6 GB remaining"));
    // The bar shows the used part: (15000 - 3000) / 15000 is 80%.
    ASSERT_TRUE(QTest::qWaitFor([&] { return control<CColorBar>("1006")->percent() == 80; }, 5000));
    EXPECT_EQ(control<CColorBar>("1008")->percent(), 9);
    // A battery at 9% is red even while charging, whereas storage that is 80% full is still green.
    EXPECT_EQ(control<CColorBar>("1008")->colour(), qRgb(226, 0, 0));
    EXPECT_EQ(control<CColorBar>("1006")->colour(), qRgb(6, 176, 37));

    window->OnTimer();
    // Sorted without regard to case; by character code the capital S would put Start first.
    EXPECT_EQ(actionItems(), (QStringList{QStringLiteral("again"), QStringLiteral("print"), QStringLiteral("Start")}));
    for (const char* id : {"1011", "1013", "1014", "1010"})
        EXPECT_TRUE(control<QPushButton>(id)->isEnabled()) << id;
    EXPECT_EQ(control<QPushButton>("1013")->text(), QStringLiteral("Logout"));

    // Send queues the chosen action; the tablet receives it as a touch that must be defined.
    control<QComboBox>("1012")->setCurrentIndex(2);
    click("1010");
    EXPECT_EQ(tablet.next(), R"({"cmd":"TOUCH","value":"Start","mustBeDefined":true})");

    // The same list again leaves the list alone; a changed one keeps the choice while it is there.
    QSignalSpy rebuilt(control<QComboBox>("1012"), &QComboBox::currentIndexChanged);
    status(R"("signedInAs":"","touchscreenActions":["print","Start","again"])", QStringLiteral("Signed in as: "));
    window->OnTimer();
    EXPECT_EQ(rebuilt.count(), 0);
    EXPECT_EQ(control<QPushButton>("1013")->text(), QStringLiteral("Login..."));
    // Without signedInAs the text is empty, while the empty name sent before left the bare label
    // standing.
    status(R"("touchscreenActions":["zoom","start"])", QString());
    window->OnTimer();
    // The earlier choice was Start, so its new spelling has to come out selected.
    EXPECT_EQ(control<QComboBox>("1012")->currentText(), QStringLiteral("start"));
    status(R"("touchscreenActions":["zoom","yes"])", QString());
    window->OnTimer();
    // The earlier choice is gone, so the first entry in sorted order takes over: yes comes before
    // zoom.
    EXPECT_EQ(control<QComboBox>("1012")->currentText(), QStringLiteral("yes"));
    status(R"("touchscreenActions":[])", QString());
    window->OnTimer();
    // The tablet is still connected here; having no action to send is enough to disable Send.
    EXPECT_FALSE(control<QPushButton>("1010")->isEnabled());

    // A tablet that goes away takes the buttons with it.
    tablet.socket().abort();
    // The text is cleared when the link notices the loss, but the buttons follow only at the next
    // tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("1003") == QStringLiteral("Battery:"); }, 5000));
    window->OnTimer();
    EXPECT_FALSE(control<QPushButton>("1011")->isEnabled());
}

TEST_F(LenswardenWindow, LoginLogoutAndSyncReachTheTablet)
{
    connectTablet();
    window->OnTimer();
    whenModal<CLoginDialog>([](CLoginDialog* dialog) {
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        // Without a user name the dialog shows a message and stays open, and the same happens
        // without a password. Only the third click is accepted and closes it, which lets the click
        // on 1013 return.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Lenswarden\nPlease enter a username"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("1014")), QStringLiteral("ann"));
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Lenswarden\nPlease enter a password"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("1015")), QStringLiteral("s3cret"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    click("1013");
    const QByteArray login = tablet.next();
    const auto touch = nlohmann::ordered_json::parse(login.constData());
    // The touch value is itself JSON packed into a string, so it takes a second parse.
    const auto value = nlohmann::ordered_json::parse(touch.at("value").get<std::string>());
    EXPECT_EQ(value.at("cmd"), "login");
    EXPECT_EQ(value.at("user"), "ann");
    // The password travels encrypted with the cipher used for stored settings, so it has to be
    // decrypted before it can be compared.
    EXPECT_EQ(DecryptStoredSecret(QString::fromStdString(value.at("pw").get<std::string>())), QStringLiteral("s3cret"));
    EXPECT_FALSE(touch.at("mustBeDefined").get<bool>());

    // Signed in: the button logs out without asking.
    status(R"("signedInAs":"ann","dropboxAccount":"ann@box")",
           QStringLiteral("Signed in as: ann\nDropbox account: ann@box"));
    window->OnTimer();
    click("1013");
    EXPECT_EQ(tablet.next(), R"({"cmd":"TOUCH","value":"{\"cmd\":\"logout\"}","mustBeDefined":false})");

    // A first sync with a Dropbox account reported starts on Dropbox.
    whenModal<CSyncDialog>([](CSyncDialog* dialog) {
        // Object names are unique only within one dialog: 1015 is the method list here but was the
        // password field in the login dialog.
        EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("1015"))->currentText(), QStringLiteral("Dropbox"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("1021")), QStringLiteral("booth/"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
    });
    click("1014");
    EXPECT_EQ(tablet.next(), R"({"cmd":"TOUCH","value":"{\"cmd\":\"sync\",\"method\":\"dropbox\",)"
                             R"(\"dropboxPrefix\":\"booth/\"}","mustBeDefined":false})");
    // Accepting the dialog also changes the window's settings. They keep the spelling of the list,
    // Dropbox, while the message carries it in lower case.
    EXPECT_EQ(window->settings().method, QStringLiteral("Dropbox"));
    EXPECT_EQ(window->settings().dropboxPrefix, QStringLiteral("booth/"));

    // Cancel sends nothing and keeps the settings: the next answer is that of a later request.
    whenModal<CSyncDialog>([](CSyncDialog* dialog) {
        dialog->findChild<QComboBox*>(QStringLiteral("1015"))->setCurrentText(QStringLiteral("Get"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
    });
    click("1014");
    EXPECT_EQ(window->settings().method, QStringLiteral("Dropbox"));
    tablet.send(R"({"cmd":"NOPE"})");
    EXPECT_TRUE(tablet.next().startsWith(R"({"error":)"));
}

TEST_F(LenswardenWindow, ScreenshotsArriveInTheirWindowAndAreAskedForAgain)
{
    connectTablet();
    window->OnTimer();
    click("1011");
    EXPECT_EQ(tablet.next(), R"({"cmd":"SCREEN"})");

    QImage image(300, 600, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    ASSERT_GT(picture.size(), 1024);
    // The picture follows as raw bytes with no end mark, so the size announced here must match
    // exactly.
    tablet.send(R"({"SCREEN":)" + QByteArray::number(picture.size()) + "}");
    tablet.sendRaw(picture);
    CScreenshotDialog* shots = window->screenshotWindow();
    // The click alone does not show this window; the arrival of a picture does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shots->isVisible(); }, 5000));
    EXPECT_EQ(shots->screenshot().size(), QSize(300, 600));
    EXPECT_TRUE(shots->windowTitle().startsWith(QStringLiteral("Screenshot: "))) << shots->windowTitle().toStdString();
    EXPECT_GT(shots->windowTitle().size(), QStringLiteral("Screenshot: ").size());

    // Every 5 seconds while the window is open: asked again 5 s after the last one arrived.
    control<QComboBox>("1027")->setCurrentText(QStringLiteral("5 sec"));
    // The clock stands still between calls, so the two steps add up to exactly 5000 ms, and that
    // must already count as due.
    clock->advanceMs(4000);
    window->OnTimer();
    clock->advanceMs(1000);
    window->OnTimer();
    EXPECT_EQ(tablet.next(), R"({"cmd":"SCREEN"})");
    // Closed, the window is only hidden and asks for nothing.
    shots->close();
    EXPECT_FALSE(shots->isVisible());
    clock->advanceMs(10000);
    window->OnTimer();
    // Twice the interval has passed. Had the hidden window asked for a picture, that request would
    // come out of next() ahead of this error.
    tablet.send(R"({"cmd":"NOPE"})");
    EXPECT_TRUE(tablet.next().startsWith(R"({"error":)"));
}

TEST(ScreenshotDialog, APictureIsScaledToTheWindowWithItsShapeKept)
{
    struct Case
    {
        QSize picture;
        QSize area;
        QRect drawn;
    };
    // The smaller scale wins: 300x600 in 800x400 is limited by 400/600, which gives 200x400. The
    // result starts at the top left corner and is not centred. A picture without width gives an
    // empty rectangle.
    const Case cases[] = {
        {{300, 600}, {800, 400}, {0, 0, 200, 400}},  // tall in a wide window: by the height
        {{800, 400}, {300, 600}, {0, 0, 300, 150}},  // wide in a tall window: by the width
        {{1000, 1000}, {333, 500}, {0, 0, 333, 333}},
        {{0, 10}, {300, 300}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CScreenshotDialog::drawnRect(c.picture, c.area), c.drawn);
}

TEST_F(LenswardenWindow, TouchCommandsFromOtherProgramsReachTheTablet)
{
    connectTablet();
    // Plays another program that sends one command and returns the answer. The client blocks while
    // it waits, so it gets its own thread and this one keeps the event loop running for the
    // window.
    const auto send = [](const QByteArray& bytes) {
        std::atomic<bool> done{false};
        QByteArray answer;
        std::thread client([&] {
            QLocalSocket socket;
            socket.connectToServer(CLocalCommandServer::defaultPath());
            if (socket.waitForConnected(5000)) {
                socket.write(bytes);
                socket.waitForBytesWritten(5000);
                // An answer ends with a zero byte; reading stops there, or after 5 seconds in
                // which nothing arrives.
                while (!answer.contains('\0') && socket.waitForReadyRead(5000))
                    answer.append(socket.readAll());
            }
            done = true;
        });
        // The flag is atomic because both threads use it while the client runs. The answer is read
        // only after join(), so it needs no lock.
        EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
        client.join();
        return answer;
    };
    // The zero byte that ends a command is added by hand, since QByteArray built from a literal
    // leaves it out.
    EXPECT_EQ(send(QByteArray("start") + '\0'), QByteArray("OK") + '\0');
    EXPECT_EQ(tablet.next(), R"({"cmd":"TOUCH","value":"start","mustBeDefined":false})");

    // Too long is refused unread, and an empty command is answered but sends nothing.
    EXPECT_EQ(send(QByteArray(5000, 'x') + '\0'), QByteArray("The command is too long.") + '\0');
    EXPECT_EQ(send(QByteArray(1, '\0')), QByteArray("OK") + '\0');
    // With its zero byte this command is 4096 bytes long and still accepted. It is also the next
    // one the tablet gets, which shows that the empty command before it sent nothing.
    EXPECT_EQ(send(QByteArray(4095, 'y') + '\0'), QByteArray("OK") + '\0');
    EXPECT_EQ(tablet.next().size(), 4095 + QByteArray(R"({"cmd":"TOUCH","value":"","mustBeDefined":false})").size());
}

TEST_F(LenswardenWindow, CloseDuringATransferEndsWithinItsWait)
{
    connectTablet();
    // The worker is held reading a screenshot whose bytes never come.
    tablet.send(R"({"cmd":"NOPE"})");
    tablet.send(R"({"SCREEN":100000})");
    // Only two of the 100000 announced bytes arrive, so the transfer cannot complete.
    tablet.sendRaw("\xff\xd8");
    EXPECT_TRUE(tablet.next().startsWith(R"({"error":)"));
    QSignalSpy finished(window.get(), &QDialog::finished);
    window->RequestClose();
    window->OnTimer();
    EXPECT_EQ(finished.count(), 0);
    // At exactly kCloseWaitMs the window still waits; it gives up one millisecond later.
    clock->advanceMs(CLenswardenDlg::kCloseWaitMs);
    window->OnTimer();
    EXPECT_EQ(finished.count(), 0);
    clock->advanceMs(1);
    window->OnTimer();
    EXPECT_EQ(finished.count(), 1);
    // Giving up on the worker must still release the camera and the screenshot window.
    EXPECT_FALSE(window->cameraAccess()->hasCamera());
    EXPECT_FALSE(window->screenshotWindow());
}

TEST_F(LenswardenWindow, UntickingTheCameraConnectionAsksWhileACameraIsOpen)
{
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Ticks are given inside the condition because no further one is requested elsewhere
            // in this test while the camera opens.
            window->OnTimer();
            return text("1001").startsWith(QStringLiteral("Camera: "));
        },
        5000));
    auto* box = control<QCheckBox>("1022");
    UserPrompts::setNextAnswer(QMessageBox::No);
    box->click();
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Lenswarden\nLenswarden must close to disable the camera connection.\nDo you wish to "
                             "disable the camera connection and close Lenswarden?"));
    // The click had already cleared the box, so answering No has to set it again and leave the
    // link running.
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(window->settings().enableCameraConnection);
    EXPECT_TRUE(window->linkState()->isRunning());

    UserPrompts::setNextAnswer(QMessageBox::Yes);
    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(window->settings().enableCameraConnection);
    // The link has been told to stop, but its worker may still be ending; TearDown waits for that.
    EXPECT_FALSE(window->linkState()->isRunning());
}

TEST_F(LenswardenWindow, UntickingWithoutACameraOnlySaysSo)
{
    backend->unplug();
    // Clears the last message, so that finding it empty below speaks for this click alone.
    UserPrompts::reset();
    control<QCheckBox>("1022")->click();
    window->OnTimer();
    EXPECT_EQ(text("1001"), QStringLiteral("Camera disabled"));
    EXPECT_TRUE(UserPrompts::lastMessage().isEmpty());
    EXPECT_TRUE(window->linkState()->isRunning());
}

TEST_F(LenswardenWindow, TheAboutBoxOpensFromTheContextMenuWithTheIcon)
{
    EXPECT_FALSE(window->windowIcon().isNull());
    // With this policy Qt builds the context menu from the window's own actions, so triggering the
    // action equals choosing it there.
    EXPECT_EQ(window->contextMenuPolicy(), Qt::ActionsContextMenu);
    auto* about = window->findChild<QAction*>(QStringLiteral("about"));
    ASSERT_TRUE(about);
    EXPECT_EQ(about->text(), QStringLiteral("&About Lenswarden..."));
    bool shown = false;
    // The trigger below does not return until the box closes, so the checks run from a timer
    // inside it and end by closing it. The flag shows that they were reached at all.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        shown = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("About Lenswarden"));
        // Equal limits mean that the box cannot be resized.
        EXPECT_EQ(box->minimumSize(), box->maximumSize());
        EXPECT_TRUE(box->findChild<QLabel*>(QStringLiteral("1023"))->text().startsWith(QStringLiteral("Lenswarden, ")));
        const QLabel* icon = box->findChild<QLabel*>(QStringLiteral("icon"));
        ASSERT_TRUE(icon);
        const QImage picture = icon->pixmap().toImage();
        EXPECT_EQ(picture.size(), QSize(48, 48));
        // A pixmap of the right size could still be blank, so one pixel is checked for not being
        // fully transparent.
        EXPECT_GT(qAlpha(picture.pixel(24, 36)), 0);
        box->close();
    });
    about->trigger();
    EXPECT_TRUE(shown);
}
