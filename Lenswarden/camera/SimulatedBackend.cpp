/*
 * Plays a camera entirely in memory, with generated JPEGs for live view and photos and with
 * failures that can be ordered in advance. A shutter command stores a picture under a new item
 * number and posts a transfer request; the item can then be queried, copied out and released.
 * Property values are simply remembered, and live view depends on one of them, the output device.
 * Each backend call is logged with its time under m_mutex, which also guards the camera's state.
 */
#include "camera/SimulatedBackend.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstring>

using namespace CameraCode;

namespace {

// Live view repeats these frames in turn. Their numbers run from 0 to 7, so the bar stays in the
// left half of the picture.
constexpr int kFrameCount = 8;
// The call log keeps the latest calls only, so a long run does not grow without end.
constexpr qsizetype kCallLogLimit = 20000;

QString hex(std::uint32_t value)
{
    return QStringLiteral("0x") + QString::number(value, 16);
}

// A picture that tells frames apart: a gradient with a bar whose place follows the number.
QByteArray generatedJpeg(const QSize& size, int number)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(30, 60, 120));
    gradient.setColorAt(1, QColor(200, 140, 40));
    painter.fillRect(image.rect(), gradient);
    // The bar is a sixteenth of the width: at 640 pixels it is 40 wide, and number 18 puts it at
    // 18 % 16 * 40 = 80. Pictures whose numbers differ by 16 look alike.
    const int bar = size.width() / 16;
    painter.fillRect((number % 16) * bar, 0, bar, size.height(), Qt::white);
    // Painting has to be finished before the writer reads the image.
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(80);
    writer.write(image);
    return bytes;
}

} // namespace

SimulatedBackend::SimulatedBackend(const SimulatedCameraSetup& setup)
    : m_setup(setup)
{
    // No lock is needed here, as no other thread can know the object yet.
    makeFrames();
}

SimulatedBackend::~SimulatedBackend() = default;

// Encodes the frames ahead, so a live-view call only copies bytes. It takes no lock itself; plugIn
// calls it with m_mutex held.
void SimulatedBackend::makeFrames()
{
    m_frames.clear();
    for (int i = 0; i < kFrameCount; ++i)
        m_frames.append(generatedJpeg(m_setup.liveViewSize, i));
}

void SimulatedBackend::plugIn(const SimulatedCameraSetup& setup)
{
    std::lock_guard lock(m_mutex);
    // Has to be stored before makeFrames, which reads the live-view size from it. Session,
    // properties and items are left as they were.
    m_setup = setup;
    m_attached = true;
    makeFrames();
}

void SimulatedBackend::unplug()
{
    std::lock_guard lock(m_mutex);
    m_attached = false;
    // The shutdown event is posted only if a session was open. Clearing the flag means a second
    // unplug posts nothing.
    if (m_session) {
        m_session = false;
        m_events.postState(StateShutDown, 0);
    }
}

// Makes the next count live-view requests within a session fail. With switchedOff, each of them
// also sets the output device to 0, so live view stays not ready afterwards until the caller turns
// the output on again.
void SimulatedBackend::injectLiveViewNotReady(int count, bool switchedOff)
{
    std::lock_guard lock(m_mutex);
    m_notReadyCount = count;
    m_notReadySwitchesOff = switchedOff;
}

void SimulatedBackend::injectFocusFailure(int count)
{
    std::lock_guard lock(m_mutex);
    // Each refused shot uses up one. The count is replaced, not added to, so 0 cancels what is
    // left.
    m_focusFailures = count;
}

void SimulatedBackend::failPropertySets(std::uint32_t property)
{
    std::lock_guard lock(m_mutex);
    m_failingSets.insert(property);
}

void SimulatedBackend::fireWillSoonShutDown()
{
    // Posted without m_mutex and without looking at the session, so it also works while none is
    // open.
    m_events.postState(StateWillSoonShutDown, 0);
}

void SimulatedBackend::firePropertyChanged(std::uint32_t property)
{
    m_events.postProperty(PropertyChanged, property, 0);
}

void SimulatedBackend::holdOpens(bool hold)
{
    {
        std::lock_guard lock(m_mutex);
        m_holdOpens = hold;
    }
    // Notified after the lock is released, so a woken openSession does not run straight into a
    // held mutex. Calling this with true wakes waiters too, but their condition sends them back to
    // sleep.
    m_openGate.notify_all();
}

bool SimulatedBackend::isOpenWaiting() const
{
    std::lock_guard lock(m_mutex);
    // True is seen only for an open that had to wait: with the gate open, openSession sets and
    // clears the flag without letting go of the lock.
    return m_openWaiting;
}

QList<SimulatedCall> SimulatedBackend::callLog() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void SimulatedBackend::clearCallLog()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

std::uint32_t SimulatedBackend::propertyValue(std::uint32_t property, std::uint32_t fallback) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_properties.find(property);
    // The fallback stands for a property never stored; a stored 0 is returned as 0.
    return it == m_properties.end() ? fallback : it->second;
}

bool SimulatedBackend::isSessionOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_session;
}

// The caller must hold m_mutex, which is not taken here.
void SimulatedBackend::log(const QString& text)
{
    // Drops the oldest half at once, so the cost of shifting the list is not paid on each call: at
    // 20000 entries 10000 go, and the new one makes 10001.
    if (m_calls.size() >= kCallLogLimit)
        m_calls.remove(0, kCallLogLimit / 2);
    m_calls.append({std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_start),
                    text});
}

Error SimulatedBackend::initialise()
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("initialise"));
    return Ok;
}

void SimulatedBackend::terminate()
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("terminate"));
}

Error SimulatedBackend::cameraCount(int& count)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("cameraCount"));
    count = m_attached ? 1 : 0;
    return Ok;
}

Error SimulatedBackend::openSession()
{
    // A unique_lock, because the wait must release the mutex; otherwise holdOpens could never get
    // in to open the gate.
    std::unique_lock lock(m_mutex);
    log(QStringLiteral("openSession"));
    m_openWaiting = true;
    m_openGate.wait(lock, [this] { return !m_holdOpens; });
    m_openWaiting = false;
    // Tested after the wait, so a camera unplugged while the open was held gives DeviceNotFound.
    if (!m_attached)
        return DeviceNotFound;
    m_session = true;
    // Done while the lock is held, so no shot of the new session can have posted its event yet.
    m_events.clear();
    return Ok;
}

void SimulatedBackend::closeSession()
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("closeSession"));
    // Unlike unplug, this posts no event. Stored properties and pictures stay.
    m_session = false;
}

// Decides for propertyInfo, getUInt32 and getText alike whether a property is text, so the three
// agree. The caller holds the lock; on false, bytes is unchanged.
bool SimulatedBackend::textProperty(std::uint32_t property, QByteArray& bytes) const
{
    switch (property) {
    case ProductName:
        bytes = m_setup.model.toLatin1();
        return true;
    case Artist:
        bytes = m_setup.artist.toLatin1();
        return true;
    case SerialNumber:
        if (numericSerial())
            return false;
        bytes = m_setup.serialNumber.toLatin1();
        return true;
    default:
        return false;
    }
}

// A serial number made of digits is served as a number, another one as text: "12345" gives 12345,
// while "AB12" gives none, as does "4294967296", which does not fit 32 bits. toUInt would accept a
// leading plus sign, so that is ruled out separately.
std::optional<std::uint32_t> SimulatedBackend::numericSerial() const
{
    bool ok = false;
    const std::uint32_t value = m_setup.serialNumber.toUInt(&ok);
    if (!ok || m_setup.serialNumber.isEmpty() || m_setup.serialNumber.front() == QLatin1Char('+'))
        return std::nullopt;
    return value;
}

Error SimulatedBackend::propertyInfo(std::uint32_t property, std::uint32_t parameter, PropertyType& type,
                                     std::uint32_t& size)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("propertyInfo ") + hex(property) + QLatin1Char(' ') + hex(parameter));
    if (!m_session)
        return CommunicationError;
    QByteArray text;
    if (textProperty(property, text)) {
        type = PropertyType::Text;
        // Counts a closing zero byte: a model name of 5 characters reports 6, though getText hands
        // over 5 bytes.
        size = static_cast<std::uint32_t>(text.size() + 1);
    } else {
        // Unknown properties land here too, in line with getUInt32, which reads them as 0.
        type = PropertyType::UInt32;
        size = 4;
    }
    return Ok;
}

Error SimulatedBackend::getUInt32(std::uint32_t property, std::uint32_t parameter, std::uint32_t& value)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("getUInt32 ") + hex(property) + QLatin1Char(' ') + hex(parameter));
    if (!m_session)
        return CommunicationError;
    QByteArray text;
    if (textProperty(property, text))
        return NotSupported;
    if (property == SerialNumber) {
        // There is a value here: textProperty returned false for the serial number only because
        // numericSerial had one, and the lock keeps the setup from changing in between.
        value = *numericSerial();
        return Ok;
    }
    const auto it = m_properties.find(property);
    value = it == m_properties.end() ? 0 : it->second;
    return Ok;
}

Error SimulatedBackend::getText(std::uint32_t property, std::uint32_t parameter, QByteArray& bytes)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("getText ") + hex(property) + QLatin1Char(' ') + hex(parameter));
    if (!m_session)
        return CommunicationError;
    return textProperty(property, bytes) ? Ok : NotSupported;
}

Error SimulatedBackend::setUInt32(std::uint32_t property, std::uint32_t parameter, std::uint32_t value)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("setUInt32 ") + hex(property) + QLatin1Char(' ') + hex(parameter) + QLatin1Char(' ') +
        hex(value));
    if (!m_session)
        return CommunicationError;
    // A refused set leaves the old value in place.
    if (m_failingSets.count(property))
        return DeviceBusy;
    m_properties[property] = value;
    return Ok;
}

Error SimulatedBackend::sendCommand(std::uint32_t command, std::uint32_t parameter)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("sendCommand ") + hex(command) + QLatin1Char(' ') + hex(parameter));
    if (!m_session)
        return CommunicationError;
    // Only a full press takes a picture; other button states and commands just succeed.
    if (command == TakePicture || (command == PressShutterButton && parameter == ButtonCompletely))
        return shoot();
    return Ok;
}

// Runs with the lock held by sendCommand. A focus failure uses neither an item number nor a photo
// number.
Error SimulatedBackend::shoot()
{
    if (m_focusFailures > 0) {
        --m_focusFailures;
        return FocusFailed;
    }
    const CameraItem item = m_nextItem++;
    // Stored before the event is posted, so whoever receives the request finds the item.
    m_items[item] = generatedJpeg(m_setup.photoSize, ++m_photoNumber);
    m_events.postObject(ObjectTransferRequest, item);
    return Ok;
}

Error SimulatedBackend::sendStatusCommand(std::uint32_t command, std::uint32_t parameter)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("sendStatusCommand ") + hex(command) + QLatin1Char(' ') + hex(parameter));
    return m_session ? Ok : CommunicationError;
}

Error SimulatedBackend::setHostCapacity(std::uint32_t freeClusters, std::uint32_t bytesPerSector)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("setHostCapacity ") + hex(freeClusters) + QLatin1Char(' ') + hex(bytesPerSector));
    return m_session ? Ok : CommunicationError;
}

void SimulatedBackend::setEventHandler(const std::shared_ptr<CameraEventHandler>& handler)
{
    std::lock_guard lock(m_mutex);
    log(handler ? QStringLiteral("setEventHandler") : QStringLiteral("setEventHandler none"));
    m_events.setHandler(handler);
}

Error SimulatedBackend::downloadLiveViewFrame(QByteArray& frame)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("downloadLiveViewFrame"));
    if (!m_session)
        return CommunicationError;
    // Ordered failures come before the output check, so they count down even while the output is
    // off.
    if (m_notReadyCount > 0) {
        --m_notReadyCount;
        if (m_notReadySwitchesOff)
            m_properties[LiveViewOutputDevice] = 0;
        return LiveViewNotReady;
    }
    // A bit test, so other output bits may be set as well. A property never set is created as 0
    // and reads as off.
    if (!(m_properties[LiveViewOutputDevice] & OutputToHost))
        return LiveViewNotReady;
    // Wraps around the list: with 8 frames, a served count of 9 gives frame 1.
    const QByteArray& source = m_frames.at(m_framesServed++ % m_frames.size());
    frame.resize(source.size());
    std::memcpy(frame.data(), source.constData(), static_cast<size_t>(source.size()));
    return Ok;
}

Error SimulatedBackend::itemInfo(CameraItem item, CameraItemInfo& info)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("itemInfo ") + QString::number(item));
    // The session is not checked, so pictures already taken can still be fetched after it has
    // closed.
    const auto it = m_items.find(item);
    if (it == m_items.end())
        return CommunicationError;
    info.size = static_cast<std::uint64_t>(it->second.size());
    // Pads to at least four digits: item 7 is IMG_0007.JPG, item 12345 is IMG_12345.JPG.
    info.fileName = QStringLiteral("IMG_%1.JPG").arg(item, 4, 10, QLatin1Char('0'));
    return Ok;
}

Error SimulatedBackend::downloadItem(CameraItem item, std::uint64_t size, char* buffer)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("downloadItem ") + QString::number(item));
    const auto it = m_items.find(item);
    // A buffer smaller than the picture is refused before anything is written. In a larger one,
    // the bytes after the picture are left alone.
    if (it == m_items.end() || size < static_cast<std::uint64_t>(it->second.size()))
        return CommunicationError;
    std::memcpy(buffer, it->second.constData(), static_cast<size_t>(it->second.size()));
    return Ok;
}

// Removes nothing; the picture stays available until releaseItem.
Error SimulatedBackend::downloadComplete(CameraItem item)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("downloadComplete ") + QString::number(item));
    return Ok;
}

void SimulatedBackend::releaseItem(CameraItem item)
{
    std::lock_guard lock(m_mutex);
    log(QStringLiteral("releaseItem ") + QString::number(item));
    // Frees the picture; an unknown number changes nothing. Later requests for the item fail with
    // CommunicationError.
    m_items.erase(item);
}
