#pragma once

#include <QString>

/**
 * Creates a folder with every missing level above it; true when the folder exists at the end.
 *
 * The path must be absolute; "\" counts as "/" and trailing separators are dropped. False for
 * a relative path (nothing is created), for a path starting with "//" (no network shares on
 * this platform), and when any level exists as something other than a folder or cannot be made.
 */
bool CreateDirectoryPath(const QString& path);
