#include "TestEnvironment.h"
#include "core/HubSettings.h"
#include "platform/RegistryKey.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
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
