#pragma once

#include <QString>

/**
 * The program's two log routines, callable from any thread. Both write to the debugger
 * output (standard error here); LogMessage also appends to Documents/Lenswarden.log
 * (UTF-8, CR LF line ends) while logging to the file is on.
 */
namespace Log {

void setLogToFile(bool enabled);

} // namespace Log

/** "%Y%m%d_%H%M%S: " + text, with one line break at the end. */
void LogMessage(const QString& text);

/** "%02d:%02d:%02d.%03d: " + text + line break; debugger output only. */
void DebugTrace(const QString& text);
