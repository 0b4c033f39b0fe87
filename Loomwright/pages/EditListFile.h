#pragma once

#include <QString>

#include <optional>

class CPhotoboothSettings;

/**
 * The Video edit list file: the edit list keys of video_settings and its clips, exported and
 * imported by the edit list dialog.
 */

/** Writes the file (a temporary file renamed into place); false with *error set on failure. */
bool ExportVideoEditList(const CPhotoboothSettings& settings, const QString& path, QString* error = nullptr);

/**
 * Takes the clips and the captured video's duration of a file into settings, when the file has
 * an edit list; nothing else is taken. Returns the message to show when the file cannot be
 * read; settings are then unchanged.
 */
std::optional<QString> ImportVideoEditList(CPhotoboothSettings& settings, const QString& path);
