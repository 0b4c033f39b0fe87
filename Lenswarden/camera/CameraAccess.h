#pragma once

#include "camera/CanonCamera.h"

#include <memory>

class CDownloadedImage;
class Clock;

/**
 * The camera object, its lock and the downloaded-photo slot, shared by the window, the
 * tablet link and the camera's event handlers. Every member is used under lock().
 */
class CameraAccess
{
public:
    explicit CameraAccess(std::shared_ptr<Clock> clock = nullptr);

    CameraLock& lock() const { return *m_lock; }
    std::shared_ptr<CameraLock> sharedLock() const { return m_lock; }

    /** The camera object, or null once it was deleted at close. */
    CCanonCamera* camera() const { return m_camera.get(); }
    /** A share of the camera object, for work that must go on without the lock. */
    std::shared_ptr<CCanonCamera> sharedCamera() const { return m_camera; }
    void setCamera(std::shared_ptr<CCanonCamera> camera);
    /** Forgets the camera object; it ends its session once no one holds a share of it. */
    void deleteCamera();
    bool hasCamera() const;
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
    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<CCanonCamera> m_camera;
    std::shared_ptr<CDownloadedImage> m_photo;
    qint64 m_photoArrivedMs = 0;
};
