/*
 * Reads an entry's type, permissions and times in one statx call, which describes a link itself
 * and not its target.
 */
#include "purge/FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>

std::optional<EntryTimes> ReadEntryTimes(int folderFd, const char* name)
{
    struct statx status {};
    if (::statx(folderFd, name, AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_MODE | STATX_MTIME | STATX_BTIME, &status)
        != 0)
        return std::nullopt;
    EntryTimes times;
    times.mode = status.stx_mode;
    times.modified = status.stx_mtime.tv_sec;
    // stx_mask tells whether a birth time was really supplied; stx_btime means nothing without
    // that bit.
    times.created = (status.stx_mask & STATX_BTIME) != 0 ? status.stx_btime.tv_sec : times.modified;
    return times;
}
