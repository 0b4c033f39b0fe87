#pragma once

#include "camera/CameraCodes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

/** How the camera layer's property codes and results meet libgphoto2's configuration texts. */
namespace GPhoto2Mapping {

/** The configuration entry behind a property, or none for a property with no counterpart. */
std::optional<QString> configName(std::uint32_t property);

/** The entry of choices that stands for the property's code; none when the camera offers no such choice. */
std::optional<QString> choiceForCode(std::uint32_t property, std::uint32_t code, const QStringList& choices);
/** The property's code for the camera's current choice text. */
std::optional<std::uint32_t> codeForChoice(std::uint32_t property, const QString& choice);

/** Only Canon cameras are driven. */
bool isCanonModel(const QString& model);

/** A library result of the trigger call as the camera layer's error. */
CameraCode::Error shutterError(int result);
/** A library result of any other call. */
CameraCode::Error callError(int result);
/** The result means the camera is gone (unplugged or switched off). */
bool meansCameraLost(int result);

} // namespace GPhoto2Mapping
