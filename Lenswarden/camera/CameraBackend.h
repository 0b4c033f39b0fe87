#pragma once

#include "camera/CameraCodes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

/** What a backend knows of a picture waiting on the camera. */
struct CameraItemInfo
{
    std::uint64_t size = 0;
    QString fileName;
};

/** A picture on the camera, as named by the backend that reported it. */
using CameraItem = std::uint64_t;

/**
 * Receives the camera's events. A backend calls it from a thread of its own, never from
 * inside one of its own calls, so a handler may take locks that the backend's callers hold.
 */
class CameraEventHandler
{
public:
    virtual ~CameraEventHandler() = default;
    virtual void onStateEvent(std::uint32_t event, std::uint32_t parameter) = 0;
    virtual void onPropertyEvent(std::uint32_t event, std::uint32_t property, std::uint32_t parameter) = 0;
    virtual void onObjectEvent(std::uint32_t event, CameraItem item) = 0;
};

/**
 * The camera layer under CCanonCamera: the first attached camera's session, its
 * properties and commands, live-view frames and picture downloads, each call
 * answering with a CameraCode error (0 for success).
 */
class CameraBackend
{
public:
    virtual ~CameraBackend() = default;

    virtual CameraCode::Error initialise() = 0;
    virtual void terminate() = 0;

    /** Number of attached cameras this backend can drive. */
    virtual CameraCode::Error cameraCount(int& count) = 0;
    /** Opens a session with the first attached camera. */
    virtual CameraCode::Error openSession() = 0;
    virtual void closeSession() = 0;

    virtual CameraCode::Error propertyInfo(std::uint32_t property, std::uint32_t parameter,
                                           CameraCode::PropertyType& type, std::uint32_t& size) = 0;
    virtual CameraCode::Error getUInt32(std::uint32_t property, std::uint32_t parameter, std::uint32_t& value) = 0;
    /** The text's bytes, without the terminating zero. */
    virtual CameraCode::Error getText(std::uint32_t property, std::uint32_t parameter, QByteArray& bytes) = 0;
    virtual CameraCode::Error setUInt32(std::uint32_t property, std::uint32_t parameter, std::uint32_t value) = 0;

    virtual CameraCode::Error sendCommand(std::uint32_t command, std::uint32_t parameter) = 0;
    virtual CameraCode::Error sendStatusCommand(std::uint32_t command, std::uint32_t parameter) = 0;
    /** Tells the camera how much room the computer has for its pictures. */
    virtual CameraCode::Error setHostCapacity(std::uint32_t freeClusters, std::uint32_t bytesPerSector) = 0;

    /** Events of the open session go to handler (null: none); the backend keeps only a weak reference. */
    virtual void setEventHandler(const std::shared_ptr<CameraEventHandler>& handler) = 0;

    /** One live-view JPEG into frame, which keeps its capacity between calls. */
    virtual CameraCode::Error downloadLiveViewFrame(QByteArray& frame) = 0;

    virtual CameraCode::Error itemInfo(CameraItem item, CameraItemInfo& info) = 0;
    /** Downloads the picture into size bytes at buffer. */
    virtual CameraCode::Error downloadItem(CameraItem item, std::uint64_t size, char* buffer) = 0;
    virtual CameraCode::Error downloadComplete(CameraItem item) = 0;
    virtual void releaseItem(CameraItem item) = 0;
};
