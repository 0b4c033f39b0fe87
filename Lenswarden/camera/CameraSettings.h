#pragma once

#include <QString>

#include <optional>

/**
 * The exposure a tablet asks for, as the texts of the code tables: each member only when the
 * tablet gave it. A live-view white balance, when given, replaces the plain one.
 */
struct CameraSettings
{
    std::optional<QString> tv;
    std::optional<QString> av;
    std::optional<QString> iso;
    std::optional<QString> evfWhiteBalance;
    std::optional<QString> whiteBalance;
    /** The request as the tablet wrote it, for the trace. */
    QString requestText;
};
