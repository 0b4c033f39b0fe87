/*
 * Decides whether a purge may start at a folder by comparing sets of spellings, so a path that
 * leads through links is still recognised. The checks run in order, and the first that fails
 * supplies the message.
 */
#include "purge/PurgeBaseFolder.h"

#include "platform/KnownFolders.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder as written and, when it exists, with every link resolved.
QStringList spellings(const QString& folder)
{
    QStringList forms{QDir::cleanPath(folder)};
    // The canonical path is empty for a folder that doesn't exist, which leaves only the cleaned
    // text to compare.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty())
        forms.append(canonical);
    return forms;
}

bool sameFolder(const QStringList& forms, const QString& other)
{
    const QStringList otherForms = spellings(other);
    for (const QString& form : forms) {
        if (otherForms.contains(form))
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> PurgeBaseFolderRefusal(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return QStringLiteral("Please enter the base folder of the files to purge");
    // This comes before spellings, which would resolve a relative path against the process's
    // current folder.
    if (QDir::isRelativePath(folder))
        return QStringLiteral("The base folder for purging must be a full path: ") + folder;
    const QStringList forms = spellings(folder);
    if (forms.contains(QDir::rootPath()))
        return QStringLiteral("The base folder for purging cannot be the root folder");
    // A match means the very same folder; one below home or documents passes.
    if (sameFolder(forms, KnownFolders::profile()) || sameFolder(forms, KnownFolders::documents()))
        return QStringLiteral("The base folder for purging cannot be your home or documents folder itself: ")
            + folder;
    return std::nullopt;
}
