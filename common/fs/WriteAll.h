#pragma once

#include <QtGlobal>

/** Writes all size bytes to the descriptor, going on after short and interrupted writes; false on an error. */
bool writeAll(int fd, const char* data, qint64 size);
