/*
 * Joins, trims and checks folder names as plain text; the last function alone asks the file
 * system.
 */
#include "event/FolderPaths.h"

#include <QFileInfo>

QString JoinFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    const QString base = WithoutTrailingSeparators(folder);
    // After trimming, only a lone "/" still ends with a slash: "/" and "a" give "/a", not "//a".
    return base.endsWith(u'/') ? base + name : base + u'/' + name;
}

QString WithoutTrailingSeparators(const QString& folder)
{
    QString result = folder;
    while (result.size() > 1 && (result.endsWith(u'/') || result.endsWith(u'\\')))
        result.chop(1);
    return result;
}

bool HasForbiddenFolderCharacter(const QString& name)
{
    for (const QChar c : name) {
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            return true;
    }
    return false;
}

std::optional<QString> RelativeBelowFolder(const QString& folder, const QString& file)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalFile = QFileInfo(file).canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonicalFile.isEmpty())
        return std::nullopt;
    // The root folder "/" already ends with its separator; a second one would match no file.
    const QString prefix = canonicalFolder.endsWith(u'/') ? canonicalFolder : canonicalFolder + u'/';
    // Equal length means the root itself, which is not below itself.
    if (!canonicalFile.startsWith(prefix) || canonicalFile.size() == prefix.size())
        return std::nullopt;
    return canonicalFile.mid(prefix.size());
}
