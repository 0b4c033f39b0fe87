/*
 * Gives the caption a single source, returned from a string literal.
 */
#include "core/DisplayTitle.h"

QString LenswardenTitle()
{
    return QStringLiteral("Lenswarden");
}
