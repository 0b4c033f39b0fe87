/*
 * Handles a folder tree in two separate recursive passes, one deleting old files and one removing
 * folders from the bottom up. Below the base, each level addresses its entries by name relative to
 * its own open descriptor, so swapping a parent folder can't redirect a deletion. The single path
 * string shared by all levels serves log messages only: each level appends an entry name and cuts
 * the string back to its own length. The file pass should run first, since it is what empties the
 * folders.
 */
#include "purge/FilePurge.h"

#include "purge/FileTimes.h"

#include <QFile>

#include <cstring>
#include <strings.h>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

bool isReadOnly(mode_t mode)
{
    return (mode & S_IWUSR) == 0;
}

// A folder below an open one, never through a link.
DIR* openFolderAt(int parentFd, const char* name)
{
    // O_NOFOLLOW makes the open fail if the name has become a link since its type was read, and
    // O_DIRECTORY if it has become a file.
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    DIR* folder = ::fdopendir(fd);
    // fdopendir takes over the descriptor only when it succeeds, so a failure leaves it to be
    // closed here.
    if (!folder)
        ::close(fd);
    return folder;
}

QString decoded(const std::string& path)
{
    return QFile::decodeName(path.c_str());
}

} // namespace

FilePurge::FilePurge(KeepGoingFn keepGoing, LogFn log)
    : m_keepGoing(std::move(keepGoing))
    , m_log(std::move(log))
{
}

bool FilePurge::IsPurgedKind(const char* name)
{
    const size_t length = std::strlen(name);
    // Without this check the subtraction below would point before the start of a short name. The
    // name ".log" alone matches, while "a.jpeg" doesn't, because its last four characters are
    // "jpeg".
    if (length < 4)
        return false;
    const char* extension = name + length - 4;
    for (const char* kind : {".xml", ".jpg", ".gif", ".mp4", ".log", ".txt"}) {
        if (::strcasecmp(extension, kind) == 0)
            return true;
    }
    return false;
}

bool FilePurge::IsProtectedFolder(const char* name)
{
    return ::strcasecmp(name, "events") == 0 || ::strcasecmp(name, "themes") == 0;
}

void FilePurge::pause() const
{
    if (m_entryPause.count() > 0)
        std::this_thread::sleep_for(m_entryPause);
}

int FilePurge::PurgeOldFiles(const QString& folder, qint64 limit)
{
    const QByteArray base = QFile::encodeName(folder);
    const int fd = ::open(base.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    std::string path = base.toStdString();
    return purgeFilesIn(fd, path, limit);
}

// Takes ownership of folderFd.
int FilePurge::purgeFilesIn(int folderFd, std::string& path, qint64 limit)
{
    DIR* folder = ::fdopendir(folderFd);
    if (!folder) {
        ::close(folderFd);
        return 0;
    }
    // The stream owns folderFd from here on, and closedir closes it. The descriptor is borrowed
    // for the calls relative to this folder.
    const int fd = ::dirfd(folder);
    const size_t length = path.size();
    int count = 0;
    while (m_keepGoing()) {
        const dirent* entry = ::readdir(folder);
        if (!entry)
            break;
        const char* name = entry->d_name;
        if (isDotEntry(name))
            continue;
        const std::optional<EntryTimes> times = ReadEntryTimes(fd, name);
        // A read-only folder is skipped with everything below it, even old files that are
        // writable.
        if (!times || isReadOnly(times->mode))
            continue;
        path.resize(length);
        path.append(1, '/').append(name);
        if (S_ISDIR(times->mode)) {
            if (IsProtectedFolder(name))
                continue;
            const int child = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                count += purgeFilesIn(child, path, limit);
            continue;
        }
        // Everything that isn't a folder costs one pause, deleted or not. Both times must then lie
        // before the limit: with a limit of 1000, a file written at 900 but created at 1000 stays,
        // as an old file copied in recently would.
        pause();
        // Links, pipes and devices are never deleted, whatever they are called.
        if (!S_ISREG(times->mode) || !IsPurgedKind(name) || times->modified >= limit || times->created >= limit)
            continue;
        // unlinkat removes the name in this very folder, even if it was replaced by a link meanwhile.
        if (::unlinkat(fd, name, 0) == 0)
            ++count;
        else
            m_log(QStringLiteral("Unable to delete file: ") + decoded(path));
    }
    path.resize(length);
    ::closedir(folder);
    return count;
}

int FilePurge::PurgeEmptyFolders(const QString& folder)
{
    const QByteArray base = QFile::encodeName(folder);
    DIR* opened = ::opendir(base.constData());
    if (!opened)
        return 0;
    std::string path = base.toStdString();
    bool removable = false;
    int count = purgeFoldersIn(::dirfd(opened), path, removable);
    ::closedir(opened);
    // The recursive walk only reports whether its own folder should go; the caller removes it,
    // here by path because the base has no open parent.
    if (removable) {
        if (::rmdir(base.constData()) != 0)
            m_log(QStringLiteral("Unable to delete folder: ") + folder);
        ++count;
    }
    return count;
}

// Purges the folders below the open folder; removable tells whether the folder itself should go.
int FilePurge::purgeFoldersIn(int folderFd, std::string& path, bool& removable)
{
    // The duplicate lets this stream be closed below while the caller keeps, and later closes, its
    // own descriptor.
    DIR* folder = ::fdopendir(::dup(folderFd));
    removable = false;
    if (!folder)
        return 0;
    const int fd = ::dirfd(folder);
    const size_t length = path.size();
    bool empty = true;
    bool seen = false;
    int count = 0;
    bool stopped = false;
    for (;;) {
        if (!m_keepGoing()) {
            stopped = true;
            break;
        }
        const dirent* entry = ::readdir(folder);
        if (!entry)
            break;
        // Even "." counts as seen, so a listing that yields nothing at all, as after a read error,
        // isn't taken for an empty folder.
        seen = true;
        pause();
        const char* name = entry->d_name;
        if (isDotEntry(name))
            continue;
        const std::optional<EntryTimes> times = ReadEntryTimes(fd, name);
        if (!times)
            continue;
        if (S_ISDIR(times->mode)) {
            if (isReadOnly(times->mode) || IsProtectedFolder(name))
                continue;
            path.resize(length);
            path.append(1, '/').append(name);
            if (DIR* child = openFolderAt(fd, name)) {
                bool childRemovable = false;
                count += purgeFoldersIn(::dirfd(child), path, childRemovable);
                ::closedir(child);
                if (childRemovable) {
                    // The system refuses to remove a folder that still has entries, so a file
                    // added since the listing is not lost. The attempt is counted either way.
                    if (::unlinkat(fd, name, AT_REMOVEDIR) != 0)
                        m_log(QStringLiteral("Unable to delete folder: ") + decoded(path));
                    ++count;
                }
            }
            // A subfolder that its own purge has just removed does not count against this one.
            if (!ReadEntryTimes(fd, name))
                continue;
        }
        empty = false;
    }
    path.resize(length);
    ::closedir(folder);
    // A walk cut short hasn't looked at every entry, so it must not report the folder as
    // removable. Asking once more catches a stop that came during the last entry.
    removable = !stopped && m_keepGoing() && empty && seen;
    return count;
}
