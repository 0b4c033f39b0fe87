/*
 * Turns stat data into a FileStamp, either given by the caller or looked up by path.
 */
#include "printing/FileStamp.h"

#include <QFile>

#include <sys/stat.h>

namespace {

std::int64_t nanoseconds(const timespec& time)
{
    // Widened before multiplying, so seconds times a billion is computed in 64 bits.
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

FileStamp FileStamp::FromStat(const struct stat& status)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modifiedNs = nanoseconds(status.st_mtim);
    stamp.changedNs = nanoseconds(status.st_ctim);
    return stamp;
}

FileStamp FileStamp::Of(const QString& path)
{
    struct stat status {};
    // Two failed lookups give equal stamps, both not existing.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return FromStat(status);
}
