#include "fs/DirectoryPath.h"

#include <QDir>
#include <QFileInfo>

bool CreateDirectoryPath(const QString& path)
{
    QString folder = path;
    folder.replace(u'\\', u'/');
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    if (!folder.startsWith(u'/') || folder.startsWith(QStringLiteral("//")))
        return false;

    const QFileInfo whole(folder);
    if (whole.exists())
        return whole.isDir();
    // Each level in turn, so that a file in the way stops the walk.
    for (qsizetype slash = folder.indexOf(u'/', 1); ; slash = folder.indexOf(u'/', slash + 1)) {
        const QString level = slash < 0 ? folder : folder.left(slash);
        const QFileInfo info(level);
        if (info.exists()) {
            if (!info.isDir())
                return false;
        } else if (!QDir().mkdir(level) && !QFileInfo(level).isDir()) {
            // Another thread or program may have made the level in the meantime.
            return false;
        }
        if (slash < 0)
            return true;
    }
}
