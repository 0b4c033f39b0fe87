#pragma once

#include <QString>
#include <QStringList>

/**
 * Appends log lines to the status log file, each ended by CR LF, in UTF-8; its folder is created
 * when missing.
 * Returns false when the file cannot be opened or written; the caller goes on without it.
 */
bool appendStatusLog(const QString& path, const QStringList& lines);
