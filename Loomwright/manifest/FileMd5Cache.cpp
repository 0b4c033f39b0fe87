/*
 * Stores one digest per path with a stamp from stat, and reuses it only while a new stamp is
 * equal. Md5Hex falls back to FreshMd5Hex on a miss. The lock covers only the map, not the
 * hashing, so two threads may hash the same file at once but do not hold each other up.
 */
#include "manifest/FileMd5Cache.h"

#include "crypto/Digests.h"

#include <QFile>
#include <QHash>

#include <mutex>
#include <optional>

#include <sys/stat.h>

namespace FileMd5Cache {

namespace {

// The inode tells a file renamed into place from the old one, and the change time reveals a
// rewrite whose modification time was set back.
struct Stamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Stamp& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
            && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct Entry
{
    Stamp stamp;
    QString md5;
};

// Guards s_entries; hold it for every access.
std::mutex s_lock;
QHash<QString, Entry> s_entries;

std::optional<Stamp> stampOf(const QString& path)
{
    struct stat status{};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return Stamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

} // namespace

QString FreshMd5Hex(const QString& path)
{
    const std::optional<Stamp> before = stampOf(path);
    const QString md5 = FileMd5Hex(path);
    // A file that changed while it was read is not remembered: the digest may mix both versions.
    if (before && !md5.isEmpty() && stampOf(path) == before) {
        std::lock_guard lock(s_lock);
        s_entries.insert(path, {*before, md5});
    }
    return md5;
}

QString Md5Hex(const QString& path)
{
    const std::optional<Stamp> stamp = stampOf(path);
    if (stamp) {
        std::lock_guard lock(s_lock);
        const auto found = s_entries.constFind(path);
        // The digest is copied out while the lock still protects the entry.
        if (found != s_entries.constEnd() && found->stamp == *stamp)
            return found->md5;
    }
    return FreshMd5Hex(path);
}

} // namespace FileMd5Cache
