/*
 * Implements the camera backend on libgphoto2, for the first Canon camera found. Calls take
 * m_mutex around the library, and a polling thread takes it too, to collect camera events. A new
 * file gets an item number in m_items and is posted to m_events, whose own thread calls the
 * handler without m_mutex, so the handler can call back for the picture. Live-view mode and output
 * device are kept here as plain values. initialise() must succeed before a camera can be found or
 * opened.
 */
#include "camera/GPhoto2Backend.h"

#include "camera/GPhoto2Mapping.h"

#include <gphoto2/gphoto2.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

using namespace CameraCode;

namespace {

// The poller asks for this wait while it holds the mutex, so other calls can be held up by about
// as long; the pause that follows leaves the mutex free for them.
constexpr int kEventWaitMs = 10;
constexpr auto kPollPause = std::chrono::milliseconds(40);

} // namespace

GPhoto2Backend::GPhoto2Backend()
    : m_poller([this] { poll(); })
{
}

// The thread is joined before the mutex is taken, because poll() needs that mutex to finish its
// round. The context goes last: closing the camera still uses it.
GPhoto2Backend::~GPhoto2Backend()
{
    m_stop = true;
    m_poller.join();
    std::lock_guard lock(m_mutex);
    closeLocked();
    if (m_context)
        gp_context_unref(m_context);
}

Error GPhoto2Backend::initialise()
{
    std::lock_guard lock(m_mutex);
    if (!m_context)
        m_context = gp_context_new();
    return m_context ? Ok : InternalError;
}

void GPhoto2Backend::terminate()
{
    // The library keeps no global state to end; the context lives as long as the backend.
}

// Expects m_mutex held and a context. The list pairs a model name with its port. Both are copied
// into QStrings, since the list owns the originals and is freed here. Without a match the outputs
// stay untouched.
bool GPhoto2Backend::firstCanon(QString& model, QString& port)
{
    CameraList* list = nullptr;
    if (gp_list_new(&list) < GP_OK)
        return false;
    bool found = false;
    if (gp_camera_autodetect(list, m_context) >= GP_OK) {
        const int count = gp_list_count(list);
        for (int i = 0; i < count && !found; ++i) {
            const char* name = nullptr;
            const char* value = nullptr;
            gp_list_get_name(list, i, &name);
            gp_list_get_value(list, i, &value);
            if (name && value && GPhoto2Mapping::isCanonModel(QString::fromUtf8(name))) {
                model = QString::fromUtf8(name);
                port = QString::fromUtf8(value);
                found = true;
            }
        }
    }
    gp_list_free(list);
    return found;
}

Error GPhoto2Backend::cameraCount(int& count)
{
    std::lock_guard lock(m_mutex);
    count = 0;
    if (!m_context)
        return InternalError;
    // An open camera is counted without a new search. Otherwise the answer is 0 or 1, however many
    // are attached, and a failed search counts as 0.
    if (m_camera) {
        count = 1;
        return Ok;
    }
    QString model;
    QString port;
    count = firstCanon(model, port) ? 1 : 0;
    return Ok;
}

// Detects the camera again, as it may have been unplugged or moved since cameraCount. Then each
// step runs only if all before it succeeded, and result carries the first error down to the
// clean-up.
Error GPhoto2Backend::openSession()
{
    std::lock_guard lock(m_mutex);
    if (m_camera)
        return Ok;
    if (!m_context)
        return InternalError;
    QString model;
    QString port;
    if (!firstCanon(model, port))
        return DeviceNotFound;

    // Starting from null lets the clean-up below tell which objects were made.
    CameraAbilitiesList* abilitiesList = nullptr;
    GPPortInfoList* ports = nullptr;
    Camera* camera = nullptr;
    int result = gp_camera_new(&camera);
    if (result >= GP_OK)
        result = gp_abilities_list_new(&abilitiesList);
    if (result >= GP_OK)
        result = gp_abilities_list_load(abilitiesList, m_context);
    if (result >= GP_OK) {
        // The lookup returns an index or a negative error code, so the index itself becomes the
        // result when it is negative. The port lookup below works the same way.
        const int index = gp_abilities_list_lookup_model(abilitiesList, model.toUtf8().constData());
        CameraAbilities abilities;
        result = index < GP_OK ? index : gp_abilities_list_get_abilities(abilitiesList, index, &abilities);
        if (result >= GP_OK)
            result = gp_camera_set_abilities(camera, abilities);
    }
    if (result >= GP_OK)
        result = gp_port_info_list_new(&ports);
    if (result >= GP_OK)
        result = gp_port_info_list_load(ports);
    if (result >= GP_OK) {
        const int index = gp_port_info_list_lookup_path(ports, port.toUtf8().constData());
        GPPortInfo info;
        result = index < GP_OK ? index : gp_port_info_list_get_info(ports, index, &info);
        if (result >= GP_OK)
            result = gp_camera_set_port_info(camera, info);
    }
    // Model and port are set by now, so the library opens the detected camera instead of searching
    // for one itself.
    if (result >= GP_OK)
        result = gp_camera_init(camera, m_context);
    if (abilitiesList)
        gp_abilities_list_free(abilitiesList);
    if (ports)
        gp_port_info_list_free(ports);
    // The lists are freed in either case, the camera object only on failure; on success m_camera
    // takes over the reference.
    if (result < GP_OK) {
        if (camera)
            gp_camera_unref(camera);
        return GPhoto2Mapping::callError(result);
    }
    m_camera = camera;
    m_model = model;
    m_outputDevice = 0;
    m_liveViewMode = 0;
    // Events left from an earlier session refer to items that closeLocked has already forgotten.
    m_events.clear();
    return Ok;
}

void GPhoto2Backend::closeSession()
{
    std::lock_guard lock(m_mutex);
    closeLocked();
}

// The caller holds m_mutex. Clearing the items makes a late request for an old picture fail with
// CommunicationError; m_nextItem is not set back, so an old number does not come to mean a new
// picture.
void GPhoto2Backend::closeLocked()
{
    if (!m_camera)
        return;
    gp_camera_exit(m_camera, m_context);
    gp_camera_unref(m_camera);
    m_camera = nullptr;
    m_items.clear();
}

// Translates a library result and, if the camera is lost, ends the session. Call it with m_mutex
// held, and afterwards use neither m_camera nor an iterator into m_items: both may be gone.
// Posting only queues, so the handler can take the camera lock later without a deadlock.
Error GPhoto2Backend::checked(int result)
{
    if (result < GP_OK && GPhoto2Mapping::meansCameraLost(result)) {
        closeLocked();
        m_events.postState(StateShutDown, 0);
    }
    return GPhoto2Mapping::callError(result);
}

// Three properties are texts; any other number is reported as a 4-byte value, even one that
// getUInt32 then refuses. The text size counts a closing zero: a 12-byte model name gives 13. For
// artist and serial number the text is read from the camera just to measure it.
Error GPhoto2Backend::propertyInfo(std::uint32_t property, std::uint32_t, PropertyType& type, std::uint32_t& size)
{
    std::lock_guard lock(m_mutex);
    if (!m_camera)
        return CommunicationError;
    if (property == ProductName || property == Artist || property == SerialNumber) {
        QByteArray bytes;
        const Error error = property == ProductName ? Ok : textConfig(*GPhoto2Mapping::configName(property), bytes);
        if (error != Ok)
            return error;
        type = PropertyType::Text;
        size = static_cast<std::uint32_t>((property == ProductName ? m_model.toUtf8().size() : bytes.size()) + 1);
        return Ok;
    }
    type = PropertyType::UInt32;
    size = 4;
    return Ok;
}

// Reads one setting as text; the caller holds m_mutex and has checked m_camera. The value belongs
// to the widget, so it is copied before the widget is freed.
Error GPhoto2Backend::textConfig(const QString& name, QByteArray& bytes)
{
    CameraWidget* widget = nullptr;
    const int result = gp_camera_get_single_config(m_camera, name.toUtf8().constData(), &widget, m_context);
    if (result < GP_OK)
        return checked(result);
    const char* value = nullptr;
    const Error error = gp_widget_get_value(widget, &value) >= GP_OK && value ? Ok : NotSupported;
    if (error == Ok)
        bytes = QByteArray(value);
    gp_widget_free(widget);
    return error;
}

Error GPhoto2Backend::getText(std::uint32_t property, std::uint32_t, QByteArray& bytes)
{
    std::lock_guard lock(m_mutex);
    if (!m_camera)
        return CommunicationError;
    if (property == ProductName) {
        bytes = m_model.toUtf8();
        return Ok;
    }
    if (property != Artist && property != SerialNumber)
        return NotSupported;
    return textConfig(*GPhoto2Mapping::configName(property), bytes);
}

Error GPhoto2Backend::getUInt32(std::uint32_t property, std::uint32_t, std::uint32_t& value)
{
    std::lock_guard lock(m_mutex);
    if (!m_camera)
        return CommunicationError;
    // The two live-view values are answered from memory, without asking the camera.
    if (property == LiveViewOutputDevice) {
        value = m_outputDevice;
        return Ok;
    }
    if (property == LiveViewMode) {
        value = m_liveViewMode;
        return Ok;
    }
    const std::optional<QString> name = GPhoto2Mapping::configName(property);
    if (!name || property == SerialNumber || property == Artist)
        return NotSupported;
    QByteArray text;
    const Error error = textConfig(*name, text);
    if (error != Ok)
        return error;
    // The camera names its setting by a choice text, which is mapped to a code. A choice without a
    // code gives NotSupported and leaves value alone.
    const std::optional<std::uint32_t> code = GPhoto2Mapping::codeForChoice(property, QString::fromUtf8(text));
    if (!code)
        return NotSupported;
    value = *code;
    return Ok;
}

// Sets a property by picking one of the choices the camera offers at this moment; a code that
// matches none of them is refused without being sent. The property must have a configuration name,
// which setUInt32 checks first.
Error GPhoto2Backend::setChoice(std::uint32_t property, std::uint32_t code)
{
    const QByteArray name = GPhoto2Mapping::configName(property)->toUtf8();
    CameraWidget* widget = nullptr;
    int result = gp_camera_get_single_config(m_camera, name.constData(), &widget, m_context);
    if (result < GP_OK)
        return checked(result);
    QStringList choices;
    const int count = gp_widget_count_choices(widget);
    for (int i = 0; i < count; ++i) {
        const char* choice = nullptr;
        if (gp_widget_get_choice(widget, i, &choice) >= GP_OK && choice)
            choices.append(QString::fromUtf8(choice));
    }
    const std::optional<QString> choice = GPhoto2Mapping::choiceForCode(property, code, choices);
    if (!choice) {
        gp_widget_free(widget);
        return NotSupported;
    }
    const QByteArray value = choice->toUtf8();
    result = gp_widget_set_value(widget, value.constData());
    if (result >= GP_OK)
        result = gp_camera_set_single_config(m_camera, name.constData(), widget, m_context);
    gp_widget_free(widget);
    return checked(result);
}

Error GPhoto2Backend::setToggle(const char* name, int value)
{
    CameraWidget* widget = nullptr;
    int result = gp_camera_get_single_config(m_camera, name, &widget, m_context);
    if (result < GP_OK)
        return checked(result);
    // A toggle takes a pointer to an int, whereas the choice in setChoice is passed as a text.
    result = gp_widget_set_value(widget, &value);
    if (result >= GP_OK)
        result = gp_camera_set_single_config(m_camera, name, widget, m_context);
    gp_widget_free(widget);
    return checked(result);
}

Error GPhoto2Backend::setUInt32(std::uint32_t property, std::uint32_t, std::uint32_t value)
{
    std::lock_guard lock(m_mutex);
    if (!m_camera)
        return CommunicationError;
    switch (property) {
    case LiveViewOutputDevice: {
        // The library starts the preview at the first capture; ending it closes the viewfinder.
        const Error error = (value & OutputToHost) ? Ok : setToggle("viewfinder", 0);
        // Stored only after success: if the viewfinder cannot be closed, the output still reads as
        // on.
        if (error == Ok)
            m_outputDevice = value;
        return error;
    }
    case LiveViewMode:
        m_liveViewMode = value;
        return Ok;
    // Accepted without effect, so that the live-view and opening sequences of the camera class run
    // through unchanged.
    case LiveViewSwitchReset:
    case HostTuning:
        return Ok;
    default:
        break;
    }
    if (!GPhoto2Mapping::configName(property) || property == SerialNumber || property == Artist)
        return NotSupported;
    return setChoice(property, value);
}

// Only a full press or the single picture command releases the shutter. A press sequence of
// halfway, completely and released therefore triggers once; the other commands just give Ok.
Error GPhoto2Backend::sendCommand(std::uint32_t command, std::uint32_t parameter)
{
    std::lock_guard lock(m_mutex);
    if (!m_camera)
        return CommunicationError;
    const bool shoot =
        command == TakePicture || (command == PressShutterButton && parameter == ButtonCompletely);
    if (!shoot)
        return Ok;
    // Does not wait for the picture, which poll() reports later as an added file.
    const int result = gp_camera_trigger_capture(m_camera, m_context);
    if (result < GP_OK && GPhoto2Mapping::meansCameraLost(result))
        return checked(result);
    return GPhoto2Mapping::shutterError(result);
}

Error GPhoto2Backend::sendStatusCommand(std::uint32_t, std::uint32_t)
{
    std::lock_guard lock(m_mutex);
    return m_camera ? Ok : CommunicationError;
}

Error GPhoto2Backend::setHostCapacity(std::uint32_t, std::uint32_t)
{
    std::lock_guard lock(m_mutex);
    return m_camera ? Ok : CommunicationError;
}

// Works without m_mutex, since the queue has its own. The queue holds the handler weakly, so the
// caller must keep it alive.
void GPhoto2Backend::setEventHandler(const std::shared_ptr<CameraEventHandler>& handler)
{
    m_events.setHandler(handler);
}

Error GPhoto2Backend::downloadLiveViewFrame(QByteArray& frame)
{
    std::lock_guard lock(m_mutex);
    if (!m_camera)
        return CommunicationError;
    // This answer makes CCanonCamera::DownloadLiveViewFrame switch the output on.
    if (!(m_outputDevice & OutputToHost))
        return LiveViewNotReady;
    CameraFile* file = nullptr;
    if (gp_file_new(&file) < GP_OK)
        return InternalError;
    int result = gp_camera_capture_preview(m_camera, file, m_context);
    Error error = Ok;
    if (result >= GP_OK) {
        const char* data = nullptr;
        unsigned long size = 0;
        result = gp_file_get_data_and_size(file, &data, &size);
        if (result >= GP_OK && data && size > 0) {
            // The data belongs to the file object and must be copied before the unref below.
            frame.resize(static_cast<qsizetype>(size));
            std::memcpy(frame.data(), data, size);
        } else {
            error = LiveViewNotReady;
        }
    } else {
        // A busy camera is a passing state and keeps its session; other errors go through
        // checked(), which may end it.
        error = result == GP_ERROR_CAMERA_BUSY ? LiveViewNotReady : checked(result);
    }
    gp_file_unref(file);
    return error;
}

Error GPhoto2Backend::itemInfo(CameraItem item, CameraItemInfo& info)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_items.find(item);
    if (!m_camera || it == m_items.end())
        return CommunicationError;
    CameraFileInfo fileInfo;
    const int result = gp_camera_file_get_info(m_camera, it->second.first.toUtf8().constData(),
                                               it->second.second.toUtf8().constData(), &fileInfo, m_context);
    if (result < GP_OK)
        return checked(result);
    // The size field means something only when this flag is set; without it the caller could not
    // size its buffer.
    if (!(fileInfo.file.fields & GP_FILE_INFO_SIZE))
        return NotSupported;
    info.size = fileInfo.file.size;
    info.fileName = it->second.second;
    return Ok;
}

// The buffer must have room for size bytes. The copy is made only when the file has exactly that
// length: with 5000 announced and 5001 delivered, nothing is written and the call fails.
Error GPhoto2Backend::downloadItem(CameraItem item, std::uint64_t size, char* buffer)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_items.find(item);
    if (!m_camera || it == m_items.end())
        return CommunicationError;
    CameraFile* file = nullptr;
    if (gp_file_new(&file) < GP_OK)
        return InternalError;
    int result = gp_camera_file_get(m_camera, it->second.first.toUtf8().constData(),
                                    it->second.second.toUtf8().constData(), GP_FILE_TYPE_NORMAL, file, m_context);
    Error error = Ok;
    if (result >= GP_OK) {
        const char* data = nullptr;
        unsigned long length = 0;
        result = gp_file_get_data_and_size(file, &data, &length);
        if (result >= GP_OK && data && length == size)
            std::memcpy(buffer, data, length);
        else
            error = CommunicationError;
    } else {
        error = checked(result);
    }
    gp_file_unref(file);
    return error;
}

Error GPhoto2Backend::downloadComplete(CameraItem)
{
    return Ok;
}

// Forgets the number only; the file on the camera is not touched. An unknown item is ignored.
void GPhoto2Backend::releaseItem(CameraItem item)
{
    std::lock_guard lock(m_mutex);
    m_items.erase(item);
}

// Fetches at most one event per round, so three new pictures take at least three rounds.
void GPhoto2Backend::poll()
{
    while (!m_stop) {
        {
            std::lock_guard lock(m_mutex);
            if (m_camera) {
                CameraEventType type = GP_EVENT_UNKNOWN;
                void* data = nullptr;
                const int result = gp_camera_wait_for_event(m_camera, kEventWaitMs, &type, &data, m_context);
                if (result < GP_OK) {
                    // A lost camera is closed here and reported through the queue. After another
                    // error the next round simply tries again.
                    checked(result);
                } else if (type == GP_EVENT_FILE_ADDED && data) {
                    const auto* path = static_cast<const CameraFilePath*>(data);
                    const CameraItem item = m_nextItem++;
                    // The path lies in the library's event data, which is freed below, so folder
                    // and name are copied. The record is stored before the event goes out, because
                    // the handler looks the item up by its number.
                    m_items[item] = {QString::fromUtf8(path->folder), QString::fromUtf8(path->name)};
                    m_events.postObject(ObjectTransferRequest, item);
                }
                free(data);
            }
        }
        // Sleeps outside the block that holds the mutex; otherwise other calls would hardly get a
        // turn.
        std::this_thread::sleep_for(kPollPause);
    }
}
