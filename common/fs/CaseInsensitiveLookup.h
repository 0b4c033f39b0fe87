#pragma once

#include <QString>

#include <optional>

/**
 * Finds a folder entry by name without regard to case, the way files made on Windows are named
 * ("Ready.JPG" for "ready.jpg").
 *
 * An entry of exactly that name wins. Otherwise the entries equal to it ignoring case are taken in
 * the order Windows file systems list them, by their upper-cased UTF-16 code units, and the first
 * is returned. The result is the entry's name as it is on disk, without the folder; nothing when the
 * folder holds no such entry or cannot be read. The name must be a plain name (no "/").
 */
std::optional<QString> FindEntryIgnoringCase(const QString& folder, const QString& name);
