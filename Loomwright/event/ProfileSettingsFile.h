#pragma once

#include "model/PhotoboothSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

class CEventInfo;

/**
 * One profile's settings.xml as the event dialog and its settings sheet handle it: checked,
 * loaded, compared and saved.
 */

/**
 * Throws std::runtime_error with the text to show unless path is empty or names a settings
 * file: "settings file not found: " / "settings file is not a valid XML file: " + path, or
 * "XML file is not a photo booth settings file".
 */
void CheckProfileSettingsFile(const QString& path);

/** Why a file cannot be chosen as a profile's settings (not XML, no "quillon_ravaz" root, no photo_settings); nothing when it can. */
std::optional<QString> SettingsFileChoiceError(const QString& path);

/**
 * The settings of a file: defaults, then the file read over them, with settingsPath and
 * isLandscape set. Throws std::runtime_error("settings file is not a valid XML file") or the
 * reader's text.
 */
CPhotoboothSettings LoadProfileSettings(const QString& path, bool landscape);

/** True when the two settings would be written as the same file (equal objects always are). */
bool SameSettingsFile(const CPhotoboothSettings& first, const CPhotoboothSettings& second);

/** Writes the whole settings file atomically; false with *error set on failure. */
bool SaveProfileSettings(CPhotoboothSettings& settings, const QString& path, QString* error);

/**
 * The file of a profile path of the event, confined below the event folder: empty for an empty
 * path; nothing for a path that would leave the folder (absolute, a drive, "..", a link out).
 */
std::optional<QString> ProfileSettingsPath(const CEventInfo& event, const QString& profilePath);

/**
 * The settings files of the event's profiles, in order, for each the landscape file before the
 * portrait one, each only when set; paths that would leave the event folder are left out.
 */
QStringList ProfileSettingsFiles(const CEventInfo& event);
