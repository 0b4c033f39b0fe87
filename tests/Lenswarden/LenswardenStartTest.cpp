/*
 * Tests how the program starts and shuts down, judged by the settings it stores, the log it
 * writes, the lock that admits one instance and the labels of its main window with a simulated
 * camera. The fixture first deletes the stored settings and the log, so each test begins like a
 * first run. Values a test needs are written through RegistryKey before the settings are loaded or
 * the window is created. The window tests keep Qt's event loop running while they wait for the
 * camera to open or the window to finish.
 */
#include "core/InstanceLock.h"
#include "ui/LenswardenApp.h"
#include "ui/LenswardenDlg.h"
#include "core/LenswardenSettings.h"
#include "core/Log.h"
#include "camera/CameraAccess.h"
#include "crypto/StoredSecretCipher.h"
#include "link/LinkState.h"
#include "platform/KnownFolders.h"
#include "platform/RegistryKey.h"
#include "ui/UserPrompts.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

namespace {

QString logPath()
{
    return KnownFolders::documents() + QStringLiteral("/Lenswarden.log");
}

// The window on ports the system picks, announcing to loopback only.
LenswardenSetup windowSetup(std::shared_ptr<CameraBackend> backend)
{
    LenswardenSetup setup;
    setup.backend = std::move(backend);
    setup.broadcastDestinations = {QHostAddress(QHostAddress::LocalHost).toIPv4Address()};
    setup.tcpPort = 0;
    setup.udpPort = 0;
    return setup;
}

class LenswardenStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The result is ignored: remove returns false when there is no file, which is already the
        // state wanted.
        QFile::remove(RegistryKey::filePathFor(CLenswardenSettings::kKeyPath));
        QFile::remove(logPath());
        // This switch outlives a test, and LogLinesEndWithOneLineBreak leaves it on.
        Log::setLogToFile(false);
        UserPrompts::reset();
    }
};

} // namespace

TEST_F(LenswardenStart, SettingsOfTheWrongTypeKeepTheirDefaults)
{
    {
        RegistryKey key(CLenswardenSettings::kKeyPath);
        // Text where a number is expected: the "0" must not switch the connection off, so the
        // default of true stays. The number stored for method is the opposite mismatch and leaves
        // that setting empty.
        key.setString(QStringLiteral("enableCameraConnection"), QStringLiteral("0"));
        key.setString(QStringLiteral("postPassword"), QStringLiteral("plain secret"));
        key.setString(QStringLiteral("getUrl"), QStringLiteral("http://10.0.0.5:8080/"));
        key.setDword(QStringLiteral("method"), 3);
        ASSERT_TRUE(key.sync());
    }
    CLenswardenSettings settings;
    settings.load();
    EXPECT_TRUE(settings.enableCameraConnection);
    EXPECT_FALSE(settings.logErrorsAndWarningsToFile);
    // A stored password without a leading colon is taken as plain text; save() below writes it
    // back as a colon and the encrypted form.
    EXPECT_EQ(settings.postPassword, QStringLiteral("plain secret"));
    EXPECT_EQ(settings.getUrl, QStringLiteral("http://10.0.0.5:8080/"));
    EXPECT_TRUE(settings.method.isEmpty());
    EXPECT_EQ(settings.screenshotRefreshInterval, QStringLiteral("never"));

    settings.enableCameraConnection = false;
    ASSERT_TRUE(settings.save());
    const RegistryKey key(CLenswardenSettings::kKeyPath);
    EXPECT_EQ(key.dwordValue(QStringLiteral("enableCameraConnection")), 0u);
    EXPECT_EQ(key.dwordValue(QStringLiteral("logErrorsAndWarningsToFile")), 0u);
    const QString stored = key.stringValue(QStringLiteral("postPassword")).value_or(QString());
    // This comparison works only because EncryptStoredSecret gives the same output each time for
    // the same input.
    EXPECT_EQ(stored, QLatin1Char(':') + EncryptStoredSecret(QStringLiteral("plain secret")));
    EXPECT_FALSE(stored.contains(QStringLiteral("plain")));
    // Four names went in above and eight come out, so settings left at their defaults are written
    // too.
    EXPECT_EQ(key.valueNames().size(), 8);

    CLenswardenSettings again;
    again.load();
    EXPECT_EQ(again.postPassword, QStringLiteral("plain secret"));
    EXPECT_FALSE(again.enableCameraConnection);
}

TEST_F(LenswardenStart, SecondInstanceIsRefusedWithoutTouchingAnything)
{
    InstanceLock running;
    ASSERT_TRUE(running.acquire());
    // Set before InitInstance, which shows its message before it returns.
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    LenswardenOptions options;
    options.simulatedCamera = SimulatedCameraSetup{};
    EXPECT_EQ(CLenswardenApp(options).InitInstance(), 1);
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Lenswarden\nERROR: Another instance is already running."));
    // The refusal has to come before any settings are saved or a line is logged, or these files
    // would exist.
    EXPECT_FALSE(QFile::exists(RegistryKey::filePathFor(CLenswardenSettings::kKeyPath)));
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(LenswardenStart, LogLinesEndWithOneLineBreak)
{
    Log::setLogToFile(true);
    // One message brings its own line feed and the other has none; both must end in a single CR
    // LF.
    LogMessage(QStringLiteral("Startup\n"));
    LogMessage(QStringLiteral("Shutdown"));
    QFile file(logPath());
    // Opened without QIODevice::Text, which would turn CR LF into LF and hide what is checked.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QRegularExpression line(
        QStringLiteral("^\\d{8}_\\d{6}: Startup\\r\\n\\d{8}_\\d{6}: Shutdown\\r\\n$"));
    EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
}

TEST_F(LenswardenStart, WindowRunsOpensTheCameraAndClosesInOrder)
{
    {
        // Stored before the window exists, so that logging is already on when the Startup line is
        // due.
        RegistryKey key(CLenswardenSettings::kKeyPath);
        key.setDword(QStringLiteral("logErrorsAndWarningsToFile"), 1);
        ASSERT_TRUE(key.sync());
    }
    CLenswardenDlg window(windowSetup(std::make_shared<SimulatedBackend>()));
    window.OnInitDialog();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Lenswarden v1.5"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("1000"))->text(), QStringLiteral("Connecting to client..."));
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("1002"))->text().isEmpty());
    auto* cameraText = window.findChild<QLabel*>(QStringLiteral("1001"));
    ASSERT_TRUE(cameraText);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.cameraAccess()->isOpen(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return cameraText->text() == QStringLiteral("Camera: Canon EOS 600D, S/N: 083021004512"); }, 2000));

    // The test relies on reject() not finishing the dialog at once: it stops the link, and
    // finished must come later, while the loop below runs. A signal sent before loop.exec() would
    // leave the loop waiting for good.
    window.reject();
    EXPECT_FALSE(window.linkState()->isRunning());
    QEventLoop loop;
    QObject::connect(&window, &QDialog::finished, &loop, &QEventLoop::quit);
    window.open();
    loop.exec();
    EXPECT_FALSE(window.linkState()->isAlive());
    EXPECT_FALSE(window.cameraAccess()->camera());
    // Called before the files are read, so that they show the state after a complete shutdown.
    window.OnDestroy();

    QFile file(logPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral(": Startup")));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral(": Shutdown")));
    const RegistryKey key(CLenswardenSettings::kKeyPath);
    EXPECT_EQ(key.dwordValue(QStringLiteral("logErrorsAndWarningsToFile")), 1u);
    // Nothing above stored this value, so finding it shows that the run saved its settings.
    EXPECT_EQ(key.dwordValue(QStringLiteral("enableCameraConnection")), 1u);
}

TEST_F(LenswardenStart, ACameraSlowToOpenLeavesTheWindowTicking)
{
    const auto backend = std::make_shared<SimulatedBackend>();
    backend->holdOpens(true);
    CLenswardenDlg window(windowSetup(backend));
    window.OnInitDialog();
    window.OnTimer();
    // Waits until an open is really being held, so that the next tick falls in the middle of it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend->isOpenWaiting(); }, 5000));
    auto* cameraText = window.findChild<QLabel*>(QStringLiteral("1001"));
    EXPECT_EQ(cameraText->text(), QStringLiteral("Detecting camera."));

    // Further ticks while the camera is still opening neither wait for it nor start another open.
    window.OnTimer();
    EXPECT_EQ(cameraText->text(), QStringLiteral("Detecting camera."));
    // The lock must be free while the open is pending. Trying it makes a held lock fail the test,
    // where a plain lock would hang it.
    std::unique_lock cameraLock(window.cameraAccess()->lock(), std::try_to_lock);
    EXPECT_TRUE(cameraLock.owns_lock());
    cameraLock.unlock();

    backend->holdOpens(false);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return cameraText->text() == QStringLiteral("Camera: Canon EOS 600D, S/N: 083021004512"); }, 5000));
    int opens = 0;
    // The comparison adds 1 for each matching entry; the ticks during the held open must not have
    // added a second one.
    for (const SimulatedCall& call : backend->callLog())
        opens += call.text == QLatin1String("openSession");
    EXPECT_EQ(opens, 1);
}
