#pragma once

#include <QString>

#include <cstdint>

struct stat;

/**
 * What tells one version of a file from another without reading it: device, inode, size and the
 * modification and change times in nanoseconds. A file replaced by a rename gets a new inode; a
 * file written in place gets new times (at the file system's granularity, a few milliseconds).
 */
struct FileStamp
{
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    static FileStamp FromStat(const struct stat& status);
    /** The stamp of the file the path names (following links); not existing when it cannot be read. */
    static FileStamp Of(const QString& path);

    bool operator==(const FileStamp&) const = default;
};
