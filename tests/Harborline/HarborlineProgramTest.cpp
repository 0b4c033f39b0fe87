#include "TestEnvironment.h"
#include "core/HubSettings.h"
#include "platform/RegistryKey.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>

namespace {

// The hub binds its ports and broadcasts its discovery datagram; keep both inside this test.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

QString statusLogPath()
{
    return QDir::homePath() + QStringLiteral("/status.log");
}

int countStartLines()
{
    QFile file(statusLogPath());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<int>(file.readAll().count(" started\r\n"));
}

// Runs the hub until it has logged its start, then stops it as a terminal or service manager would.
void runUntilStartedThenTerminate(int startsBefore)
{
    QProcess hub;
    hub.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hub.start(QStringLiteral(HARBORLINE_PROGRAM), {});
    ASSERT_TRUE(hub.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return countStartLines() > startsBefore; }, 20000));
    hub.terminate();
    ASSERT_TRUE(hub.waitForFinished(10000));
    EXPECT_EQ(hub.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(hub.exitCode(), 0);
}

} // namespace

TEST(HarborlineProgram, SavesEverySettingWhenStoppedAndReadsThemBack)
{
    QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
    {
        RegistryKey key(HubSettings::kRegistryKey);
        key.setDword(QStringLiteral("logStatusMsgs"), 1);
        key.setString(QStringLiteral("statusLogPath"), statusLogPath());
    }
    runUntilStartedThenTerminate(0);
    {
        RegistryKey key(HubSettings::kRegistryKey);
        EXPECT_EQ(key.valueNames().size(), 60);
        EXPECT_EQ(key.dwordValue(QStringLiteral("syncPort")), 5502u);
        EXPECT_TRUE(key.dwordValue(QStringLiteral("WindowLeft")));
        key.setString(QStringLiteral("serverName"), QStringLiteral("Booth 7"));
        key.setDword(QStringLiteral("pingInterval"), 9);
    }

    runUntilStartedThenTerminate(1);
    const RegistryKey key(HubSettings::kRegistryKey);
    EXPECT_EQ(key.stringValue(QStringLiteral("serverName")), QStringLiteral("Booth 7"));
    EXPECT_EQ(key.dwordValue(QStringLiteral("pingInterval")), 9u);
    EXPECT_EQ(countStartLines(), 2);
}

TEST(HarborlineProgram, SpoolFileOfAHubKilledMidReceiveIsRemovedAtTheNextStart)
{
    QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
    QFile::remove(statusLogPath());
    {
        RegistryKey key(HubSettings::kRegistryKey);
        key.setDword(QStringLiteral("logStatusMsgs"), 1);
        key.setString(QStringLiteral("statusLogPath"), statusLogPath());
    }
    const QDir spool(QDir::homePath() + QStringLiteral("/.local/share/QuillonSystems/Harborline/incoming"));
    const auto spoolFiles = [&spool] { return spool.entryList({QStringLiteral("incoming-*.part")}, QDir::Files); };

    QProcess hub;
    hub.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hub.start(QStringLiteral(HARBORLINE_PROGRAM), {});
    ASSERT_TRUE(hub.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return countStartLines() > 0; }, 20000));
    // A tablet half way through a large photo: its bytes wait in a spool file.
    QTcpSocket tablet;
    tablet.connectToHost(QHostAddress::LocalHost, 5502);
    ASSERT_TRUE(tablet.waitForConnected(5000));
    tablet.write("{\"msg\":\"FILE\",\"name\":\"K\",\"id\":\"1\",\"path\":\"k.jpg\",\"md5\":\"00\",\"data\":\""
                 + QByteArray(4 << 20, 'A'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spoolFiles().isEmpty(); }, 20000));
    hub.kill();
    ASSERT_TRUE(hub.waitForFinished(10000));
    tablet.abort();
    const QStringList left = spoolFiles();
    ASSERT_EQ(left.size(), 1);

    hub.start(QStringLiteral(HARBORLINE_PROGRAM), {});
    ASSERT_TRUE(hub.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return spoolFiles().isEmpty(); }, 20000)) << left.first().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return countStartLines() > 1; }, 20000));
    hub.terminate();
    EXPECT_TRUE(hub.waitForFinished(10000));
}
