/*
 * Guards the camera pointer and a slot for one photo with a shared lock. The methods defined here
 * take that lock themselves, while the inline getters in the header leave it to the caller.
 */
#include "camera/CameraAccess.h"

#include "camera/DownloadedImage.h"
#include "core/Clock.h"

CameraAccess::CameraAccess(std::shared_ptr<Clock> clock)
    : m_lock(std::make_shared<CameraLock>())
    , m_clock(clock ? std::move(clock) : Clock::system())
{
}

void CameraAccess::setCamera(std::shared_ptr<CCanonCamera> camera)
{
    std::lock_guard guard(*m_lock);
    m_camera = std::move(camera);
}

void CameraAccess::deleteCamera()
{
    std::lock_guard guard(*m_lock);
    m_camera.reset();
}

bool CameraAccess::hasCamera() const
{
    std::lock_guard guard(*m_lock);
    return m_camera != nullptr;
}

bool CameraAccess::isOpen() const
{
    std::lock_guard guard(*m_lock);
    return m_camera && m_camera->IsOpen();
}

void CameraAccess::holdPhoto(std::shared_ptr<CDownloadedImage> photo)
{
    std::lock_guard guard(*m_lock);
    m_photo = std::move(photo);
    m_photoArrivedMs = m_clock->tickMs();
}

std::shared_ptr<CDownloadedImage> CameraAccess::takePhoto()
{
    std::lock_guard guard(*m_lock);
    // Emptying the slot in the same step means two callers cannot receive the same photo.
    return std::exchange(m_photo, nullptr);
}

void CameraAccess::expirePhoto(qint64 maxAgeMs)
{
    std::lock_guard guard(*m_lock);
    // A photo exactly maxAgeMs old is kept: with a limit of 5000, it goes at 5001.
    if (m_photo && m_clock->tickMs() - m_photoArrivedMs > maxAgeMs)
        m_photo.reset();
}
