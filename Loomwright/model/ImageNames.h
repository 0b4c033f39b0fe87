#pragma once

#include <QString>

/** True when the path ends in ".png", ignoring case. */
bool IsPngPath(const QString& path);
