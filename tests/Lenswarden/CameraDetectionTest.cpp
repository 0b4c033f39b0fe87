// Detection opens the camera on its own thread and holds the camera lock only around the open.
#include "Printers.h"
#include "Recording.h"
#include "camera/CameraAccess.h"
#include "camera/CameraDetector.h"
#include "camera/CameraOwner.h"
#include "camera/SimulatedBackend.h"

#include <gtest/gtest.h>

#include <QTest>

#include <mutex>

namespace {

// Joins model and serial number into one string per report, so a test can compare a whole report
// at once. The other two notifications are ignored because these tests do not use them.
class OpenedRecorder : public CameraOwner
{
public:
    void postCameraLost() override {}
    void postImageDownloaded(std::shared_ptr<CDownloadedImage>) override {}
    void postCameraOpened(const QString& model, const QString& serialNumber) override
    {
        opened.add(model + QStringLiteral(" / ") + serialNumber);
    }
    QStringList reports() const { return opened.values(); }

    RecordedList<QString> opened;
};

// Connects a simulated camera to the access object and owner that a detector needs. The parts are
// shared pointers, so an open still running can outlive the detector that began it.
struct Rig
{
    explicit Rig(const QString& model = QStringLiteral("Canon PowerShot SX70 HS"))
    {
        SimulatedCameraSetup setup;
        setup.model = model;
        setup.serialNumber = QStringLiteral("12345");
        backend = std::make_shared<SimulatedBackend>(setup);
        // The camera gets the access object's own lock, so lockIsFree() tests the very lock the
        // camera works under.
        access->setCamera(std::make_shared<CCanonCamera>(backend, access->sharedLock(), owner.get()));
    }

    // Matches the whole logged text, arguments included, unlike a prefix search.
    int calls(const QString& text) const
    {
        int count = 0;
        for (const SimulatedCall& call : backend->callLog())
            count += call.text == text;
        return count;
    }

    // Tries the lock without waiting and gives it back on return, so the check itself cannot block
    // or leave the lock taken.
    bool lockIsFree() const
    {
        std::unique_lock lock(access->lock(), std::try_to_lock);
        return lock.owns_lock();
    }

    std::shared_ptr<SimulatedBackend> backend;
    std::shared_ptr<CameraAccess> access = std::make_shared<CameraAccess>();
    std::shared_ptr<OpenedRecorder> owner = std::make_shared<OpenedRecorder>();
};

} // namespace

TEST(CameraDetector, ASlowOpenLeavesTheCameraLockFreeAndRunsOnce)
{
    Rig rig;
    CameraDetector detector(rig.access, rig.owner);
    // Set before detect(), so the open is sure to stop at a known point. The wait below is needed
    // because detect() returns before the open has got there.
    rig.backend->holdOpens(true);
    ASSERT_TRUE(detector.detect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.backend->isOpenWaiting(); }, 5000));

    // Others use the camera meanwhile; it counts as not open, and a second attempt is refused.
    EXPECT_TRUE(rig.lockIsFree());
    EXPECT_FALSE(rig.access->isOpen());
    EXPECT_TRUE(detector.isDetecting());
    EXPECT_FALSE(detector.detect());

    rig.backend->holdOpens(false);
    ASSERT_TRUE(rig.owner->opened.waitUntil([](const QStringList& opened) { return !opened.isEmpty(); }, 5000));
    EXPECT_EQ(rig.owner->reports(), QStringList{QStringLiteral("Canon PowerShot SX70 HS / 0000012345")});
    EXPECT_TRUE(rig.access->isOpen());
    EXPECT_EQ(rig.calls(QStringLiteral("openSession")), 1);
    EXPECT_EQ(rig.calls(QStringLiteral("terminate")), 1);
    // A camera of the remote group is switched to remote mode once open.
    EXPECT_EQ(rig.calls(QStringLiteral("sendCommand 0x10f 0x0")), 1);

    // The report can arrive before the attempt has fully ended, and a detect() made in between
    // would be refused, as above.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detector.isDetecting(); }, 5000));
    EXPECT_TRUE(detector.detect()); // nothing to do for an open camera
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detector.isDetecting(); }, 5000));
    EXPECT_EQ(rig.calls(QStringLiteral("openSession")), 1);
}

TEST(CameraDetector, NoCameraMeansNoReport)
{
    Rig rig;
    rig.backend->unplug();
    CameraDetector detector(rig.access, rig.owner);
    // True means that an attempt was started, not that a camera was found.
    ASSERT_TRUE(detector.detect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detector.isDetecting(); }, 5000));
    EXPECT_TRUE(rig.owner->reports().isEmpty());
    EXPECT_FALSE(rig.access->isOpen());
    EXPECT_EQ(rig.calls(QStringLiteral("openSession")), 0);
}

TEST(CameraDetector, ASessionOpenedAfterTheCameraWasDeletedIsClosed)
{
    Rig rig;
    // Held by pointer so the test can destroy it in the middle of an open.
    auto detector = std::make_unique<CameraDetector>(rig.access, rig.owner);
    rig.backend->holdOpens(true);
    ASSERT_TRUE(detector->detect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.backend->isOpenWaiting(); }, 5000));
    // The order matters: camera and detector both go while the open is held, and only then may it
    // finish. The late session then belongs to nobody and has to be closed. The test watches the
    // call log for that, as there is no detector left to ask.
    rig.access->deleteCamera();
    detector.reset(); // the program closes while the open still runs
    rig.backend->holdOpens(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.calls(QStringLiteral("closeSession")) == 1; }, 5000));
    EXPECT_FALSE(rig.backend->isSessionOpen());
    EXPECT_TRUE(rig.owner->reports().isEmpty());
}
