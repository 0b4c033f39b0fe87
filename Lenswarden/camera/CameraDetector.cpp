/*
 * Opens the camera on a worker thread so that callers of detect() do not wait. A request wakes
 * run(), which makes one attempt at a time: prepare under the camera lock, open without it, finish
 * under it again, then tell the owner. The thread and the detector each hold a share of the Shared
 * state, which therefore outlives the detector if the thread is detached.
 */
#include "camera/CameraDetector.h"

#include "camera/CameraAccess.h"
#include "camera/CameraOwner.h"
#include "core/Log.h"

#include <condition_variable>
#include <mutex>

// The mutex guards the three flags; camera and owner are set before the thread starts and not
// changed afterwards.
struct CameraDetector::Shared
{
    std::shared_ptr<CameraAccess> camera;
    std::shared_ptr<CameraOwner> owner;
    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false;
    bool attempting = false;
    bool stop = false;
};

CameraDetector::CameraDetector(std::shared_ptr<CameraAccess> camera, std::shared_ptr<CameraOwner> owner)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->camera = std::move(camera);
    m_shared->owner = std::move(owner);
    m_thread = std::thread(&CameraDetector::run, m_shared);
}

CameraDetector::~CameraDetector()
{
    bool attempting = false;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
        // Read under the same lock that sets stop: if it is false, the thread's next look at the
        // flags ends it, even with a request pending.
        attempting = m_shared->attempting;
    }
    m_shared->wake.notify_all();
    // An idle thread ends at once; one inside a slow open is not waited for.
    if (attempting)
        m_thread.detach();
    else
        m_thread.join();
}

bool CameraDetector::detect()
{
    {
        std::lock_guard lock(m_shared->mutex);
        // Requests do not queue up; one made while another is pending or running is turned down.
        if (m_shared->requested || m_shared->attempting)
            return false;
        m_shared->requested = true;
    }
    m_shared->wake.notify_all();
    return true;
}

bool CameraDetector::isDetecting() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->requested || m_shared->attempting;
}

void CameraDetector::run(const std::shared_ptr<Shared>& shared)
{
    for (;;) {
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->requested || shared->stop; });
            if (shared->stop)
                return;
            shared->requested = false;
            // Both flags change under one lock, so isDetecting() sees no gap between request and
            // attempt.
            shared->attempting = true;
        }
        try {
            // An exception leaving the thread function would end the program. Once caught, the
            // flag below is still cleared and detect() can be used again.
            attempt(*shared);
        } catch (const std::exception& error) {
            DebugTrace(QStringLiteral("Camera detection: ") + QString::fromLocal8Bit(error.what()));
        }
        std::lock_guard lock(shared->mutex);
        shared->attempting = false;
    }
}

void CameraDetector::attempt(Shared& shared)
{
    CameraAccess& access = *shared.camera;
    std::shared_ptr<CCanonCamera> camera;
    CameraIdentity identity;
    {
        std::lock_guard guard(access.lock());
        // This share keeps the object alive through the unlocked part, even if deleteCamera() is
        // called meanwhile.
        camera = access.sharedCamera();
        if (!camera || !camera->beginOpen(identity))
            return;
    }
    // The slow part, without the camera lock: the window and the tablet link go on meanwhile.
    camera->backend().terminate();
    camera->backend().initialise();
    const bool opened = camera->openBackendSession(identity);

    QString model;
    QString serial;
    {
        std::lock_guard guard(access.lock());
        // Called after a failed open too, so that the attempt begun by beginOpen() is concluded
        // either way.
        const bool open = camera->finishOpen(opened, identity);
        // The program closed while the camera was opening: nobody will use this session.
        if (access.camera() != camera.get()) {
            camera->CloseCamera();
            return;
        }
        if (!open)
            return;
        if (camera->UsesRemoteMode())
            camera->backend().sendCommand(CameraCode::RemoteMode, 0);
        model = camera->GetModelName();
        serial = camera->GetSerialNumber();
    }
    // The owner is told after the camera lock is released, so its handler does not hold up other
    // users of the camera.
    shared.owner->postCameraOpened(model, serial);
}
