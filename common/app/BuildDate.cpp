/*
 * The date is fixed when this source is compiled, because __DATE__ expands here.
 */
#include "BuildDate.h"

QString GetBuildDate()
{
    return QString::fromLatin1(__DATE__);
}

QString GetBuildYear()
{
    return GetBuildDate().right(4);
}
