/*
 * Picks the exposure and white balance texts out of a tablet message, leaving a missing or
 * non-string member unset, and keeps the whole message as JSON text beside them.
 */
#include "link/CameraSettingsMessage.h"

#include "link/JsonText.h"

namespace {

std::optional<QString> text(const nlohmann::ordered_json& message, const char* key)
{
    const auto it = message.find(key);
    if (it == message.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

CameraSettings CameraSettingsFromMessage(const nlohmann::ordered_json& message)
{
    CameraSettings settings;
    settings.tv = text(message, "tv");
    settings.av = text(message, "av");
    settings.iso = text(message, "iso");
    // Tests presence, not type: an "evfWB" of 5 leaves both white balances unset.
    if (message.contains("evfWB"))
        settings.evfWhiteBalance = text(message, "evfWB");
    else
        settings.whiteBalance = text(message, "wb");
    settings.requestText = JsonText(message);
    return settings;
}
