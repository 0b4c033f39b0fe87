#pragma once

#include <memory>

class CDownloadedImage;

/**
 * Where the camera's event handlers report to. Called on the backend's event thread with the
 * camera lock held: an implementation only posts to its own thread and never waits.
 */
class CameraOwner
{
public:
    virtual ~CameraOwner() = default;
    virtual void postCameraLost() = 0;
    virtual void postImageDownloaded(std::shared_ptr<CDownloadedImage> image) = 0;
};
