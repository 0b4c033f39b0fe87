#include "model/ProgramVersion.h"

QString ProgramVersionText()
{
    if constexpr (QUILLON_VERSION_PATCH == 0)
        return QStringLiteral("%1.%2").arg(QUILLON_VERSION_MAJOR).arg(QUILLON_VERSION_MINOR);
    return QStringLiteral("%1.%2.%3").arg(QUILLON_VERSION_MAJOR).arg(QUILLON_VERSION_MINOR).arg(QUILLON_VERSION_PATCH);
}
