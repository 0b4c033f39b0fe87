#pragma once

#include "camera/CameraBackend.h"
#include "camera/CameraSettings.h"
#include "camera/ModelGroups.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>

class CameraOwner;
class CDownloadedImage;

/** What a camera tells of itself when its session opens. */
struct CameraIdentity
{
    QString serialNumber;
    QString productName;
    QString artist;
};

/** The recursive lock under which every call into the camera object and its backend is made. */
using CameraLock = std::recursive_mutex;

/**
 * The program's one camera: a session with the first attached camera, its identity and
 * model groups, its event handlers, and the tablet's camera commands (exposure, live view,
 * shutter). Callers hold the camera lock around every call.
 */
class CCanonCamera
{
public:
    /** Pictures larger than this are refused. */
    static constexpr std::uint64_t kMaxPictureBytes = 512ull * 1024 * 1024;

    CCanonCamera(std::shared_ptr<CameraBackend> backend, std::shared_ptr<CameraLock> lock, CameraOwner* owner);
    virtual ~CCanonCamera();
    CCanonCamera(const CCanonCamera&) = delete;
    CCanonCamera& operator=(const CCanonCamera&) = delete;

    CameraBackend& backend() const { return *m_backend; }

    bool OpenCamera();

    // OpenCamera in three steps, for a caller that must not hold the camera lock while a
    // camera is slow to answer: beginOpen and finishOpen under the lock, openBackendSession
    // between them without it. Meanwhile the camera counts as not open.
    /** Marks the camera busy and hands out the identity so far; false when open or opening. */
    bool beginOpen(CameraIdentity& identity);
    /** Opens the backend's session and reads what the camera tells; uses no state of this object. */
    bool openBackendSession(CameraIdentity& identity) const;
    /** Takes the session opened (or not) and ends the busy time; true when a session is open. */
    bool finishOpen(bool opened, const CameraIdentity& identity);
    void CloseCamera();
    bool IsOpen() const;

    QString GetModelName() const;
    QString GetArtist() const;
    QString GetSerialNumber() const;
    bool UsesShutterButton() const { return m_groups.shutterButton; }
    bool UsesRemoteMode() const { return m_groups.remote; }

    bool GetUInt32Property(std::uint32_t property, std::uint32_t& value);
    bool GetStringProperty(std::uint32_t property, QString& text);

    void SetTv(const QString& text);
    void SetAv(const QString& text);
    void SetIso(const QString& text);
    void SetWhiteBalance(const QString& text);
    void SetEvfWhiteBalance(const QString& text);
    /** Applies each setting given, in the order tv, av, iso, white balance. */
    void SetSettings(const CameraSettings& settings);

    bool IsLiveViewOnPC();
    bool SetLiveView(bool on);
    /** One live-view JPEG; the bytes stay valid until the next download or until live view ends. */
    bool DownloadLiveViewFrame(const char*& data, std::uint32_t& size);
    CameraCode::Error TakePicture();

    // The event handlers, called by the backend's event thread through the camera lock.
    void OnCameraStateEvent(std::uint32_t event);
    void OnPropertyEvent(std::uint32_t event, std::uint32_t property);
    void OnObjectEvent(std::uint32_t event, CameraItem item);

private:
    class EventBridge;

    void setCode(std::uint32_t property, std::uint32_t code);
    void releaseLiveView();

    std::shared_ptr<CameraBackend> m_backend;
    std::shared_ptr<CameraLock> m_lock;
    CameraOwner* m_owner;
    std::shared_ptr<EventBridge> m_bridge;
    bool m_busy = false;
    bool m_session = false;
    bool m_liveViewStream = false;
    QByteArray m_liveViewFrame;
    QString m_serialNumber;
    QString m_artist;
    QString m_productName;
    ModelGroups m_groups;
};
