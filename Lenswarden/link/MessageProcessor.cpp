/*
 * Turns each JSON message from the tablet into display updates, camera calls and replies.
 * ProcessMessage picks the handler: without "cmd" only a screenshot header is accepted, STATUS
 * needs no camera, and the other commands are refused while the camera is closed. Calls on the
 * camera object are made under CameraAccess's lock, and replies go out after it is released.
 * Live-view frames pass through m_prefetch, which holds at most one frame, fetched ahead for the
 * next GETEVF. reset() belongs between two tablets, or the second could be sent a frame fetched
 * for the first.
 */
#include "link/MessageProcessor.h"

#include "camera/CameraAccess.h"
#include "camera/DownloadedImage.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "link/CameraSettingsMessage.h"
#include "link/JsonText.h"
#include "link/LinkState.h"
#include "link/StatusTexts.h"
#include "link/TabletConnection.h"
#include "link/TabletDisplay.h"

#include <QImage>

#include <algorithm>
#include <optional>

using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 kPrefetchMaxAgeMs = 200;
constexpr int kPrefetchDelayMs = 20;
constexpr qint64 kMinPhotoBytes = 1024;

// A missing member or one that is no number gives nullopt, so callers can tell absent from 0. A
// fraction is cut off: 49.9 gives 49.
std::optional<qint64> integerMember(const Json& message, const char* key)
{
    const auto it = message.find(key);
    if (it == message.end() || !it->is_number())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<qint64>();
    const double value = it->get<double>();
    // Casting a double outside qint64's range (about ±9.22e18) is undefined, so the bounds stay
    // inside it. The negated form also refuses NaN, which fails both comparisons.
    if (!(value > -9.0e18 && value < 9.0e18))
        return std::nullopt;
    return static_cast<qint64>(value);
}

std::optional<QString> stringMember(const Json& message, const char* key)
{
    const auto it = message.find(key);
    if (it == message.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

void reply(TabletConnection& connection, const Json& json)
{
    connection.sendMessage(JsonBytes(json));
}

} // namespace

CMessageProcessor::CMessageProcessor(std::shared_ptr<CLinkState> state, std::shared_ptr<CameraAccess> camera,
                                     std::shared_ptr<TabletDisplay> display, std::shared_ptr<Clock> clock)
    : m_state(std::move(state))
    , m_camera(std::move(camera))
    , m_display(std::move(display))
    , m_clock(clock ? std::move(clock) : Clock::system())
{
}

void CMessageProcessor::reset()
{
    m_prefetch.clear();
}

void CMessageProcessor::ProcessMessage(TabletConnection& connection, const Json& message)
{
    const std::optional<QString> cmd = stringMember(message, "cmd");
    if (!cmd) {
        if (message.contains("SCREEN")) {
            handleScreen(connection, message);
        } else {
            DebugTrace(QStringLiteral("ProcessMessage: Unexpected JSON: ") + JsonText(message));
            reply(connection, {{"error", "expecting JSON cmd"}});
        }
        return;
    }
    // Handled before the camera check, so a tablet's report is shown with no camera open. It gets
    // no reply.
    if (*cmd == QLatin1String("STATUS")) {
        handleStatus(message);
        return;
    }
    // The camera may go between this check and a handler's own lock turn, so the handlers that use
    // camera() test it again for null.
    if (!m_camera->isOpen()) {
        reply(connection, {{"error", "camera not connected"}});
        return;
    }
    if (*cmd == QLatin1String("SET"))
        handleSet(connection, message);
    else if (*cmd == QLatin1String("GETEVF"))
        handleGetEvf(connection, message);
    else if (*cmd == QLatin1String("TAKEPHOTO"))
        handleTakePhoto(connection, message);
    else if (*cmd == QLatin1String("GETPHOTO"))
        handleGetPhoto(connection);
    else {
        const QString line = QStringLiteral("ProcessMessage: unrecognised cmd: ") + JsonText(message);
        LogMessage(line);
        DebugTrace(line);
        reply(connection, {{"error", "unrecognised cmd"}});
    }
}

void CMessageProcessor::handleStatus(const Json& message)
{
    DebugTrace(QStringLiteral("ProcessMessage: STATUS: ") + JsonText(message));
    handleBattery(message);
    handleStorage(message);
    handleTabletText(message);
    const auto actions = message.find("touchscreenActions");
    if (actions != message.end() && actions->is_array()) {
        QStringList names;
        // Entries that are no strings are passed over. An empty array is still handed on as an
        // empty list, while a missing member makes no call.
        for (const Json& entry : *actions) {
            if (entry.is_string())
                names.append(QString::fromStdString(entry.get<std::string>()));
        }
        m_state->UpdateTouchscreenActions(names);
    }
}

void CMessageProcessor::handleBattery(const Json& message)
{
    const std::optional<qint64> battery = integerMember(message, "battery");
    if (!battery)
        return;
    // Only the bar is held to 0 to 100. Colour and text get the reported figure, so 130 fills the
    // bar and reads "Battery: 130%".
    const int level = static_cast<int>(std::clamp<qint64>(*battery, 0, 100));
    m_display->setBarLevel(TabletDisplay::Bar::Battery, level);
    m_display->setBarColour(TabletDisplay::Bar::Battery, StatusTexts::batteryColour(*battery));
    const auto lowPower = message.find("lowPowerMode");
    const QString text = StatusTexts::batteryText(*battery, stringMember(message, "batteryState"),
                                                  lowPower != message.end() && lowPower->is_boolean() &&
                                                      lowPower->get<bool>());
    // Set only when it differs, so repeated reports do not hand the window the same text again.
    if (m_display->text(TabletDisplay::Text::Battery) != text)
        m_display->setText(TabletDisplay::Text::Battery, text);
}

void CMessageProcessor::handleStorage(const Json& message)
{
    const std::optional<qint64> total = integerMember(message, "totalStorage");
    const std::optional<qint64> free = integerMember(message, "freeStorage");
    // A share needs both figures and a total above 0; otherwise the storage bar and text keep what
    // they last showed.
    if (!total || !free || *total <= 0)
        return;
    m_display->setBarLevel(TabletDisplay::Bar::Storage, StatusTexts::storageUsedPercent(*free, *total));
    m_display->setBarColour(TabletDisplay::Bar::Storage, StatusTexts::storageColour(*free));
    const QString text = StatusTexts::storageText(*free, *total);
    if (m_display->text(TabletDisplay::Text::Storage) != text)
        m_display->setText(TabletDisplay::Text::Storage, text);
}

// The text is built from this report alone: a member it lacks vanishes from the window, while
// m_state keeps the last value. An empty Dropbox account is stored but gets no line. With
// signedInAs "A" and status "Ready" the text is "Signed in as: A", a line break, then "Status:
// Ready".
void CMessageProcessor::handleTabletText(const Json& message)
{
    QString text;
    if (const auto signedInAs = stringMember(message, "signedInAs")) {
        m_state->setSignedInAs(*signedInAs);
        text = QStringLiteral("Signed in as: ") + *signedInAs;
    }
    if (const auto dropbox = stringMember(message, "dropboxAccount")) {
        m_state->setDropboxAccount(*dropbox);
        if (!dropbox->isEmpty()) {
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            text += QStringLiteral("Dropbox account: ") + *dropbox;
        }
    }
    if (const auto status = stringMember(message, "status")) {
        m_state->setTabletStatus(*status);
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QStringLiteral("Status: ") + *status;
        // The whole text is compared, before it is set below, so a repeated report logs nothing
        // but a changed account logs the status again.
        if (text != m_display->text(TabletDisplay::Text::Tablet))
            LogMessage(QStringLiteral("Status: ") + *status);
    }
    if (text != m_display->text(TabletDisplay::Text::Tablet))
        m_display->setText(TabletDisplay::Text::Tablet, text);
}

void CMessageProcessor::handleSet(TabletConnection& connection, const Json& message)
{
    // This answer names its command under "msg", where the TAKEPHOTO answer uses "cmd".
    Json answer = {{"msg", "SET"}};
    const std::optional<qint64> evf = integerMember(message, "evf");
    const CameraSettings settings = CameraSettingsFromMessage(message);
    {
        std::lock_guard guard(m_camera->lock());
        CCanonCamera* camera = m_camera->camera();
        if (camera && evf) {
            // When live view is switched on the settings go first, and when it is switched off
            // they follow, so either way a real switch has them applied on the side where live
            // view is off. Without evf only the settings are applied.
            if (*evf != 0) {
                camera->SetSettings(settings);
                camera->SetLiveView(true);
            } else {
                camera->SetLiveView(false);
                camera->SetSettings(settings);
            }
        } else if (camera) {
            camera->SetSettings(settings);
        }
    }
    // Echoes the member as the tablet sent it, not the converted integer: 1.0 goes back as 1.0.
    if (evf)
        answer["evf"] = message.at("evf");
    reply(connection, answer);
}

// The frame is copied while the lock is held, so it no longer depends on the camera's own buffer
// once the lock is free. On failure the caller's frame is left as it was.
bool CMessageProcessor::downloadFrame(QByteArray& frame)
{
    std::lock_guard guard(m_camera->lock());
    CCanonCamera* camera = m_camera->camera();
    const char* data = nullptr;
    std::uint32_t size = 0;
    if (!camera || !camera->DownloadLiveViewFrame(data, size))
        return false;
    frame = QByteArray(data, static_cast<qsizetype>(size));
    return true;
}

void CMessageProcessor::handleGetEvf(TabletConnection& connection, const Json& message)
{
    {
        std::lock_guard guard(m_camera->lock());
        CCanonCamera* camera = m_camera->camera();
        // The first GETEVF starts live view by itself. The external-flash values are applied only
        // along with that start, so a later request with extFlashMode does not set them again.
        if (camera && !camera->IsLiveViewOnPC()) {
            camera->SetLiveView(true);
            if (integerMember(message, "extFlashMode").value_or(0) != 0) {
                camera->SetTv(QStringLiteral("bulb"));
                camera->SetWhiteBalance(QStringLiteral("Auto"));
            }
        }
    }
    // A frame stored at 1000 ms is still sent at 1200 but dropped at 1201, so a tablet that paused
    // gets a fresh picture.
    if (!m_prefetch.isEmpty() && m_clock->tickMs() - m_prefetchStoredMs > kPrefetchMaxAgeMs)
        m_prefetch.clear();
    // With a prefetched frame at hand the camera is not asked, and the answer goes out at once.
    if (m_prefetch.isEmpty() && !downloadFrame(m_prefetch)) {
        reply(connection, {{"error", "unable to get EVF frame"}});
        return;
    }
    const Json header = {{"EvfFrame", m_prefetch.size()}};
    connection.sendMessageWithPayload(JsonBytes(header), m_prefetch.constData(), m_prefetch.size());
    // A frame is sent once only. Clearing it also makes the next request download its own when the
    // early return below is taken.
    m_prefetch.clear();

    // Fetch the next frame ahead, unless the tablet asks again before the camera has one.
    if (connection.waitForData(kPrefetchDelayMs))
        return;
    // Reached when no bytes came during the wait. Bytes that did come stay in the connection's
    // buffer for the next read. The age counts from the end of the download.
    if (downloadFrame(m_prefetch))
        m_prefetchStoredMs = m_clock->tickMs();
    else
        m_prefetch.clear();
}

// Live view off, settings and shot happen in one lock turn, so no other holder of the lock can
// change the settings before the shutter. Only evf 0 touches live view here; other values are
// ignored and not echoed.
void CMessageProcessor::handleTakePhoto(TabletConnection& connection, const Json& message)
{
    LogMessage(QStringLiteral("TAKEPHOTO command received"));
    Json answer = {{"cmd", "TAKEPHOTO"}};
    const std::optional<qint64> evf = integerMember(message, "evf");
    const CameraSettings settings = CameraSettingsFromMessage(message);
    std::uint32_t result = 0;
    {
        std::lock_guard guard(m_camera->lock());
        CCanonCamera* camera = m_camera->camera();
        if (camera && evf && *evf == 0)
            camera->SetLiveView(false);
        if (camera) {
            camera->SetSettings(settings);
            result = camera->TakePicture();
        } else {
            // The camera went after ProcessMessage's check; the code takes the general error path
            // below.
            result = CameraCode::DeviceNotFound;
        }
    }
    if (evf && *evf == 0)
        answer["evf"] = 0;
    if (result == CameraCode::FocusFailed) {
        answer["error"] = "unable to focus";
        LogMessage(QStringLiteral("ERROR: unable to focus"));
    } else if (result != 0) {
        // The code is hexadecimal, padded to at least four digits: 42 becomes 0x002a, and longer
        // codes are not cut.
        const QString text = QStringLiteral("Error taking photo, error code=0x") +
                             QString::number(result, 16).rightJustified(4, QLatin1Char('0'));
        LogMessage(text);
        answer["error"] = text.toStdString();
    } else {
        LogMessage(QStringLiteral("TAKEPHOTO success"));
    }
    reply(connection, answer);
}

// The shared pointer keeps the image alive until the send is over, since bytes is only a reference
// into it.
void CMessageProcessor::handleGetPhoto(TabletConnection& connection)
{
    const std::shared_ptr<CDownloadedImage> photo = m_camera->takePhoto();
    if (!photo) {
        reply(connection, {{"error", "unable to get photo"}});
        return;
    }
    const QByteArray& bytes = photo->bytes();
    // Exactly 1024 bytes still counts as too small. The header carries the size because the
    // payload has no end mark of its own.
    if (bytes.size() > kMinPhotoBytes) {
        const Json header = {{"Photo", bytes.size()}};
        connection.sendMessageWithPayload(JsonBytes(header), bytes.constData(), bytes.size());
        LogMessage(QStringLiteral("GETPHOTO success"));
    } else {
        reply(connection, {{"error", "photo size error"}});
        LogMessage(QStringLiteral("GETPHOTO photo size error"));
    }
}

void CMessageProcessor::handleScreen(TabletConnection& connection, const Json& message)
{
    // A SCREEN member that is no number counts as 0 and ends in the branch for small sizes. No
    // path here sends a reply.
    const qint64 size = integerMember(message, "SCREEN").value_or(0);
    if (size <= kMinScreenshotBytes) {
        DebugTrace(QStringLiteral("ProcessMessage: SCREEN cmd size too small: ") + JsonText(message));
        return;
    }
    // Left unread, the picture's bytes would go through the message framing, where a "{" among
    // them could start a false message.
    if (size > kMaxScreenshotBytes) {
        DebugTrace(QStringLiteral("ProcessMessage: SCREEN cmd size too large: ") + JsonText(message));
        // The announced bytes follow anyway; pass over exactly those.
        connection.skipExact(size);
        return;
    }
    QByteArray bytes;
    // The payload is taken whole before decoding, so a picture that fails to decode does not
    // disturb the messages after it.
    if (!connection.readExact(size, bytes)) {
        DebugTrace(QStringLiteral("ProcessMessage: Error reading JPEG data for ") + JsonText(message));
        return;
    }
    const QImage image = QImage::fromData(bytes);
    // Data that does not decode gives a null image of 0 by 0, which neither replaces the shown
    // screenshot nor moves its time.
    if (image.width() > 0 && image.height() > 0) {
        m_display->showScreenshot(image);
        m_state->setLastScreenshotTime(m_clock->secondsSinceEpoch());
    }
}
