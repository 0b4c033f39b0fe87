#include "camera/CameraAccess.h"

#include "camera/DownloadedImage.h"

CameraAccess::CameraAccess()
    : m_lock(std::make_shared<CameraLock>())
{
}

void CameraAccess::setCamera(std::unique_ptr<CCanonCamera> camera)
{
    std::lock_guard guard(*m_lock);
    m_camera = std::move(camera);
}

void CameraAccess::deleteCamera()
{
    std::lock_guard guard(*m_lock);
    m_camera.reset();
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
    m_photoAge.start();
}

std::shared_ptr<CDownloadedImage> CameraAccess::takePhoto()
{
    std::lock_guard guard(*m_lock);
    return std::exchange(m_photo, nullptr);
}

void CameraAccess::expirePhoto(qint64 maxAgeMs)
{
    std::lock_guard guard(*m_lock);
    if (m_photo && m_photoAge.elapsed() > maxAgeMs)
        m_photo.reset();
}
