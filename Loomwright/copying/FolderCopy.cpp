/*
 * Copies a folder by walking it through open folder descriptors. copyTree and copyFiles first make
 * the top destination folder, then hand both ends to copyEntries, which calls itself for
 * sub-folders in a tree copy and gives regular files to copyFile. A false result travels up
 * through the levels and ends the walk, with m_error or m_aborted saying why. m_aborted is never
 * reset, so an object that was aborted cannot start another copy.
 */
#include "copying/FolderCopy.h"

#include "fs/ConfinedFolder.h"
#include "fs/WriteAll.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names in a folder, hidden ones left out, in name order.
QStringList namesIn(const ConfinedFolder& folder)
{
    QStringList names;
    // closedir also closes the descriptor that the listing was opened on, so it gets a duplicate
    // and the ConfinedFolder keeps its own.
    DIR* listing = ::fdopendir(::dup(folder.descriptor()));
    if (!listing)
        return names;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] != '.')
            names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(listing);
    names.sort();
    return names;
}

// The kind of an entry, the entry itself when it is a link.
mode_t kindOf(const ConfinedFolder& folder, const QString& name)
{
    struct stat info{};
    // An entry that cannot be examined, such as one removed since the listing, gets kind 0, which
    // copyEntries matches to neither a folder nor a file and so skips.
    if (::fstatat(folder.descriptor(), QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    return info.st_mode & S_IFMT;
}

} // namespace

FolderCopy::FolderCopy(CopyHooks hooks)
    : m_hooks(std::move(hooks))
{
}

bool FolderCopy::copyTree(const QString& sourceRoot, const QString& sourceFolder, const QString& destinationRoot,
                          const QString& destinationFolder)
{
    const ConfinedFolder destination =
        makeFolder(ConfinedFolder::openRoot(destinationRoot, false), destinationFolder, destinationRoot + destinationFolder);
    if (!destination.isOpen())
        return false;
    // Set only once makeFolder has succeeded. A folder that was there before leaves it empty, so a
    // caller that removes createdFolder() after a failure does not delete someone else's files.
    m_createdFolder = destinationRoot + destinationFolder;
    // The folder chosen is opened as it is named; links below it are not followed.
    const ConfinedFolder source = ConfinedFolder::openRoot(sourceRoot + sourceFolder, false);
    return !source.isOpen() || copyEntries(source, sourceFolder, destination, true);
}

bool FolderCopy::copyFiles(const QString& sourceFolder, const QString& destinationFolder)
{
    const QFileInfo target(destinationFolder);
    const ConfinedFolder destination =
        makeFolder(ConfinedFolder::openRoot(target.absolutePath(), false), target.fileName(), destinationFolder);
    if (!destination.isOpen())
        return false;
    m_createdFolder = destinationFolder;
    const ConfinedFolder source = ConfinedFolder::openRoot(sourceFolder, false);
    return !source.isOpen() || copyEntries(source, QString(), destination, false);
}

ConfinedFolder FolderCopy::makeFolder(const ConfinedFolder& parent, const QString& name, const QString& path)
{
    // mkdirat, not an open of what is there: a folder that exists already is an error, never merged into.
    ConfinedFolder made;
    // The conditions run in this order so that a name refused by fits() leaves no folder behind.
    // The new folder is then opened through its parent's descriptor rather than by its full path.
    if (parent.isOpen() && ConfinedFolder::fits(parent.path(), {name})
        && ::mkdirat(parent.descriptor(), QFile::encodeName(name).constData(), ConfinedFolder::kFolderMode) == 0)
        made = parent.below({name}, false);
    if (!made.isOpen())
        m_error = QStringLiteral("Error creating folder:\n") + path;
    return made;
}

bool FolderCopy::copyEntries(const ConfinedFolder& source, const QString& sourceName, const ConfinedFolder& destination,
                             bool recursive)
{
    for (const QString& name : namesIn(source)) {
        if (stopBeforeEntry())
            return false;
        const mode_t kind = kindOf(source, name);
        if (kind == S_IFDIR && recursive) {
            // The folder is made before its source is listed, so an empty sub-folder is copied
            // too.
            const ConfinedFolder folder = makeFolder(destination, name, destination.pathOf(name));
            if (!folder.isOpen() || !copyEntries(source.below({name}, false), sourceName + u'/' + name, folder, true))
                return false;
        } else if (kind == S_IFREG) {
            // A tree copy shows "party/photos/a.jpg" for a file in the photos folder of party,
            // since sourceName grows by one folder per level. A flat copy shows just "a.jpg".
            m_hooks.status(QStringLiteral("Copying: ") + (recursive ? sourceName + u'/' + name : name));
            if (!copyFile(source, destination, name))
                return false;
        }
    }
    return true;
}

bool FolderCopy::stopBeforeEntry()
{
    // The wait comes before the abort test, because an abort is what may end the wait; the other
    // way round, one more entry would be started.
    m_hooks.waitWhilePaused();
    if (m_hooks.aborted())
        m_aborted = true;
    return m_aborted;
}

bool FolderCopy::copyFile(const ConfinedFolder& source, const ConfinedFolder& destination, const QString& name)
{
    const QByteArray encoded = QFile::encodeName(name);
    const QString target = destination.pathOf(name);
    // The error text is set before any step can fail, so the early returns need no text of their
    // own. It is cleared again on success and on an abort.
    m_error = QStringLiteral("Error copying file:\n") + source.pathOf(name) + QStringLiteral("to\n") + target;
    // O_NONBLOCK: an entry swapped for a pipe since it was listed must not hold the copy.
    const int input = ::openat(source.descriptor(), encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info{};
    // The type is tested on the opened descriptor, not on the name, so it holds for the very file
    // that is read below.
    if (input < 0 || ::fstat(input, &info) != 0 || !S_ISREG(info.st_mode) || !ConfinedFolder::fits(destination.path(), {}, name)) {
        if (input >= 0)
            ::close(input);
        return false;
    }
    // O_EXCL makes an existing file a failure instead of overwriting it. Mode 0600 keeps the file
    // private until the source's permissions are set at the end.
    const int output = ::openat(destination.descriptor(), encoded.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (output < 0) {
        ::close(input);
        return false;
    }
    std::vector<char> chunk(kChunkSize);
    bool copied = false;
    for (;;) {
        // Asked before each read, so an abort waits for one chunk of at most 1 << 20 bytes. A
        // pause is not waited for here, only between entries.
        if (m_hooks.aborted()) {
            m_aborted = true;
            break;
        }
        const ssize_t count = ::read(input, chunk.data(), chunk.size());
        // A read interrupted by a signal has delivered nothing and is simply tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 || (count > 0 && !writeAll(output, chunk.data(), count)))
            break;
        if (count == 0) {
            // Done only at the end of the input, since a later write would change the modification
            // time again. The mask keeps the permission bits alone: 04755 becomes 0755, without
            // the set-user-id bit.
            const timespec times[2] = {info.st_atim, info.st_mtim};
            copied = ::fchmod(output, info.st_mode & 0777) == 0 && ::futimens(output, times) == 0;
            break;
        }
    }
    ::close(input);
    // Some file systems report a failed write only on close, so the copy does not count as done
    // until this succeeds.
    if (::close(output) != 0)
        copied = false;
    if (!copied) {
        ::unlinkat(destination.descriptor(), encoded.constData(), 0);
        // An abort is no error: the text prepared above is dropped and aborted() tells the caller.
        if (m_aborted)
            m_error.clear();
        return false;
    }
    m_error.clear();
    return true;
}
