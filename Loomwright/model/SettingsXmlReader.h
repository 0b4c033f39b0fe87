#pragma once

#include <QString>

#include <pugixml.hpp>

class CPhotoboothSettings;

/**
 * Fills settings from a loaded settings document. Keys are found by name; a missing section leaves its
 * members as they were, but the Bluetooth commands are always replaced by the file's.
 * Throws std::runtime_error("XML file is not a photo booth settings file"), with settings unchanged,
 * when the root is not "quillon_ravaz" or has no general_settings.
 */
void ReadSettingsXml(CPhotoboothSettings& settings, const pugi::xml_document& document);

/** True when a file of this version predates "1.4.4.4" (an ordinal comparison of the texts). */
bool IsLegacySettingsVersion(const QString& version);
