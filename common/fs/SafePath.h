#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/**
 * The one gate for paths that come from outside input (tablet messages, request and event
 * files, HTTP requests): resolves a relative path below a root folder.
 *
 * "\" counts as "/". Refused: an empty path, an absolute path, a drive letter ("C:"), a ".."
 * segment, an empty segment ("a//b", a trailing "/") and any segment with a control character.
 * "." segments are dropped. The result is the absolute, cleaned path below the root with "/"
 * separators; it is also refused when a symbolic link inside the root leads out of it.
 * The check is by name: a level swapped for a link afterwards still redirects a write made
 * by that path, so writes go through ConfinedFolder.
 */
std::optional<QString> ResolveSafePath(const QString& root, const QString& relativePath);

/**
 * The checks of ResolveSafePath without a root: the levels of a relative path with "." dropped,
 * or nothing when ResolveSafePath would refuse it. For writing below the root, give the levels
 * to ConfinedFolder, which also refuses a symbolic link at any of them.
 */
std::optional<QStringList> SafePathSegments(const QString& relativePath);
