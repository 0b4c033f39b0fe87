// The link's worker thread in-process, for what the operator's side drives: the pending command.
#include "FreePort.h"
#include "Printers.h"
#include "Recording.h"
#include "ZeroTerminatedReader.h"
#include "camera/CameraAccess.h"
#include "link/LinkProof.h"
#include "link/LinkSecrets.h"
#include "link/LinkState.h"
#include "link/TabletDisplay.h"
#include "link/TabletLink.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

#include <thread>

namespace {

// Keeps the status texts and drops everything else. The link's worker thread sets them while the
// test thread reads the latest one, which is empty until the first arrives.
class StatusDisplay : public TabletDisplay
{
public:
    void setText(Text which, const QString& value) override
    {
        if (which == Text::Status)
            status.add(value);
    }
    QString text(Text) const override { return {}; }
    QString statusText() const { return status.last().value_or(QString()); }
    void setBarLevel(Bar, int) override {}
    void setBarColour(Bar, QRgb) override {}
    void showScreenshot(const QImage&) override {}

private:
    RecordedList<QString> status;
};

// Runs the real link loop on its own thread, with the test thread playing the tablet over
// loopback. Results are therefore awaited with a time limit instead of being read straight after a
// call. The camera access holds no camera, which is why commands that need one are refused.
class TabletLinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TabletLinkSetup setup;
        // With port 0 the system picks the port, and the worker publishes it through the state.
        // Announcements go to loopback, so they stay on this machine.
        setup.tcpPort = 0;
        setup.udpPort = freeUdpPort();
        setup.broadcastDestinations = {QHostAddress(QHostAddress::LocalHost).toIPv4Address()};
        // Set before the thread starts, because clearing this flag is how TearDown tells the loop
        // to end.
        state->setRunning(true);
        auto link = std::make_shared<CTabletLink>(setup, state, std::make_shared<CameraAccess>(),
                                                  display);
        // The lambda holds its own share of the link, which keeps it alive after SetUp has
        // returned.
        worker = std::thread([link] { link->TabletLinkThread(); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return state->listeningPort() != 0; }, 5000));
        port = state->listeningPort();
        tablet.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(tablet.waitForConnected(5000));
        // The system completes a connection before the worker has accepted it, so the tablet being
        // connected is not enough. A command queued too early would be dropped.
        ASSERT_TRUE(QTest::qWaitFor([&] { return state->hasConnection(); }, 5000));
    }

    // The flag has to be cleared before the join, or the join would wait for a loop that goes on.
    // Destroying a thread that was not joined would end the whole program.
    void TearDown() override
    {
        state->setRunning(false);
        worker.join();
        EXPECT_FALSE(state->isAlive());
    }

    QByteArray next(int waitMs = 2000) { return reader->next(waitMs); }

    void send(const QByteArray& bytes)
    {
        tablet.write(bytes);
        tablet.flush();
    }

    // Replaces the reader along with the connection, so that nothing it had buffered from the old
    // one is taken for an answer on the new one.
    void connectAgain()
    {
        tablet.abort();
        reader = std::make_unique<ZeroTerminatedReader>(tablet);
        tablet.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(tablet.waitForConnected(5000));
    }

    // The proof is the SHA-1 of prefix, seed, constant and id, joined in that order. The seed s1
    // and the id pad must be the same in the hash and in the message. The closing zero byte is
    // added on its own because a literal would end at it.
    void authorise()
    {
        const QString hash = LinkProof::Sha1HexUpper(QString::fromLatin1(LinkSecrets::proofPrefix()) +
                                                     QStringLiteral("s1") +
                                                     QString::fromLatin1(LinkSecrets::proofConstant()) +
                                                     QStringLiteral("pad"));
        send(R"({"cmd":"Connect","seed":"s1","id":"pad","hash":")" + hash.toLatin1() + "\"}" + QByteArray(1, '\0'));
        ASSERT_EQ(next(), R"({"msg":"authorised"})");
    }

    std::shared_ptr<CLinkState> state = std::make_shared<CLinkState>();
    std::shared_ptr<StatusDisplay> display = std::make_shared<StatusDisplay>();
    std::thread worker;
    quint16 port = 0;
    QTcpSocket tablet;
    std::unique_ptr<ZeroTerminatedReader> reader = std::make_unique<ZeroTerminatedReader>(tablet);
};

} // namespace

TEST_F(TabletLinkTest, PendingCommandWaitsForAuthorisationAndWholeMessages)
{
    // Queued before the handshake: the tablet hears the handshake's answer first.
    state->QueueCommand(QStringLiteral("Start"), true);
    authorise();
    EXPECT_EQ(next(), R"({"cmd":"TOUCH","value":"Start","mustBeDefined":true})");

    // The answer to the first message shows the link has read the half message after it;
    // the command queued then goes out only once that message is whole and answered.
    send(R"({"cmd":"NOPE"})" + QByteArray(1, '\0') + R"({"cmd":"NO)");
    EXPECT_EQ(next(), R"({"error":"camera not connected"})");
    state->QueueCommand(QStringLiteral("SCREEN"), false);
    send(R"(PE"})" + QByteArray(1, '\0'));
    EXPECT_EQ(next(), R"({"error":"camera not connected"})");
    // SCREEN goes out as a command of its own, while other texts are wrapped as the value of a
    // TOUCH command.
    EXPECT_EQ(next(), R"({"cmd":"SCREEN"})");

    state->QueueCommand(QStringLiteral(R"({"cmd":"logout"})"), false);
    // A queued text that is JSON itself travels as a string with its quotes escaped, and the flag
    // is passed on as it was queued.
    EXPECT_EQ(next(), R"({"cmd":"TOUCH","value":"{\"cmd\":\"logout\"}","mustBeDefined":false})");
}

TEST_F(TabletLinkTest, WithoutCameraOnlyStatusIsServed)
{
    // Authorised first, so that the refusals below come from the missing camera and not from the
    // missing proof.
    authorise();
    send(R"({"cmd":"GETEVF"})" + QByteArray(1, '\0'));
    EXPECT_EQ(next(), R"({"error":"camera not connected"})");
    // STATUS has no answer: the next one the tablet hears is that of the message after it.
    send(R"({"cmd":"STATUS","battery":50})" + QByteArray(1, '\0') + R"({"cmd":"SET"})" + QByteArray(1, '\0'));
    EXPECT_EQ(next(), R"({"error":"camera not connected"})");
}

TEST_F(TabletLinkTest, ConnectWithoutProofKeepsTheAuthorisation)
{
    authorise();
    // Members the tablet did not send leave their line in place with nothing after the label.
    EXPECT_EQ(display->statusText(), QStringLiteral("Device name: \nDevice id: pad\nSoftware version: "));
    send(R"({"cmd":"Connect","id":"other","name":"Booth","version":"5"})" + QByteArray(1, '\0'));
    EXPECT_EQ(next(), R"({"msg":"authorised"})");
    // Without a proof the new name and version are shown, but the id it claimed is not.
    EXPECT_EQ(display->statusText(), QStringLiteral("Device name: Booth\nDevice id: \nSoftware version: 5"));
    send(R"({"cmd":"Connect","seed":"s1","id":"pad","hash":"0000"})" + QByteArray(1, '\0'));
    // A proof that is sent is checked even on an authorised connection, and a wrong one is
    // refused.
    EXPECT_EQ(next(), R"({"error":"not authorised"})");
    EXPECT_EQ(display->statusText(), QStringLiteral("Device authorisation failure"));
}

TEST_F(TabletLinkTest, ConnectionsQueuedWhileATabletIsServedAreAllTakenInTurn)
{
    authorise();
    // Two more connect while the first tablet is served, and give up before their turn.
    QTcpSocket waiting[2];
    for (QTcpSocket& socket : waiting) {
        socket.connectToHost(QHostAddress::LocalHost, port);
        ASSERT_TRUE(socket.waitForConnected(5000));
    }
    for (QTcpSocket& socket : waiting)
        socket.abort();
    // The new connection stands behind the two that gave up. The worker has to get through both of
    // them before the handshake is answered, within the 2 seconds that authorise waits.
    connectAgain();
    authorise();
}

TEST_F(TabletLinkTest, AScreenshotAnnouncedTooSmallReadsNothing)
{
    const QByteArray zero(1, '\0');
    // Not authorised: each message is refused, none is swallowed as the screenshot's bytes.
    send(R"({"SCREEN":500})" + zero + R"({"cmd":"GETPHOTO"})" + zero);
    // Two answers for two messages: had 500 bytes been read as a picture, the GETPHOTO after the
    // header would have been lost and the second wait would run out.
    EXPECT_EQ(next(), R"({"error":"not authorised"})");
    EXPECT_EQ(next(), R"({"error":"not authorised"})");

    authorise();
    send(R"({"SCREEN":1024})" + zero + R"({"cmd":"NOPE"})" + zero);
    // The header itself gets no answer once the tablet is authorised, so this one belongs to NOPE.
    // A length of 1024 still counts as too small.
    EXPECT_EQ(next(), R"({"error":"camera not connected"})");
    // What does follow such a header is skipped up to the next message.
    send(R"({"SCREEN":16})" + zero + QByteArray(16, '\xd8') + R"({"cmd":"NOPE"})" + zero);
    // The 16 bytes stand in front of the next message and are dropped as junk, which leaves NOPE
    // whole.
    EXPECT_EQ(next(), R"({"error":"camera not connected"})");
}
