#pragma once

#include "printing/FileStamp.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <string>
#include <unordered_map>

/**
 * The print-folder scan: finds photo booth summary files below a folder that ask for printing,
 * are recent enough and hold no "printed" status, and queues them.
 *
 * What a file says is kept by path with its size, times and inode, so a pass over files that did
 * not change reads no file again. A file that cannot be read as XML is logged once and looked at
 * again when it changes; the pass goes on with the next file. Symbolic links to folders are not
 * followed, so a link cannot make the walk endless.
 */
class PrintFolderScan
{
public:
    using QueueFn = std::function<void(const QString& path)>;
    using LogFn = std::function<void(const QString& line)>;

    /** Files with this many statuses or more are never queued. */
    static constexpr int kMaxStatuses = 5;

    /**
     * One pass over folder and its subfolders, depth first in the order the file system lists
     * them. With maxAgeForPrintingInHours above 0 a file whose date is before the cutoff day is
     * skipped.
     */
    void ScanPrintFolder(const QString& folder, int maxAgeForPrintingInHours, const QDateTime& now,
                         const QueueFn& queue, const LogFn& log);

    /** The day, local "%Y/%m/%d", that a file's date may not be before. */
    static QString CutoffDate(const QDateTime& now, int maxAgeForPrintingInHours);

private:
    enum class Verdict { Skip, Candidate, Unreadable };
    struct Entry
    {
        FileStamp stamp;
        Verdict verdict = Verdict::Skip;
        QString date;
        unsigned pass = 0;
    };

    void scanFolder(std::string& path);
    void examine(const std::string& path, const FileStamp& stamp);
    static Entry examineFile(const std::string& path, const FileStamp& stamp);

    std::unordered_map<std::string, Entry> m_files;
    unsigned m_pass = 0;
    // Valid during one ScanPrintFolder call.
    QString m_cutoff;
    bool m_ageLimit = false;
    const QueueFn* m_queue = nullptr;
    const LogFn* m_log = nullptr;
};
