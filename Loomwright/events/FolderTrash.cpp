/*
 * Prepares the home trash folders, then hands the folder to Qt.
 */
#include "events/FolderTrash.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

bool MoveFolderToTrash(const QString& folder)
{
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    // mkpath also succeeds for folders that already exist.
    if (!QDir().mkpath(trash + QStringLiteral("/files")) || !QDir().mkpath(trash + QStringLiteral("/info")))
        return false;
    return QFile::moveToTrash(folder);
}
