#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <string>

/**
 * Deletes the hub's old files below a base folder and then removes the folders left empty.
 *
 * The walk goes through open folder handles and never follows a symbolic link: a linked folder
 * is not entered and a link is never deleted, so nothing outside the base folder is touched.
 * Only regular files of the purged kinds are deleted; files and folders without their owner's
 * write permission (read-only) are left alone, and folders named "events" or "themes" (any
 * letter case) are never entered. keepGoing() is asked before every entry; when it turns false
 * the walk stops where it is.
 */
class FilePurge
{
public:
    using KeepGoingFn = std::function<bool()>;
    using LogFn = std::function<void(const QString& line)>;

    FilePurge(KeepGoingFn keepGoing, LogFn log);

    /** The pause after each file looked at, which keeps the disk free for the other workers. */
    void setEntryPause(std::chrono::microseconds pause) { m_entryPause = pause; }

    /**
     * Deletes the files below folder whose last-write and creation times (seconds since 1970)
     * both lie before limit; returns how many it deleted.
     */
    int PurgeOldFiles(const QString& folder, qint64 limit);

    /** Removes the empty folders below and including folder; returns how many it tried to remove. */
    int PurgeEmptyFolders(const QString& folder);

    /** ".xml", ".jpg", ".gif", ".mp4", ".log" and ".txt", ignoring case. */
    static bool IsPurgedKind(const char* name);
    /** "events" and "themes", ignoring case. */
    static bool IsProtectedFolder(const char* name);

private:
    int purgeFilesIn(int folderFd, std::string& path, qint64 limit);
    int purgeFoldersIn(int folderFd, std::string& path, bool& removable);
    void pause() const;

    KeepGoingFn m_keepGoing;
    LogFn m_log;
    std::chrono::microseconds m_entryPause{1000};
};
