/*
 * Drives a camera object against a simulated backend and checks what reaches the device: property
 * values, the logged calls and their order. Most tests build a Rig, take its lock, open the camera
 * and then act on it, since settings, live view and shutter calls all work on an open session.
 * Pictures and a lost camera come back later through events, so those tests release the lock and
 * poll with a time limit. Model groups, downloaded images and the event queue are tested
 * separately, without a Rig.
 */
#include "Printers.h"
#include "Recording.h"
#include "camera/CameraEventQueue.h"
#include "camera/CameraOwner.h"
#include "camera/CanonCamera.h"
#include "camera/DownloadedImage.h"
#include "camera/ModelGroups.h"
#include "camera/SimulatedBackend.h"
#include "link/CameraSettingsMessage.h"

#include <gtest/gtest.h>

#include <QTest>

#include <atomic>

using namespace CameraCode;

namespace {

class RecordingOwner : public CameraOwner
{
public:
    void postCameraLost() override { ++lost; }
    void postImageDownloaded(std::shared_ptr<CDownloadedImage> image) override { images.add(image); }
    void postCameraOpened(const QString&, const QString&) override {}

    // Atomic because the test polls it while an event may be raising it on another thread.
    std::atomic<int> lost{0};
    RecordedList<std::shared_ptr<CDownloadedImage>> images;
};

// Members are destroyed in reverse order, so the camera goes first, while the backend, owner and
// lock it was given still exist. Keep the camera last: it holds a plain pointer to owner.
struct Rig
{
    explicit Rig(const QString& model = QStringLiteral("Canon EOS 600D"),
                 const QString& serial = QStringLiteral("083021004512"))
    {
        SimulatedCameraSetup setup;
        setup.model = model;
        setup.serialNumber = serial;
        backend = std::make_shared<SimulatedBackend>(setup);
        camera = std::make_unique<CCanonCamera>(backend, lock, &owner);
    }

    // Returns the matching calls in log order. The match is by prefix, so a short prefix gathers
    // several kinds of call, while a trailing space, as in "sendCommand 0x1 ", keeps out longer
    // codes such as 0x102.
    QStringList calls(const QString& prefix) const
    {
        QStringList found;
        for (const SimulatedCall& call : backend->callLog()) {
            if (call.text.startsWith(prefix))
                found.append(call.text);
        }
        return found;
    }

    std::shared_ptr<CameraLock> lock = std::make_shared<CameraLock>();
    RecordingOwner owner;
    std::shared_ptr<SimulatedBackend> backend;
    std::unique_ptr<CCanonCamera> camera;
};

} // namespace

TEST(ModelGroups, ClassifiesByProductName)
{
    struct Case
    {
        const char* name;
        bool s, v, r;
    };
    // Several names begin with another name in the table yet differ in result: "EOS 5D" is in no
    // group while "EOS 5D Mark III" is in two, and "EOS 6D" has liveViewMode while "EOS 6D Mark
    // II" does not. Matching on the start of a name alone would therefore misplace models. The
    // lower-case row shows that case is ignored.
    const Case cases[] = {
        {"Canon EOS 5D Mark III", true, true, false}, {"Canon EOS 5D Mark IV", true, false, false},
        {"Canon EOS 5D", false, false, false},        {"Canon EOS 6D Mark II", true, false, false},
        {"Canon EOS 6D", true, true, false},          {"Canon PowerShot SX70 HS", true, false, true},
        {"Canon EOS 200D II", true, false, false},    {"Canon EOS 400D", false, false, false},
        {"Canon EOS 600D", true, false, false},       {"Canon EOS 7D Mark II", true, true, false},
        {"Canon EOS 7D", true, false, false},         {"Canon EOS Rebel T6i", true, false, false},
        {"canon eos r", true, false, false},          {"Canon EOS-1Ds Mark III", false, false, false},
        {"Canon EOS 80D", true, true, false},         {"Canon EOS Kiss X70", true, false, false},
    };
    for (const Case& c : cases) {
        const ModelGroups groups = ModelGroups::classify(QLatin1String(c.name));
        EXPECT_EQ(groups.shutterButton, c.s) << c.name;
        EXPECT_EQ(groups.liveViewMode, c.v) << c.name;
        EXPECT_EQ(groups.remote, c.r) << c.name;
    }
    // The key drops the outer spaces and the leading brand word, and is in upper case.
    EXPECT_EQ(ModelGroups::modelKey(QStringLiteral(" Canon EOS 5D Mark III ")), QStringLiteral("EOS 5D MARK III"));
}

TEST(CanonCamera, OpensAndReadsIdentity)
{
    struct Case
    {
        const char* serial;
        const char* expected;
    };
    // A numeric serial gets ten digits, unsigned above 2^31; a text under five characters is dropped.
    const Case cases[] = {{"12345", "0000012345"}, {"3000000000", "3000000000"}, {"A12", ""},
                          {"083021004512", "083021004512"}};
    for (const Case& c : cases) {
        Rig rig(QStringLiteral("Canon EOS 600D"), QLatin1String(c.serial));
        // Declared after the rig, so it unlocks before the rig and its lock are destroyed.
        std::lock_guard guard(*rig.lock);
        ASSERT_TRUE(rig.camera->OpenCamera());
        EXPECT_TRUE(rig.camera->IsOpen());
        // Read as a signed 32-bit number, 3000000000 would come out as -1294967296. The
        // twelve-digit serial is returned as it stands, leading zero included.
        EXPECT_EQ(rig.camera->GetSerialNumber(), QLatin1String(c.expected)) << c.serial;
        EXPECT_EQ(rig.camera->GetModelName(), QStringLiteral("Canon EOS 600D"));
        EXPECT_EQ(rig.camera->GetArtist(), QStringLiteral("Quillon Booth"));
    }

    Rig rig;
    rig.backend->unplug();
    std::lock_guard guard(*rig.lock);
    EXPECT_FALSE(rig.camera->OpenCamera());
    EXPECT_FALSE(rig.camera->IsOpen());
    EXPECT_TRUE(rig.camera->GetModelName().isEmpty());
}

TEST(CanonCamera, OpeningTellsTheCameraToHandPicturesOver)
{
    Rig rig;
    std::lock_guard guard(*rig.lock);
    ASSERT_TRUE(rig.camera->OpenCamera());
    EXPECT_EQ(rig.backend->propertyValue(SaveTo), SaveToHost);
    EXPECT_EQ(rig.backend->propertyValue(HostTuning), HostTuningValue);
    // Comparing the whole list also proves that the capacity is sent exactly once per open.
    EXPECT_EQ(rig.calls(QStringLiteral("setHostCapacity")),
              QStringList{QStringLiteral("setHostCapacity 0x7fffffff 0x1000")});
}

TEST(CanonCamera, ClosingPutsBulbBackTo1_125)
{
    Rig rig;
    std::lock_guard guard(*rig.lock);
    ASSERT_TRUE(rig.camera->OpenCamera());
    // Written in capitals here and as "Bulb" in the settings table further down; both must find
    // the same code.
    rig.camera->SetTv(QStringLiteral("BULB"));
    EXPECT_EQ(rig.backend->propertyValue(ShutterSpeed), TvBulb);
    rig.camera->CloseCamera();
    EXPECT_EQ(rig.backend->propertyValue(ShutterSpeed), Tv1_125);
    EXPECT_FALSE(rig.backend->isSessionOpen());
    EXPECT_FALSE(rig.camera->IsOpen());
    // Closing a camera that is already closed must be harmless. There is nothing to compare, so
    // the test passes if the call simply returns.
    rig.camera->CloseCamera();
}

TEST(CanonCamera, SettingsGoThroughTheCodeTables)
{
    struct Case
    {
        const char* json;
        std::uint32_t property;
        // Empty means that the property must not be written at all. An optional is needed because
        // 0 is a real code, the one for automatic ISO.
        std::optional<std::uint32_t> value;
    };
    // The text must match a table entry: "5.0" gives 0x2D, but "5" gives nothing, and neither does
    // the number 125 in place of a text. Once evfWB is present, wb is ignored, even when evfWB is
    // itself unusable, as with the number 5.
    const Case cases[] = {
        {R"({"tv":"1/125"})", ShutterSpeed, 0x70},
        {R"({"tv":"Bulb"})", ShutterSpeed, 0x0C},
        {R"({"tv":"1/127"})", ShutterSpeed, std::nullopt},
        {R"({"av":"4.5"})", Aperture, 0x2B},
        {R"({"av":"5"})", Aperture, std::nullopt},
        {R"({"av":"5.0"})", Aperture, 0x2D},
        {R"({"iso":"auto"})", IsoSpeed, 0x00},
        {R"({"iso":"819200"})", IsoSpeed, 0xB0},
        {R"({"wb":"Custom white balance: PC-4"})", WhiteBalance, 20},
        {R"({"wb":"Auto: White priority"})", WhiteBalance, 23},
        {R"({"evfWB":"Shadow","wb":"Daylight"})", LiveViewWhiteBalance, 8},
        {R"({"evfWB":"Shadow","wb":"Daylight"})", WhiteBalance, std::nullopt},
        {R"({"evfWB":5,"wb":"Daylight"})", WhiteBalance, std::nullopt},
        {R"({"tv":125})", ShutterSpeed, std::nullopt},
    };
    for (const Case& c : cases) {
        Rig rig;
        std::lock_guard guard(*rig.lock);
        ASSERT_TRUE(rig.camera->OpenCamera());
        rig.camera->SetSettings(CameraSettingsFromMessage(nlohmann::ordered_json::parse(c.json)));
        // Returned by the backend for a property that was never set. It must differ from every
        // code in the table, or a skipped write would look like a real one.
        constexpr std::uint32_t untouched = 0xDEAD;
        const std::uint32_t value = rig.backend->propertyValue(c.property, untouched);
        if (c.value)
            EXPECT_EQ(value, *c.value) << c.json;
        else
            EXPECT_EQ(value, untouched) << c.json;
    }
}

TEST(CanonCamera, RefusedSettingLeavesTheOthersApplied)
{
    Rig rig;
    // The refused property sits between two good ones in the message, so the test shows that both
    // the setting before it and the one after it still get through.
    rig.backend->failPropertySets(Aperture);
    std::lock_guard guard(*rig.lock);
    ASSERT_TRUE(rig.camera->OpenCamera());
    // Capture has to start before SetSettings() writes its trace, and reading the captured text
    // ends it. The ordered JSON type matters too: the default one sorts its keys and would give
    // av, iso, tv.
    testing::internal::CaptureStderr();
    rig.camera->SetSettings(
        CameraSettingsFromMessage(nlohmann::ordered_json::parse(R"({"tv":"1/60","av":"8","iso":"400"})")));
    // The trace shows the message in the order the tablet wrote it.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(R"(SetSettings(): {"tv":"1/60","av":"8","iso":"400"})"),
              std::string::npos);
    EXPECT_EQ(rig.backend->propertyValue(ShutterSpeed), 0x68u);
    EXPECT_EQ(rig.backend->propertyValue(Aperture, 0xDEAD), 0xDEADu);
    EXPECT_EQ(rig.backend->propertyValue(IsoSpeed), 0x58u);
}

TEST(CanonCamera, LiveViewSwitchesAndRecoversFromNotReady)
{
    Rig rig;
    std::lock_guard guard(*rig.lock);
    ASSERT_TRUE(rig.camera->OpenCamera());

    // Drops the calls made by opening, so the next check sees only what SetLiveView() sends.
    // Switching off what is already off must write nothing.
    rig.backend->clearCallLog();
    EXPECT_TRUE(rig.camera->SetLiveView(false));
    EXPECT_TRUE(rig.calls(QStringLiteral("set")).isEmpty());

    EXPECT_TRUE(rig.camera->SetLiveView(true));
    EXPECT_TRUE(rig.camera->IsLiveViewOnPC());
    EXPECT_EQ(rig.backend->propertyValue(LiveViewMode), 1u);
    const char* data = nullptr;
    std::uint32_t size = 0;
    ASSERT_TRUE(rig.camera->DownloadLiveViewFrame(data, size));
    EXPECT_GT(size, 1000u);
    // The cast is needed where char is signed: 0xFF would otherwise compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(data[0]), 0xFF);

    // The camera drops live view on its own: the failed download switches it back on.
    rig.backend->injectLiveViewNotReady(1, true);
    EXPECT_FALSE(rig.camera->DownloadLiveViewFrame(data, size));
    EXPECT_TRUE(rig.camera->IsLiveViewOnPC());
    EXPECT_TRUE(rig.camera->DownloadLiveViewFrame(data, size));

    rig.backend->clearCallLog();
    EXPECT_TRUE(rig.camera->SetLiveView(false));
    EXPECT_FALSE(rig.camera->IsLiveViewOnPC());
    // The prefix "se" catches property writes, commands and status commands in one list, so their
    // order relative to each other is checked and not just their presence.
    EXPECT_EQ(rig.calls(QStringLiteral("se")),
              (QStringList{QStringLiteral("setUInt32 0x504 0x0 0x0"), QStringLiteral("sendCommand 0x102 0x0"),
                           QStringLiteral("setUInt32 0x500 0x0 0x0"), QStringLiteral("sendStatusCommand 0x1 0x0")}));
}

TEST(CanonCamera, ShutterFollowsTheModelGroup)
{
    {
        Rig rig(QStringLiteral("Canon EOS 600D"));
        std::lock_guard guard(*rig.lock);
        ASSERT_TRUE(rig.camera->OpenCamera());
        rig.backend->clearCallLog();
        EXPECT_EQ(rig.camera->TakePicture(), Ok);
        const QList<SimulatedCall> log = rig.backend->callLog();
        // Keeps the whole call instead of using calls(), because the time of each command is
        // needed below.
        QList<SimulatedCall> commands;
        for (const SimulatedCall& call : log) {
            if (call.text.startsWith(QLatin1String("sendCommand")))
                commands.append(call);
        }
        ASSERT_EQ(commands.size(), 3);
        EXPECT_EQ(commands[0].text, QStringLiteral("sendCommand 0x4 0x1"));
        EXPECT_EQ(commands[1].text, QStringLiteral("sendCommand 0x4 0x3"));
        EXPECT_EQ(commands[2].text, QStringLiteral("sendCommand 0x4 0x0"));
        // The first command must be held for at least 5000 ticks of the log's clock before the
        // second follows.
        EXPECT_GE((commands[1].at - commands[0].at).count(), 5000);
    }
    {
        Rig rig(QStringLiteral("Canon EOS 400D DIGITAL"));
        std::lock_guard guard(*rig.lock);
        ASSERT_TRUE(rig.camera->OpenCamera());
        rig.backend->clearCallLog();
        // A model outside the shutter button group sends a single command. The focus failure is
        // handed back to the caller, and the one logged command shows that there was no second
        // try.
        rig.backend->injectFocusFailure(1);
        EXPECT_EQ(rig.camera->TakePicture(), FocusFailed);
        EXPECT_EQ(rig.calls(QStringLiteral("sendCommand")), QStringList{QStringLiteral("sendCommand 0x0 0x0")});
    }
}

TEST(CanonCamera, EventsDeliverPhotosAndTheLostCamera)
{
    Rig rig;
    {
        // The lock is held only for this block. Keeping it during the wait below could block the
        // event handling that has to fetch the picture from the camera.
        std::lock_guard guard(*rig.lock);
        ASSERT_TRUE(rig.camera->OpenCamera());
        ASSERT_EQ(rig.camera->TakePicture(), Ok);
    }
    ASSERT_TRUE(rig.owner.images.waitUntil([](const auto& images) { return images.size() == 1; }, 5000));
    {
        const auto image = rig.owner.images.values().front();
        EXPECT_TRUE(image->isJpeg());
        EXPECT_EQ(image->info().size, static_cast<std::uint64_t>(image->bytes().size()));
        EXPECT_EQ(image->info().fileName, QStringLiteral("IMG_0001.JPG"));
    }
    // The item must be released once and only once after its download.
    EXPECT_EQ(rig.calls(QStringLiteral("releaseItem")), QStringList{QStringLiteral("releaseItem 1")});

    rig.backend->fireWillSoonShutDown();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.calls(QStringLiteral("sendCommand 0x1 ")).isEmpty(); }, 5000));

    // Without this, a read of the same property logged earlier could end the wait before the event
    // has been handled.
    rig.backend->clearCallLog();
    rig.backend->firePropertyChanged(LiveViewWatched);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.calls(QStringLiteral("getUInt32 0x510")).isEmpty(); }, 5000));

    rig.backend->unplug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.owner.lost == 1; }, 5000));
    // Taken only after the loss was reported, again so that event handling is not held up.
    std::lock_guard guard(*rig.lock);
    EXPECT_FALSE(rig.camera->IsOpen());

    // Plugged in again as another model: the groups are made afresh.
    SimulatedCameraSetup other;
    other.model = QStringLiteral("Canon EOS 400D DIGITAL");
    rig.backend->plugIn(other);
    ASSERT_TRUE(rig.camera->OpenCamera());
    // The rig started with a model that uses the shutter button, so true here would mean the old
    // groups were kept.
    EXPECT_FALSE(rig.camera->UsesShutterButton());
}

TEST(CanonCamera, EventsAfterTheCameraIsGoneAreDropped)
{
    Rig rig;
    {
        // The lock is held from the shot until the camera is destroyed, so handling that needs it
        // cannot get in between.
        std::lock_guard guard(*rig.lock);
        ASSERT_TRUE(rig.camera->OpenCamera());
        rig.camera->TakePicture();
        rig.camera.reset();
    }
    // Waiting for delivery gives the checks below their meaning: before it, they could pass just
    // because no event had run yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.backend->eventsDelivered(); }, 5000));
    EXPECT_TRUE(rig.calls(QStringLiteral("downloadItem")).isEmpty());
    EXPECT_EQ(rig.owner.images.size(), 0);
}

TEST(DownloadedImage, OnlyJpegFilesCount)
{
    const QByteArray jpeg("\xff\xd8\xff\xe0 rest", 10);
    // Name and content must both fit. The extension may be in either case, but JPEG bytes under a
    // .CR2 name fail, and so do other bytes under a .JPG name.
    EXPECT_TRUE(CDownloadedImage({10, QStringLiteral("IMG_0001.JPG")}, jpeg).isJpeg());
    EXPECT_TRUE(CDownloadedImage({10, QStringLiteral("img_0001.jpg")}, jpeg).isJpeg());
    EXPECT_FALSE(CDownloadedImage({10, QStringLiteral("IMG_0001.CR2")}, jpeg).isJpeg());
    // The length is given because the data holds a zero byte, at which a plain C string would end
    // after three characters.
    EXPECT_FALSE(CDownloadedImage({10, QStringLiteral("IMG_0001.JPG")}, QByteArray("II*\0raw data", 12)).isJpeg());
}

TEST(CameraEventQueue, AFailingHandlerCostsOnlyItsEvent)
{
    // Throws for one event and records any other, so the recorded value shows whether the queue
    // went on after the exception.
    class Handler : public CameraEventHandler
    {
    public:
        void onStateEvent(std::uint32_t event, std::uint32_t) override
        {
            if (event == StateShutDown)
                throw std::bad_alloc();
            delivered = event;
        }
        void onPropertyEvent(std::uint32_t, std::uint32_t, std::uint32_t) override {}
        void onObjectEvent(std::uint32_t, CameraItem) override {}
        std::atomic<std::uint32_t> delivered{0};
    };
    const auto handler = std::make_shared<Handler>();
    CameraEventQueue queue;
    queue.setHandler(handler);
    // The failing event is posted first. If its exception stopped the queue, the second event
    // would never arrive and the wait would run out after five seconds.
    queue.postState(StateShutDown, 0);
    queue.postState(StateWillSoonShutDown, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return handler->delivered == StateWillSoonShutDown; }, 5000));
}
