/*
 * Runs one camera session over a CameraBackend and turns the tablet's texts and commands into
 * property codes. Opening goes through beginOpen, openBackendSession and finishOpen; m_busy spans
 * the three and m_session marks a session that was taken over. Backend events come in through
 * EventBridge, which takes the camera lock and calls the On... handlers; there a picture is
 * downloaded and, if it is a JPEG, passed to the owner. Closing resets the session and live-view
 * state but keeps the identity last read.
 */
#include "camera/CanonCamera.h"

#include "core/Log.h"
#include "text/Windows1252.h"
#include "camera/CameraOwner.h"
#include "camera/CodeTables.h"
#include "camera/DownloadedImage.h"

#include <chrono>
#include <thread>

using namespace CameraCode;

namespace {

constexpr int kLiveViewStreamBytes = 0x200000;
constexpr std::uint32_t kMaxTextPropertyBytes = 1024;

// Pads to at least four digits and cuts nothing: 0x81 gives "0081", 0x12345 gives "12345".
QString hex4(std::uint32_t value)
{
    return QString::number(value, 16).rightJustified(4, QLatin1Char('0'));
}

// Asks for the type first, so a property the backend holds as text is refused here and can be
// tried with readText.
bool readUInt32(CameraBackend& backend, std::uint32_t property, std::uint32_t& value)
{
    PropertyType type = PropertyType::Unknown;
    std::uint32_t size = 0;
    if (backend.propertyInfo(property, 0, type, size) != Ok || type != PropertyType::UInt32)
        return false;
    return backend.getUInt32(property, 0, value) == Ok;
}

// Text ends at its first zero byte, if there is one. On failure the caller's text keeps its old
// value, which openBackendSession relies on. A reported size of 1023 bytes passes, 1024 is
// refused.
bool readText(CameraBackend& backend, std::uint32_t property, QString& text)
{
    PropertyType type = PropertyType::Unknown;
    std::uint32_t size = 0;
    if (backend.propertyInfo(property, 0, type, size) != Ok || type != PropertyType::Text ||
        size >= kMaxTextPropertyBytes)
        return false;
    QByteArray bytes;
    if (backend.getText(property, 0, bytes) != Ok)
        return false;
    const qsizetype zero = bytes.indexOf('\0');
    text = FromWindows1252(zero < 0 ? bytes : bytes.left(zero));
    return true;
}

} // namespace

// Routes the backend's events to the camera while it exists. Events take the camera lock
// first, and the camera is forgotten under the same lock, so a late event finds nothing.
class CCanonCamera::EventBridge : public CameraEventHandler
{
public:
    EventBridge(CCanonCamera* camera, std::shared_ptr<CameraBackend> backend, std::shared_ptr<CameraLock> lock)
        : m_camera(camera)
        , m_backend(std::move(backend))
        , m_lock(std::move(lock))
    {
    }

    // The destructor calls this with the camera lock already held, which works because the lock is
    // recursive.
    void detach()
    {
        std::lock_guard guard(*m_lock);
        m_camera = nullptr;
    }

    void onStateEvent(std::uint32_t event, std::uint32_t) override
    {
        std::lock_guard guard(*m_lock);
        if (m_camera)
            m_camera->OnCameraStateEvent(event);
    }

    void onPropertyEvent(std::uint32_t event, std::uint32_t property, std::uint32_t) override
    {
        std::lock_guard guard(*m_lock);
        if (m_camera)
            m_camera->OnPropertyEvent(event, property);
    }

    void onObjectEvent(std::uint32_t event, CameraItem item) override
    {
        std::lock_guard guard(*m_lock);
        if (m_camera)
            m_camera->OnObjectEvent(event, item);
        else
            m_backend->releaseItem(item);
    }

private:
    CCanonCamera* m_camera;
    std::shared_ptr<CameraBackend> m_backend;
    std::shared_ptr<CameraLock> m_lock;
};

// The bridge is built from the members, not from the parameters, which have been moved from by
// then. It only stores the pointer to this unfinished object.
CCanonCamera::CCanonCamera(std::shared_ptr<CameraBackend> backend, std::shared_ptr<CameraLock> lock,
                           CameraOwner* owner)
    : m_backend(std::move(backend))
    , m_lock(std::move(lock))
    , m_owner(owner)
    , m_bridge(std::make_shared<EventBridge>(this, m_backend, m_lock))
{
}

// Detaching comes first: an event thread waiting for the lock then finds no camera when it gets
// its turn.
CCanonCamera::~CCanonCamera()
{
    std::lock_guard guard(*m_lock);
    m_bridge->detach();
    CloseCamera();
}

// Opens in one go, with the caller's lock held throughout. An already open camera gives true; one
// that is still opening gives false.
bool CCanonCamera::OpenCamera()
{
    CameraIdentity identity;
    if (!beginOpen(identity))
        return IsOpen();
    const bool opened = openBackendSession(identity);
    return finishOpen(opened, identity);
}

bool CCanonCamera::beginOpen(CameraIdentity& identity)
{
    if (m_session || m_busy)
        return false;
    m_busy = true;
    // The order is that of CameraIdentity's fields, which differs from the order of the members in
    // this class.
    identity = {m_serialNumber, m_productName, m_artist};
    return true;
}

bool CCanonCamera::openBackendSession(CameraIdentity& identity) const
{
    int count = 0;
    if (m_backend->cameraCount(count) != Ok || count == 0)
        return false;
    if (m_backend->openSession() != Ok)
        return false;

    // The serial number comes as a number or as text, depending on the type the backend reports. A
    // number is padded to ten digits: 123456 becomes "0000123456". Zero keeps the serial number
    // handed in. A text of fewer than five characters counts as none.
    std::uint32_t serial = 0;
    if (readUInt32(*m_backend, SerialNumber, serial)) {
        // Written unsigned: a serial number above 2^31 must not turn negative.
        if (serial != 0)
            identity.serialNumber = QString::number(serial).rightJustified(10, QLatin1Char('0'));
    } else {
        readText(*m_backend, SerialNumber, identity.serialNumber);
        if (identity.serialNumber.size() < 5)
            identity.serialNumber.clear();
    }
    // A failed read leaves the text as beginOpen handed it out, so the values of the previous
    // session stay.
    readText(*m_backend, ProductName, identity.productName);
    readText(*m_backend, Artist, identity.artist);
    return true;
}

bool CCanonCamera::finishOpen(bool opened, const CameraIdentity& identity)
{
    if (!opened) {
        m_busy = false;
        return false;
    }
    m_session = true;
    m_serialNumber = identity.serialNumber;
    m_productName = identity.productName;
    m_artist = identity.artist;

    // The backend's queue may hold the handler weakly, so m_bridge is what keeps it alive.
    m_backend->setEventHandler(m_bridge);

    // The results of these three calls are not looked at: a camera that refuses one of them still
    // counts as open.
    m_backend->setUInt32(SaveTo, 0, SaveToHost);
    m_backend->setHostCapacity(0x7FFFFFFF, 4096);
    m_backend->setUInt32(HostTuning, HostTuningParameter, HostTuningValue);

    m_groups = ModelGroups::classify(m_productName);
    // Cleared before the return, since IsOpen() is false while the camera is busy.
    m_busy = false;
    return IsOpen();
}

// Can be called in any state. Without a session it only resets the live-view and busy flags, and
// after a lost connection the backend calls simply fail.
void CCanonCamera::CloseCamera()
{
    if (m_session) {
        m_backend->setEventHandler(nullptr);
        // A shutter left at bulb is set to 1/125. This has to happen before closeSession and while
        // m_session is still true, because GetUInt32Property refuses without a session.
        std::uint32_t tv = 0;
        if (GetUInt32Property(ShutterSpeed, tv) && tv == TvBulb)
            m_backend->setUInt32(ShutterSpeed, 0, Tv1_125);
        m_backend->closeSession();
        m_session = false;
    }
    releaseLiveView();
    m_busy = false;
}

bool CCanonCamera::IsOpen() const
{
    return m_session && !m_busy;
}

// This and the next two getters give an empty text while the camera is closed or opening, although
// the members still hold the last identity.
QString CCanonCamera::GetModelName() const
{
    return IsOpen() ? m_productName : QString();
}

QString CCanonCamera::GetArtist() const
{
    return IsOpen() ? m_artist : QString();
}

QString CCanonCamera::GetSerialNumber() const
{
    return IsOpen() ? m_serialNumber : QString();
}

bool CCanonCamera::GetUInt32Property(std::uint32_t property, std::uint32_t& value)
{
    return m_session && readUInt32(*m_backend, property, value);
}

bool CCanonCamera::GetStringProperty(std::uint32_t property, QString& text)
{
    return m_session && readText(*m_backend, property, text);
}

// Does nothing without a session, and a refusal by the camera is not reported to the caller.
void CCanonCamera::setCode(std::uint32_t property, std::uint32_t code)
{
    if (m_session)
        m_backend->setUInt32(property, 0, code);
}

// A text missing from the table leaves the camera unchanged, as in the setters below. "1/125"
// sends 0x70.
void CCanonCamera::SetTv(const QString& text)
{
    if (const auto code = CodeTables::LookupCode(CodeTables::shutterSpeeds(), text))
        setCode(ShutterSpeed, *code);
}

void CCanonCamera::SetAv(const QString& text)
{
    if (const auto code = CodeTables::LookupCode(CodeTables::apertures(), text))
        setCode(Aperture, *code);
}

void CCanonCamera::SetIso(const QString& text)
{
    // The test is for a found entry, not for a code other than zero: "Auto" has the code 0 and
    // must be sent.
    if (const auto code = CodeTables::LookupCode(CodeTables::isoSpeeds(), text))
        setCode(IsoSpeed, *code);
}

void CCanonCamera::SetWhiteBalance(const QString& text)
{
    if (const auto code = CodeTables::LookupCode(CodeTables::whiteBalances(), text))
        setCode(WhiteBalance, *code);
}

void CCanonCamera::SetEvfWhiteBalance(const QString& text)
{
    if (const auto code = CodeTables::LookupCode(CodeTables::whiteBalances(), text))
        setCode(LiveViewWhiteBalance, *code);
}

void CCanonCamera::SetSettings(const CameraSettings& settings)
{
    if (!IsOpen())
        return;
    DebugTrace(QStringLiteral("SetSettings(): ") + settings.requestText);
    if (settings.tv)
        SetTv(*settings.tv);
    if (settings.av)
        SetAv(*settings.av);
    if (settings.iso)
        SetIso(*settings.iso);
    // The live-view value wins by being present. If its text is not in the table, the plain white
    // balance is still not used.
    if (settings.evfWhiteBalance)
        SetEvfWhiteBalance(*settings.evfWhiteBalance);
    else if (settings.whiteBalance)
        SetWhiteBalance(*settings.whiteBalance);
}

bool CCanonCamera::IsLiveViewOnPC()
{
    std::uint32_t device = 0;
    // Tests one bit, because the value may name other output devices as well.
    return m_session && GetUInt32Property(LiveViewOutputDevice, device) && (device & OutputToHost);
}

// Assigning a new array gives the reserved memory back, so pointers handed out by
// DownloadLiveViewFrame end here.
void CCanonCamera::releaseLiveView()
{
    m_liveViewStream = false;
    m_liveViewFrame = QByteArray();
}

// Brings live view to the wanted state and gives true at once when it is already there. In both
// directions the result is that of writing the output device; refusals of the reset, the end
// command and the unlock are ignored.
bool CCanonCamera::SetLiveView(bool on)
{
    if (!m_session)
        return false;
    std::uint32_t device = 0;
    if (GetUInt32Property(LiveViewOutputDevice, device) && (device & OutputToHost)) {
        if (on)
            return true;
        releaseLiveView();
        // The device is read afresh; a camera that no longer answers, or names no device, counts
        // as a failure.
        if (!GetUInt32Property(LiveViewOutputDevice, device) || device == 0)
            return false;
        m_backend->setUInt32(LiveViewSwitchReset, 0, 0);
        m_backend->sendCommand(EndLiveViewSession, 0);
        const bool switched = m_backend->setUInt32(LiveViewOutputDevice, 0, 0) == Ok;
        m_backend->sendStatusCommand(UiUnlock, 0);
        return switched;
    }
    if (!on)
        return true;
    if (m_backend->setUInt32(LiveViewMode, 0, 1) != Ok)
        return false;
    // The value read is not used: the read only makes sure the camera still answers before the
    // output is switched.
    if (!GetUInt32Property(LiveViewOutputDevice, device))
        return false;
    const bool switched = m_backend->setUInt32(LiveViewOutputDevice, 0, OutputToHost) == Ok;
    m_backend->setUInt32(LiveViewSwitchReset, 0, 0);
    return switched;
}

// Fetches one frame into m_liveViewFrame and lends out its bytes. On failure data and size are
// left alone. When the backend says live view is not ready, the call tries to start it and still
// returns false, so a frame can come only from a later call.
bool CCanonCamera::DownloadLiveViewFrame(const char*& data, std::uint32_t& size)
{
    if (!m_session)
        return false;
    if (!m_liveViewStream) {
        // Reserves 2 MiB (0x200000 bytes) once per live view, so that ordinary frames can reuse
        // the same memory.
        m_liveViewFrame.reserve(kLiveViewStreamBytes);
        m_liveViewStream = true;
    }
    const Error error = m_backend->downloadLiveViewFrame(m_liveViewFrame);
    if (error != Ok) {
        DebugTrace(QStringLiteral("DownloadLiveViewFrame() failed, err=0x") + hex4(error));
        if (error == LiveViewNotReady) {
            std::uint32_t mode = 0;
            if (!GetUInt32Property(LiveViewMode, mode))
                return false;
            // Mode 1 means live view is enabled but may not be sent to the host, so only the
            // output is switched. The check below does the full start if that was not enough.
            if (mode == 1) {
                std::uint32_t device = 0;
                if (!GetUInt32Property(LiveViewOutputDevice, device))
                    return false;
                if (!(device & OutputToHost)) {
                    m_backend->setUInt32(LiveViewOutputDevice, 0, OutputToHost);
                    device = OutputToHost;
                }
                DebugTrace(QStringLiteral("DownloadLiveViewFrame() mode=%1, device=%2").arg(mode).arg(device));
            }
            if (!IsLiveViewOnPC())
                SetLiveView(true);
        }
        return false;
    }
    if (m_liveViewFrame.isEmpty())
        return false;
    data = m_liveViewFrame.constData();
    size = static_cast<std::uint32_t>(m_liveViewFrame.size());
    return true;
}

// Gives the result of the full press or of the single command. The button is released even when
// the full press failed, since it would otherwise stay pressed halfway or fully.
Error CCanonCamera::TakePicture()
{
    if (!m_session)
        return CommunicationError;
    if (UsesShutterButton()) {
        m_backend->sendCommand(PressShutterButton, ButtonHalfway);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const Error result = m_backend->sendCommand(PressShutterButton, ButtonCompletely);
        m_backend->sendCommand(PressShutterButton, ButtonReleased);
        return result;
    }
    // The qualifier is needed: inside this method the bare name would mean the method itself.
    return m_backend->sendCommand(CameraCode::TakePicture, 0);
}

// On a shutdown the session is closed before the owner is told, so the owner finds the camera
// closed when it reacts. A warning of a coming shutdown is answered by extending the timer.
void CCanonCamera::OnCameraStateEvent(std::uint32_t event)
{
    if (event == StateShutDown) {
        CloseCamera();
        if (m_owner)
            m_owner->postCameraLost();
    } else if (event == StateWillSoonShutDown && m_session) {
        m_backend->sendCommand(ExtendShutDownTimer, 0);
    }
}

void CCanonCamera::OnPropertyEvent(std::uint32_t event, std::uint32_t property)
{
    if (event != PropertyChanged)
        return;
    std::uint32_t value = 0;
    if (property == LiveViewWatched || (property == LiveViewMode && m_groups.liveViewMode))
        GetUInt32Property(property, value);
}

// Downloads an offered picture on the event thread. The item is released on each return path here,
// because the backend keeps its record until then.
void CCanonCamera::OnObjectEvent(std::uint32_t event, CameraItem item)
{
    if (event != ObjectTransferRequest) {
        m_backend->releaseItem(item);
        return;
    }
    CameraItemInfo info;
    if (m_backend->itemInfo(item, info) != Ok) {
        m_backend->releaseItem(item);
        return;
    }
    // Checked before any memory is taken for the picture: exactly 512 MiB (536870912 bytes) is
    // accepted, one byte more or an empty file is not.
    if (info.size == 0 || info.size > kMaxPictureBytes) {
        LogMessage(QStringLiteral("Picture %1 refused: %2 bytes").arg(info.fileName).arg(info.size));
        m_backend->releaseItem(item);
        return;
    }
    // The memory is left unfilled, so the bytes may be used only after a successful download.
    QByteArray bytes(static_cast<qsizetype>(info.size), Qt::Uninitialized);
    const bool downloaded = m_backend->downloadItem(item, info.size, bytes.data()) == Ok;
    // Reported after a failed download too, and before the release that makes the item number
    // invalid.
    m_backend->downloadComplete(item);
    m_backend->releaseItem(item);
    if (!downloaded)
        return;
    auto image = std::make_shared<CDownloadedImage>(info, std::move(bytes));
    // Only a JPEG reaches the tablet; a camera that also records raw files keeps those.
    if (!image->isJpeg()) {
        DebugTrace(QStringLiteral("Picture ") + info.fileName + QStringLiteral(" is not a JPEG, not kept"));
        return;
    }
    if (m_owner)
        m_owner->postImageDownloaded(std::move(image));
}
