#pragma once

#include <QString>

#include <memory>

class CDownloadedImage;

/**
 * Where the camera's event handlers and its detection report to. Called on the backend's event
 * thread or the detection thread, sometimes with the camera lock held: an implementation only
 * posts to its own thread and never waits.
 */
class CameraOwner
{
public:
    virtual ~CameraOwner() = default;
    virtual void postCameraLost() = 0;
    virtual void postImageDownloaded(std::shared_ptr<CDownloadedImage> image) = 0;
    /** Detection opened a session with the camera of this model and serial number. */
    virtual void postCameraOpened(const QString& model, const QString& serialNumber) = 0;
};
