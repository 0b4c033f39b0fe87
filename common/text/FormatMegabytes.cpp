/*
 * Picks the unit from the free megabytes once the total is known to be usable.
 */
#include "text/FormatMegabytes.h"

#include <charconv>

QString FormatMegabytes(int freeMegabytes, int totalMegabytes)
{
    if (totalMegabytes < 1)
        return QStringLiteral("N/A");
    if (freeMegabytes <= 2048)
        return QString::number(freeMegabytes) + QStringLiteral(" MB");
    char buffer[64];
    // 2560 gives "2.5"; to_chars writes no terminating zero, so result.ptr supplies the length.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, freeMegabytes / 1024.0,
                                      std::chars_format::fixed, 1);
    return QString::fromLatin1(buffer, result.ptr - buffer) + QStringLiteral(" GB");
}
