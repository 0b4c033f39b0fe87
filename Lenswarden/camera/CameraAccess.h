#pragma once

#include "camera/CanonCamera.h"

#include <QElapsedTimer>

#include <memory>

class CDownloadedImage;

/**
 * The camera object, its lock and the downloaded-photo slot, shared by the window, the
 * tablet link and the camera's event handlers. Every member is used under lock().
 */
class CameraAccess
{
public:
    CameraAccess();

    CameraLock& lock() const { return *m_lock; }
    std::shared_ptr<CameraLock> sharedLock() const { return m_lock; }

    /** The camera object, or null once it was deleted at close. */
    CCanonCamera* camera() const { return m_camera.get(); }
    void setCamera(std::unique_ptr<CCanonCamera> camera);
    void deleteCamera();
    /** The camera exists and a session is open. */
    bool isOpen() const;

    /** Holds a new photo in place of the one held so far. */
    void holdPhoto(std::shared_ptr<CDownloadedImage> photo);
    /** The held photo, which the slot no longer holds afterwards; null without one. */
    std::shared_ptr<CDownloadedImage> takePhoto();
    /** Frees a photo held longer than maxAgeMs. */
    void expirePhoto(qint64 maxAgeMs);

private:
    std::shared_ptr<CameraLock> m_lock;
    std::unique_ptr<CCanonCamera> m_camera;
    std::shared_ptr<CDownloadedImage> m_photo;
    QElapsedTimer m_photoAge;
};
