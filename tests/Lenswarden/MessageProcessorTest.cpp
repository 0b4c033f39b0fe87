/*
 * Feeds parsed JSON messages straight to the processor and checks what comes out on three sides:
 * the bytes a loopback tablet socket receives, the values recorded by the display, and the state
 * and camera calls left behind. Text replies are read up to their zero byte, while photo and live
 * view bytes follow their header and are read by the length it announces. The processor and the
 * camera access share one clock that moves only when a test advances it, so age limits can be hit
 * to the millisecond. A payload has to be read before the next message is processed, or its bytes
 * would be taken for the next reply.
 */
#include "ManualClock.h"
#include "Printers.h"
#include "Recording.h"
#include "ZeroTerminatedReader.h"
#include "camera/CameraAccess.h"
#include "camera/DownloadedImage.h"
#include "camera/SimulatedBackend.h"
#include "link/LinkState.h"
#include "link/MessageProcessor.h"
#include "link/TabletConnection.h"
#include "link/TabletDisplay.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using Json = nlohmann::ordered_json;

namespace {

// Keeps what the processor sets under its Text or Bar key, so a test can tell a value that was
// replaced from one left over from an earlier message. Reading a text back gives what was set
// before.
class RecordingDisplay : public TabletDisplay
{
public:
    void setText(Text which, const QString& value) override { texts.set(which, value); }
    QString text(Text which) const override { return texts.value(which); }
    void setBarLevel(Bar which, int percent) override { levels.set(which, percent); }
    void setBarColour(Bar which, QRgb colour) override { colours.set(which, colour); }
    void showScreenshot(const QImage& image) override { screenshots.add(image); }

    RecordedValues<Text, QString> texts;
    RecordedValues<Bar, int> levels;
    RecordedValues<Bar, QRgb> colours;
    RecordedList<QImage> screenshots;
};

// The processor with a simulated camera, talking to a tablet socket over loopback.
class MessageProcessorTest : public ::testing::Test
{
protected:
    // Port 0 lets the system pick a free port, which the tablet then asks the server for. The
    // camera comes last, since it is built on the backend and on the lock of the camera access.
    void SetUp() override
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        tablet.connectToHost(QHostAddress::LocalHost, server.serverPort());
        ASSERT_TRUE(server.waitForNewConnection(5000));
        std::unique_ptr<QTcpSocket> accepted(server.nextPendingConnection());
        // A socket from nextPendingConnection is a child of the server. Detaching it leaves the
        // connection as its one owner.
        accepted->setParent(nullptr);
        connection = std::make_unique<TabletConnection>(std::move(accepted));
        // The server side is already accepted here, but the tablet's own socket object still has
        // to learn that it is connected before a test uses it.
        ASSERT_TRUE(tablet.waitForConnected(5000));
        camera->setCamera(std::make_shared<CCanonCamera>(backend, camera->sharedLock(), nullptr));
        // The camera is opened with its lock held. The guard ends with SetUp, so the tests start
        // with the lock free.
        std::lock_guard guard(camera->lock());
        ASSERT_TRUE(camera->camera()->OpenCamera());
    }

    // ProcessMessage runs in the calling thread, so a reply has been handed to the connection when
    // it returns. A command without an answer costs the full wait and gives an empty array.
    QByteArray process(const char* json)
    {
        processor.ProcessMessage(*connection, Json::parse(json));
        return pendingReply();
    }

    // The next message from the program, or empty when none comes.
    QByteArray pendingReply(int waitMs = 200) { return reader.next(waitMs); }

    QByteArray payload(qsizetype size) { return reader.take(size); }

    // A GETEVF answer's frame, or empty when the answer was no frame.
    QByteArray frame(const char* json)
    {
        // The prefix {"EvfFrame": is 12 characters long. From {"EvfFrame":5120} the call to
        // mid(12) leaves 5120} and chopped(1) leaves 5120, the number of bytes to take.
        const QByteArray header = process(json);
        if (!header.startsWith(R"({"EvfFrame":)"))
            return {};
        return payload(header.mid(12).chopped(1).toInt());
    }

    // The total since the fixture was built, not since the last call, so a test compares running
    // totals. Each match adds 1, as true converts to 1.
    int downloads() const
    {
        int count = 0;
        for (const SimulatedCall& call : backend->callLog())
            count += call.text == QLatin1String("downloadLiveViewFrame");
        return count;
    }

    // Members are built in this order and destroyed in reverse: the reader needs the tablet
    // socket, the camera needs the clock, and the processor needs the four shared objects above
    // it.
    QTcpServer server;
    QTcpSocket tablet;
    ZeroTerminatedReader reader{tablet};
    std::unique_ptr<TabletConnection> connection;
    std::shared_ptr<SimulatedBackend> backend = std::make_shared<SimulatedBackend>();
    std::shared_ptr<CLinkState> state = std::make_shared<CLinkState>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<CameraAccess> camera = std::make_shared<CameraAccess>(clock);
    std::shared_ptr<RecordingDisplay> display = std::make_shared<RecordingDisplay>();
    CMessageProcessor processor{state, camera, display, clock};
};

} // namespace

TEST_F(MessageProcessorTest, StatusFillsTheTextsAndBars)
{
    EXPECT_TRUE(process(R"({"cmd":"STATUS","battery":9,"batteryState":"unplugged","lowPowerMode":true,
        "totalStorage":15000,"freeStorage":3000,"signedInAs":"ann","dropboxAccount":"ann@box","status":"ready",
        "touchscreenActions":["Start","Print"]})")
                    .isEmpty());
    using T = TabletDisplay::Text;
    using B = TabletDisplay::Bar;
    EXPECT_EQ(display->texts.value(T::Battery), QStringLiteral("Battery: 9%, unplugged, low power mode"));
    // 9 percent lies under the limit of 10 and so gives the red bar.
    EXPECT_EQ(display->levels.value(B::Battery), 9);
    EXPECT_EQ(display->colours.value(B::Battery), qRgb(226, 0, 0));
    // The amounts arrive in MB and are divided by 1024: 3000 gives 2.9 and 15000 gives 14.6.
    EXPECT_EQ(display->texts.value(T::Storage), QStringLiteral("Storage: 2.9 GB of 14.6 GB remaining"));
    // The bar shows the used share: (15000 - 3000) / 15000 is 80 percent. Its colour does not
    // follow that number, since 80 would be amber; 3000 MB free is well past the 200 where green
    // begins.
    EXPECT_EQ(display->levels.value(B::Storage), 80);
    EXPECT_EQ(display->colours.value(B::Storage), qRgb(6, 176, 37));
    EXPECT_EQ(display->texts.value(T::Tablet),
              QStringLiteral("Signed in as: ann\nDropbox account: ann@box\nStatus: ready"));
    EXPECT_EQ(state->touchscreenActions(), (QStringList{QStringLiteral("Start"), QStringLiteral("Print")}));

    // Members left out keep the bars and remembered texts; the tablet text is rebuilt empty.
    process(R"({"cmd":"STATUS","battery":150,"totalStorage":0,"freeStorage":10})");
    // The bar is capped at 100, while the text keeps the number as it was sent.
    EXPECT_EQ(display->levels.value(B::Battery), 100);
    EXPECT_EQ(display->texts.value(T::Battery), QStringLiteral("Battery: 150%"));
    // No share can be worked out from a total of 0, so the bar stays at the 80 of the first
    // message.
    EXPECT_EQ(display->levels.value(B::Storage), 80);
    EXPECT_TRUE(display->texts.value(T::Tablet).isEmpty());
    EXPECT_EQ(state->signedInAs(), QStringLiteral("ann"));
    EXPECT_EQ(state->dropboxAccount(), QStringLiteral("ann@box"));
    EXPECT_EQ(state->tabletStatus(), QStringLiteral("ready"));
}

TEST_F(MessageProcessorTest, RepliesOfTheCameraCommands)
{
    // The answer turns cmd into msg and repeats evf, but not tv.
    EXPECT_EQ(process(R"({"cmd":"SET","evf":1,"tv":"1/125"})"), R"({"msg":"SET","evf":1})");
    EXPECT_EQ(backend->propertyValue(CameraCode::ShutterSpeed), 0x70u);
    EXPECT_EQ(process(R"({"cmd":"NOPE"})"), R"({"error":"unrecognised cmd"})");
    EXPECT_EQ(process(R"({"cmd":"GETPHOTO"})"), R"({"error":"unable to get photo"})");

    // The failure is used up by the first TAKEPHOTO, so the second one succeeds. The answers also
    // show that evf is repeated when it was sent and left out when it was not.
    backend->injectFocusFailure(1);
    EXPECT_EQ(process(R"({"cmd":"TAKEPHOTO","evf":0})"), R"({"cmd":"TAKEPHOTO","evf":0,"error":"unable to focus"})");
    EXPECT_EQ(process(R"({"cmd":"TAKEPHOTO"})"), R"({"cmd":"TAKEPHOTO"})");
    backend->unplug();
    // The camera does not have to be closed when unplug returns. The wait keeps the event loop
    // running until it is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !camera->isOpen(); }, 5000));
    // These three show the order of the checks: a message without cmd is refused first, then a
    // missing camera, and only then an unknown command. That is why NOPE gets another answer here
    // than it did with the camera open.
    EXPECT_EQ(process(R"({"cmd":"SET"})"), R"({"error":"camera not connected"})");
    EXPECT_EQ(process(R"({"cmd":"NOPE"})"), R"({"error":"camera not connected"})");
    EXPECT_EQ(process(R"({"other":1})"), R"({"error":"expecting JSON cmd"})");
}

TEST_F(MessageProcessorTest, PhotoIsDeliveredOnceAndOnlyWhenLargeEnough)
{
    camera->holdPhoto(std::make_shared<CDownloadedImage>(CameraItemInfo{1000, QStringLiteral("IMG_0001.JPG")},
                                                         QByteArray(1000, 'x')));
    // The refused photo is used up as well: asking again finds none.
    EXPECT_EQ(process(R"({"cmd":"GETPHOTO"})"), R"({"error":"photo size error"})");
    EXPECT_EQ(process(R"({"cmd":"GETPHOTO"})"), R"({"error":"unable to get photo"})");

    const QByteArray bytes(300000, 'p');
    camera->holdPhoto(
        std::make_shared<CDownloadedImage>(CameraItemInfo{300000, QStringLiteral("IMG_0002.JPG")}, bytes));
    EXPECT_EQ(process(R"({"cmd":"GETPHOTO"})"), R"({"Photo":300000})");
    EXPECT_EQ(payload(bytes.size()), bytes);

    // A photo is kept for the tablet 10 seconds, not longer.
    camera->holdPhoto(
        std::make_shared<CDownloadedImage>(CameraItemInfo{300000, QStringLiteral("IMG_0003.JPG")}, bytes));
    // The limit itself still counts as in time: an age of 10000 ms passes a limit of 10000, and
    // 10001 does not. The age is measured on the manual clock, so no real waiting is needed.
    clock->advanceMs(10000);
    camera->expirePhoto(10000);
    EXPECT_EQ(process(R"({"cmd":"GETPHOTO"})"), R"({"Photo":300000})");
    EXPECT_EQ(payload(bytes.size()), bytes);
    camera->holdPhoto(
        std::make_shared<CDownloadedImage>(CameraItemInfo{300000, QStringLiteral("IMG_0004.JPG")}, bytes));
    clock->advanceMs(10001);
    camera->expirePhoto(10000);
    EXPECT_EQ(process(R"({"cmd":"GETPHOTO"})"), R"({"error":"unable to get photo"})");
}

TEST_F(MessageProcessorTest, LiveViewIsServedFromTheFramePrefetchedAhead)
{
    // FF D8 are the two bytes a JPEG picture starts with. The same request also switches the
    // exposure and white balance, because it carries extFlashMode.
    EXPECT_TRUE(frame(R"({"cmd":"GETEVF","extFlashMode":1})").startsWith("\xff\xd8"));
    EXPECT_EQ(backend->propertyValue(CameraCode::ShutterSpeed), CameraCode::TvBulb);
    EXPECT_EQ(backend->propertyValue(CameraCode::WhiteBalance, 0xDEAD), 0u);
    EXPECT_EQ(downloads(), 2); // the answer, then the one fetched ahead 20 ms later

    // The clock has stood still since the prefetch, so the advance is the frame's whole age. 200
    // ms is still fresh enough to serve, 201 ms is not.
    clock->advanceMs(200);
    ASSERT_FALSE(frame(R"({"cmd":"GETEVF"})").isEmpty());
    EXPECT_EQ(downloads(), 3); // served from the prefetch; the next one fetched ahead

    clock->advanceMs(201);
    ASSERT_FALSE(frame(R"({"cmd":"GETEVF"})").isEmpty());
    EXPECT_EQ(downloads(), 5); // the prefetch was too old: a fresh frame, then one ahead

    backend->injectLiveViewNotReady(2, false);
    // Ages the prefetched frame past the limit. Otherwise it could answer the request and the
    // camera's failure would not show.
    clock->advanceMs(201);
    EXPECT_EQ(process(R"({"cmd":"GETEVF"})"), R"({"error":"unable to get EVF frame"})");
}

TEST_F(MessageProcessorTest, ScreenshotsAreReadByTheirLength)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Zero bytes after the end of the PNG do not disturb its decoding. They lift the size well
    // over the 1024 refused below, and would cut the picture short if it were read up to a zero
    // byte.
    picture.append(QByteArray(2000, '\0'));
    const QByteArray header = R"({"SCREEN":)" + QByteArray::number(picture.size()) + "}";
    // The picture is on its way before the header is processed, because ProcessMessage reads it
    // from the connection itself. The header is passed in directly and never crosses the socket.
    tablet.write(picture);
    tablet.flush();
    processor.ProcessMessage(*connection, Json::parse(header.constData()));
    ASSERT_EQ(display->screenshots.size(), 1);
    EXPECT_EQ(display->screenshots.values().first().size(), QSize(64, 48));
    EXPECT_EQ(state->lastScreenshotTime(), clock->secondsSinceEpoch());

    // Too small to be a picture: nothing is read, the bytes after it are left to the framing.
    tablet.write(R"({"cmd":"STATUS"})");
    tablet.flush();
    // The bytes have to be there before the call, or the check for buffered data would say nothing
    // about what the processor left unread.
    ASSERT_TRUE(connection->waitForData(5000));
    processor.ProcessMessage(*connection, Json::parse(R"({"SCREEN":1024})"));
    EXPECT_TRUE(connection->hasBufferedData());
    EXPECT_EQ(connection->takeByte(), '{');
    EXPECT_EQ(display->screenshots.size(), 1);
}
