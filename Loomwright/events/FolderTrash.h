#pragma once

#include <QString>

/**
 * Moves a folder to the desktop's trash (the freedesktop.org trash: $XDG_DATA_HOME/Trash, or the
 * volume's own trash folder for another volume). Never deletes: when the trash cannot take the
 * folder, it stays where it is and the answer is false.
 *
 * The home trash's "files" and "info" folders are made first: QFile::moveToTrash falls back on the
 * home trash, and when that cannot be made it moves the folder into "files" below the current
 * directory instead of failing.
 */
bool MoveFolderToTrash(const QString& folder);
