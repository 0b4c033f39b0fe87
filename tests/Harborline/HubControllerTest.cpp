/*
 * Runs a hub controller with no window and checks its status log file and the reports it emits.
 * Settings go into the registry first, the hub is built and started, and text or counts are then
 * handed to its shared state. The log file is watched by plain polling, while reports are
 * collected by a handler and need this thread's event loop.
 */
#include "core/HubController.h"

#include "Polling.h"
#include "TestEnvironment.h"
#include "platform/RegistryKey.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <vector>

namespace {

// The hub binds its ports and broadcasts its discovery datagram; keep both inside this test.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(HubControllerTest, RunsItsStepsWithoutAWindowAndWhileTheWindowThreadIsBusy)
{
    ASSERT_TRUE(kPrivateNetwork);
    const QString logPath = QDir::homePath() + QStringLiteral("/controller.log");
    {
        // The values must be stored before the hub is built, because it reads its settings while
        // being constructed.
        RegistryKey key(HubSettings::kRegistryKey);
        key.setDword(QStringLiteral("logStatusMsgs"), 1);
        key.setString(QStringLiteral("statusLogPath"), logPath);
        key.setString(QStringLiteral("serverName"), QStringLiteral("Booth 9"));
    }
    HubController hub;
    std::vector<HubReport> reports;
    QObject::connect(&hub, &HubController::reported, [&](const HubReport& report) { reports.push_back(report); });
    hub.start();

    // This thread takes no events while it waits, yet the ticks go on writing the status log.
    hub.state()->AddLogLine(QStringLiteral("while busy"));
    EXPECT_TRUE(pollUntil([&] { return readAll(logPath).contains(": while busy\r\n"); }));
    // Reports reach the handler only when this thread handles events, which pollUntil leaves out;
    // the qWaitFor below then delivers them.
    EXPECT_TRUE(reports.empty());

    const auto logLines = [&] {
        QStringList lines;
        for (const HubReport& report : reports)
            lines += report.logLines;
        return lines;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return logLines().size() == 2; }));
    EXPECT_TRUE(logLines()[0].endsWith(QStringLiteral(" started")));
    EXPECT_TRUE(logLines()[1].endsWith(QStringLiteral(": while busy")));
    const HubReport first = reports.front();
    // section(u',', 1) drops the text up to the first comma, so only the server name is compared.
    EXPECT_EQ(first.title.value_or(QString()).section(u',', 1), QStringLiteral(" Server name: Booth 9"));
    EXPECT_EQ(first.logLabel, QStringLiteral("Log: Printing disabled"));
    EXPECT_EQ(first.devicesHeader, QStringLiteral("Connected devices:"));
    ASSERT_TRUE(first.devices.has_value());
    EXPECT_TRUE(first.devices->isEmpty());

    // Only what changed travels to the window.
    const size_t before = reports.size();
    hub.state()->AddToCounters({0, 4, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() > before && reports.back().logLabel.has_value(); }));
    EXPECT_EQ(reports.back().logLabel, QStringLiteral("Log: Printing disabled, 4 emails"));
    for (size_t i = 1; i < reports.size(); ++i) {
        EXPECT_FALSE(reports[i].title.has_value()) << i;
        EXPECT_FALSE(reports[i].devicesHeader.has_value()) << i;
    }

    hub.state()->AddLogLine(QStringLiteral("after the last tick"));
    hub.stop();
    // No wait separates the last line from stop(), so stopping has to write what is still pending
    // before it returns.
    EXPECT_TRUE(readAll(logPath).endsWith(": after the last tick\r\n"));
}
