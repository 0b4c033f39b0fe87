#pragma once

#include <QString>

#include <optional>

class CPhotoboothSettings;

/**
 * The Sharing settings file: the sharing block of general_settings and simple_sharing, written
 * and read back by the Share page.
 */

/** Writes the file (a temporary file renamed into place); false with *error set on failure. */
bool ExportSharingSettings(const CPhotoboothSettings& settings, const QString& path, QString* error = nullptr);

/**
 * Takes the shared settings of a file into settings: what and how a guest shares, the emails,
 * texts and simple email, and the sender address unless the file's is empty. The QR code,
 * payment, close-after-sending and privacy settings stay. A key the file lacks takes its default.
 * Returns the message to show when the file cannot be read; settings are then unchanged.
 */
std::optional<QString> ImportSharingSettings(CPhotoboothSettings& settings, const QString& path);

/** The settings a sharing file hands over, from the settings it was read into. */
void CopyImportedSharingSettings(CPhotoboothSettings& target, const CPhotoboothSettings& file);
