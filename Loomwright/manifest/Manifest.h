#pragma once

#include <QString>
#include <QStringList>

/**
 * The manifest.xml of a profile's folder: the folder's media and XML files with the MD5 of
 * each, which a tablet reads to know what to fetch.
 *
 * Listed are the files of the folder itself (not below it) whose extension is .jpg, .png,
 * .gif, .xml, .mp3, .mp4 or .mov in any letter case, except manifest.xml and files whose
 * name without extension begins with "."; sorted by name ignoring case.
 */

/** The names of the listed files of the folder that holds file (any file path in it). */
QStringList ManifestListedFiles(const QString& folder);

/**
 * Writes the manifest.xml of the folder that holds file. True when it was saved; false with
 * *error set when a listed file cannot be read (nothing is written then) or the save fails.
 */
bool WriteManifest(const QString& file, QString* error = nullptr);

/**
 * True when the manifest.xml beside file does not list exactly the folder's listed files with
 * their current MD5 (also when it is missing, not XML, has another root or a file cannot be
 * read). Digests of files unchanged in size and modification time come from a cache.
 */
bool IsManifestStale(const QString& file);
