#pragma once

#include <QString>

/**
 * The id of an event: the lower-case MD5 of the title immediately followed by the description, in the
 * ANSI code page (Windows-1252). Written into the event files and never read back.
 */
QString EventIdFor(const QString& title, const QString& description);
