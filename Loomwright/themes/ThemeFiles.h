#pragma once

#include <QString>
#include <QStringList>

/**
 * Finding files in a theme folder. A file may lie in four places, looked up in this order:
 * base/sub/orientation, base/sub, base/orientation, base ("portrait" or "landscape").
 *
 * Theme files are made on Windows, so names match without regard to case: an entry of exactly the
 * asked name wins, otherwise the matches are taken in the order Windows file systems list them (by
 * their upper-cased UTF-16 code units). Wildcard searches follow the same order. Folder listings are
 * cached until ForgetThemeListings() starts a new generation (call it when a theme may have changed).
 */

/** "portrait" or "landscape". */
QString ThemeOrientation(bool portrait);

/** The four lookup folders in their order. */
QStringList ThemeLookupFolders(const QString& baseFolder, const QString& subFolder, bool portrait);

/** Full path of the first place holding a file or folder named fileName; empty when none does. */
QString FindThemeFile(const QString& fileName, bool portrait, const QString& baseFolder, const QString& subFolder);

/**
 * Entries of folder whose names start with prefix and end with suffix (both ignoring case), in the
 * lookup order above. Entries shorter than prefix + suffix never match.
 */
QStringList ListThemeMatches(const QString& folder, const QString& prefix, const QString& suffix);

/** Full path of the first match of prefix*suffix in the four places; empty when none. */
QString FindThemeWildcard(const QString& prefix, const QString& suffix, bool portrait, const QString& baseFolder,
                          const QString& subFolder);

/** Drops every cached folder listing. */
void ForgetThemeListings();

/** Replaces every occurrence of from in name by to, ignoring case; an empty from or to changes nothing. */
QString ReplaceBaseName(const QString& name, const QString& from, const QString& to);
