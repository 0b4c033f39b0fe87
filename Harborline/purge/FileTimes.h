#pragma once

#include <QtGlobal>

#include <optional>
#include <sys/types.h>

/** What the purge needs to know of one folder entry, read without following a link. */
struct EntryTimes
{
    mode_t mode = 0;
    qint64 modified = 0; // last write, seconds since 1970
    qint64 created = 0;  // birth time where the file system keeps one, else the last write
};

/** The entry name in the folder open as folderFd; nullopt when it cannot be read. */
std::optional<EntryTimes> ReadEntryTimes(int folderFd, const char* name);
