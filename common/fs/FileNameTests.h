#pragma once

#include <QString>

/** File-kind tests on a name's last four characters, ignoring case. */

/** ".jpg" (not ".jpeg"). */
bool IsJpegPath(const QString& path);

/** ".mp4" or ".mov". */
bool IsMoviePath(const QString& path);
