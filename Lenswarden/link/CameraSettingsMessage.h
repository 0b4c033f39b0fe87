#pragma once

#include "camera/CameraSettings.h"

#include <nlohmann/json.hpp>

/**
 * The camera settings of a SET or TAKEPHOTO message: "tv", "av", "iso" and "evfWB" or "wb",
 * each taken only as a string. A message with any "evfWB" member never applies its "wb".
 */
CameraSettings CameraSettingsFromMessage(const nlohmann::ordered_json& message);
