#include "copying/FolderCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {

QFileInfoList entriesOf(const QString& folder)
{
    // Hidden entries are left out by not asking for them.
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

FolderCopy::FolderCopy(CopyHooks hooks)
    : m_hooks(std::move(hooks))
{
}

bool FolderCopy::copyTree(const QString& sourceRoot, const QString& sourceFolder, const QString& destinationRoot,
                          const QString& destinationFolder)
{
    if (!makeFolder(destinationRoot + destinationFolder))
        return false;
    m_createdFolder = destinationRoot + destinationFolder;
    return copyTreeBelow(sourceRoot, sourceFolder, destinationRoot, destinationFolder);
}

bool FolderCopy::copyTreeBelow(const QString& sourceRoot, const QString& sourceFolder, const QString& destinationRoot,
                               const QString& destinationFolder)
{
    for (const QFileInfo& entry : entriesOf(sourceRoot + sourceFolder)) {
        if (stopBeforeEntry())
            return false;
        if (entry.isSymLink())
            continue;
        const QString sourceName = sourceFolder + u'/' + entry.fileName();
        const QString destinationName = destinationFolder + u'/' + entry.fileName();
        if (entry.isDir()) {
            if (!makeFolder(destinationRoot + destinationName)
                || !copyTreeBelow(sourceRoot, sourceName, destinationRoot, destinationName))
                return false;
        } else if (entry.isFile()) {
            m_hooks.status(QStringLiteral("Copying: ") + sourceName);
            if (!copyFile(entry.filePath(), destinationRoot + destinationName))
                return false;
        }
    }
    return true;
}

bool FolderCopy::copyFiles(const QString& sourceFolder, const QString& destinationFolder)
{
    if (!makeFolder(destinationFolder))
        return false;
    m_createdFolder = destinationFolder;
    for (const QFileInfo& entry : entriesOf(sourceFolder)) {
        if (stopBeforeEntry())
            return false;
        if (entry.isSymLink() || !entry.isFile())
            continue;
        m_hooks.status(QStringLiteral("Copying: ") + entry.fileName());
        if (!copyFile(entry.filePath(), destinationFolder + u'/' + entry.fileName()))
            return false;
    }
    return true;
}

bool FolderCopy::makeFolder(const QString& path)
{
    // mkdir, not mkpath: a folder that exists already is an error, never merged into.
    if (QDir().mkdir(path))
        return true;
    m_error = QStringLiteral("Error creating folder:\n") + path;
    return false;
}

bool FolderCopy::stopBeforeEntry()
{
    m_hooks.waitWhilePaused();
    if (m_hooks.aborted())
        m_aborted = true;
    return m_aborted;
}

bool FolderCopy::copyFile(const QString& source, const QString& destination)
{
    const QString failure = QStringLiteral("Error copying file:\n") + source + QStringLiteral("to\n") + destination;
    QFile input(source);
    QFile output(destination);
    if (!input.open(QIODevice::ReadOnly)) {
        m_error = failure;
        return false;
    }
    // NewOnly refuses an existing file and a link in its place.
    if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        m_error = failure;
        return false;
    }
    std::vector<char> chunk(kChunkSize);
    for (;;) {
        if (m_hooks.aborted()) {
            m_aborted = true;
            break;
        }
        const qint64 count = input.read(chunk.data(), kChunkSize);
        if (count < 0 || (count > 0 && output.write(chunk.data(), count) != count)) {
            m_error = failure;
            break;
        }
        if (count == 0) {
            output.setPermissions(input.permissions());
            output.setFileTime(input.fileTime(QFileDevice::FileModificationTime), QFileDevice::FileModificationTime);
            output.close();
            return true;
        }
    }
    output.close();
    output.remove();
    return false;
}
