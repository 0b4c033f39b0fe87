/*
 * Both tests look only at the end of the text, so a bare ".jpg" passes too.
 */
#include "fs/FileNameTests.h"

bool IsJpegPath(const QString& path)
{
    return path.endsWith(u".jpg", Qt::CaseInsensitive);
}

bool IsMoviePath(const QString& path)
{
    return path.endsWith(u".mp4", Qt::CaseInsensitive) || path.endsWith(u".mov", Qt::CaseInsensitive);
}
