/*
 * Judges a path by its ending alone, without opening it.
 */
#include "model/ImageNames.h"

bool IsPngPath(const QString& path)
{
    return path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
}
