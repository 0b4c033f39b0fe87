// The real lenswarden with its simulated camera against a Python tablet, each scenario in a
// network namespace of its own (so port 5010 and the broadcasts stay private to it).
#include "TestEnvironment.h"
#include "commands/LocalCommandServer.h"
#include "link/LinkSecrets.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

namespace {

// Without root the skip returns from this helper, and since a scenario test does nothing after the
// call, the whole test counts as skipped. The script's exit code decides the result.
void runScenario(const QString& scenario)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "skipped: the scenario runs in network namespaces of its own, which need root";
    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The proof strings travel in the environment, which unshare and python3 pass on to the
    // script, so they do not show up among the command's arguments.
    environment.insert(QStringLiteral("TABLET_PROOF_PREFIX"), QString::fromLatin1(LinkSecrets::proofPrefix()));
    environment.insert(QStringLiteral("TABLET_PROOF_CONSTANT"), QString::fromLatin1(LinkSecrets::proofConstant()));
    environment.insert(QStringLiteral("TABLET_HASH_TEMPLATE"),
                       QString::fromLatin1(LinkSecrets::discoveryHashTemplate()));
    peer.setProcessEnvironment(environment);
    // With both channels merged, one readAll() returns errors and normal output together.
    peer.setProcessChannelMode(QProcess::MergedChannels);
    // unshare replaces itself with the command after its options, so the exit code read below is
    // the script's own.
    peer.start(QStringLiteral("unshare"),
               {QStringLiteral("--net"), QStringLiteral("python3"),
                QStringLiteral(QUILLON_SOURCE_DIR "/tests/Lenswarden/tablet_peer.py"), QStringLiteral("--program"),
                QStringLiteral(LENSWARDEN_PROGRAM), QStringLiteral("--scenario"), scenario});
    ASSERT_TRUE(peer.waitForStarted());
    // Two minutes at most. On a timeout the assertion leaves the function, and the destructor of
    // QProcess kills unshare's process.
    ASSERT_TRUE(peer.waitForFinished(120000));
    const QString output = QString::fromUtf8(peer.readAll());
    EXPECT_EQ(peer.exitCode(), 0) << qPrintable(output);
    // Printed on success too, so the script's log lands in the test output.
    std::fputs(qPrintable(output), stdout);
}

} // namespace

TEST(TabletPeer, HandshakeAndFraming)
{
    runScenario(QStringLiteral("handshake"));
}

TEST(TabletPeer, LiveViewPhotoAndScreenshots)
{
    runScenario(QStringLiteral("camera"));
}

TEST(TabletPeer, DeadTabletsAreNoticed)
{
    runScenario(QStringLiteral("dead_peer"));
}

TEST(TabletPeer, DiscoveryBroadcast)
{
    runScenario(QStringLiteral("broadcast"));
}

TEST(TabletPeer, TouchCommandFromASecondProgram)
{
    runScenario(QStringLiteral("operator"));
}

// The command-line form needs no network: it hands its command to the socket of the running
// program of the same user, here one this test listens on.
TEST(LenswardenProgram, SendTouchHandsItsCommandToTheRunningProgram)
{
    // Waits with a running event loop instead of waitForFinished(), which would block this thread:
    // the server listening below lives in the same thread and could not take the command.
    const auto run = [](const QString& name, QByteArray& output) {
        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(LENSWARDEN_PROGRAM), {QStringLiteral("--send-touch"), name});
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000));
        output = program.readAll();
        return program.exitCode();
    };
    QByteArray output;
    // Has to come before listen(): with nobody on the socket the program must report that and exit
    // with 1.
    EXPECT_EQ(run(QStringLiteral("start"), output), 1);
    EXPECT_TRUE(output.contains("Lenswarden is not running.")) << output.constData();

    CLocalCommandServer server;
    QString error;
    ASSERT_TRUE(server.listen(CLocalCommandServer::defaultPath(), error)) << error.toStdString();
    QSignalSpy commands(&server, &CLocalCommandServer::touchCommand);
    EXPECT_EQ(run(QStringLiteral("Start session"), output), 0) << output.constData();
    // No further wait: the command must have arrived by the time the sending program has exited.
    // The name holds a space and must still come through as one argument.
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.first().first().toString(), QStringLiteral("Start session"));
}
