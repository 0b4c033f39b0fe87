#pragma once

#include <QString>
#include <QStringList>

/** The picture files the print layout editor imports into its images folder. */
namespace LayoutFiles {

/** The name an imported logo or photo takes: its own when it begins with "logo" (any case), else "logo_" + it. */
QString ImportedLogoName(const QString& chosenPath);

/** Whether two paths name the same existing file (their canonical paths are equal). */
bool IsSameFile(const QString& first, const QString& second);

/**
 * Puts a copy of source in place of destination: written to a temporary file beside it and renamed
 * over it only once complete, so a failed copy leaves the old file. A source that is the destination
 * itself is left as it is (true).
 */
bool CopyOver(const QString& source, const QString& destination);

/** The folder's files named "logo*.png", then "logo*.jpg" (any case), sorted ignoring case. */
QStringList LogoFiles(const QString& folder);

} // namespace LayoutFiles
