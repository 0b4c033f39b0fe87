#pragma once

#include <QString>

#include <optional>

/**
 * The one gate for paths that come from outside input (tablet messages, request and event
 * files, HTTP requests): resolves a relative path below a root folder.
 *
 * "\" counts as "/". Refused: an empty path, an absolute path, a drive letter ("C:"), a ".."
 * segment, an empty segment ("a//b", a trailing "/") and any segment with a control character.
 * "." segments are dropped. The result is the absolute, cleaned path below the root with "/"
 * separators; it is also refused when a symbolic link inside the root leads out of it.
 */
std::optional<QString> ResolveSafePath(const QString& root, const QString& relativePath);
