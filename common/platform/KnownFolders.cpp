/*
 * Finds folders through Qt's path queries and brings each result into one form with
 * QDir::cleanPath; nothing is created, and only the installed program folder is checked for
 * existence.
 */
#include "KnownFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace KnownFolders {
namespace {

QString writableOrHome(QStandardPaths::StandardLocation location, const QString& fallbackName)
{
    const QString path = QStandardPaths::writableLocation(location);
    if (!path.isEmpty())
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir::homePath() + u'/' + fallbackName);
}

} // namespace

QString documents()
{
    return writableOrHome(QStandardPaths::DocumentsLocation, QStringLiteral("Documents"));
}

QString desktop()
{
    return writableOrHome(QStandardPaths::DesktopLocation, QStringLiteral("Desktop"));
}

QString profile()
{
    return QDir::cleanPath(QDir::homePath());
}

QString temporary()
{
    return QDir::cleanPath(QDir::tempPath());
}

QString programFolder(const QString& program)
{
    // applicationDirPath() needs an application object, so without one the installed folder is not
    // looked for.
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!appDir.isEmpty()) {
        // With the executable in /usr/bin and program "x", cleanPath folds the ".." and gives
        // /usr/share/quillon/x.
        const QString installed = QDir::cleanPath(appDir + QStringLiteral("/../share/quillon/") + program);
        if (QFileInfo(installed).isDir())
            return installed;
    }
    return QDir::cleanPath(QStringLiteral(QUILLON_SOURCE_DIR "/resources"));
}

} // namespace KnownFolders
