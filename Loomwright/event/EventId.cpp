/*
 * Derives an event's id from its two texts alone, so equal texts give equal ids.
 */
#include "event/EventId.h"

#include "crypto/Digests.h"
#include "text/Windows1252.h"

QString EventIdFor(const QString& title, const QString& description)
{
    return BufferMd5Hex(ToWindows1252(title + description));
}
