#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/**
 * The ANSI code page of the system's texts: Windows-1252.
 *
 * Bytes 0x00-0x7F and 0xA0-0xFF are the same code points; 0x80-0x9F hold the typographic
 * characters of the code page, and its five unassigned bytes map to U+0081, U+008D, U+008F,
 * U+0090 and U+009D and back. A character the code page cannot hold becomes one '?'.
 */

QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(QByteArrayView bytes);
