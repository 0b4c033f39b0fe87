/*
 * Walks a folder tree and queues summary files that still want printing, remembering each file's
 * verdict by path. ScanPrintFolder numbers the pass and sets the cutoff and callbacks, scanFolder
 * recurses, and examine decides whether the stored verdict still holds or examineFile must read
 * the file again. Entries not touched in a pass are dropped at its end. The age limit is tested
 * against the stored date on every pass, because the cutoff moves while the file does not.
 */
#include "printing/PrintFolderScan.h"

#include "printing/PhotoboothSummary.h"

#include <QFile>

#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <strings.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool hasXmlExtension(const char* name)
{
    const size_t length = std::strlen(name);
    return length >= 4 && strcasecmp(name + length - 4, ".xml") == 0;
}

// The whole file, when it still is a regular file; never blocks on a FIFO put in its place.
bool readRegularFile(const std::string& path, QByteArray& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (ok) {
        bytes.resize(qsizetype(status.st_size));
        qsizetype done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            // A read of 0 before the stated size means the file shrank, which counts as a failure;
            // bytes appended after fstat are not read.
            ok = got > 0;
            done += got > 0 ? got : 0;
        }
    }
    ::close(fd);
    return ok;
}

} // namespace

QString PrintFolderScan::CutoffDate(const QDateTime& now, int maxAgeForPrintingInHours)
{
    // Six hours back from 03:00 falls on the previous day, and that entire day still passes. Year
    // first with zero padding makes text order the same as date order.
    return now.addSecs(-qint64(maxAgeForPrintingInHours) * 3600).toString(QStringLiteral("yyyy/MM/dd"));
}

void PrintFolderScan::ScanPrintFolder(const QString& folder, int maxAgeForPrintingInHours, const QDateTime& now,
                                      const QueueFn& queue, const LogFn& log)
{
    ++m_pass;
    m_ageLimit = maxAgeForPrintingInHours > 0;
    m_cutoff = CutoffDate(now, maxAgeForPrintingInHours);
    m_queue = &queue;
    m_log = &log;
    std::string path = QFile::encodeName(folder).toStdString();
    // If the top folder cannot be opened, no entry gets this pass number and the whole store is
    // forgotten.
    scanFolder(path);
    m_queue = nullptr;
    m_log = nullptr;
    // Forget files that are gone (or now lie outside the folder).
    std::erase_if(m_files, [this](const auto& item) { return item.second.pass != m_pass; });
}

void PrintFolderScan::scanFolder(std::string& path)
{
    DIR* folder = ::opendir(path.c_str());
    if (!folder)
        return;
    const size_t length = path.size();
    while (const dirent* entry = ::readdir(folder)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        unsigned char type = entry->d_type;
        struct stat status {};
        if (type == DT_UNKNOWN) {
            if (::fstatat(::dirfd(folder), name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG
                                                     : S_ISLNK(status.st_mode) ? DT_LNK : DT_UNKNOWN;
        }
        // One path buffer serves the whole recursion; cutting it back removes the previous entry's
        // name.
        path.resize(length);
        path.append(1, '/').append(name);
        if (type == DT_DIR) {
            scanFolder(path);
        } else if ((type == DT_REG || type == DT_LNK) && hasXmlExtension(name)) {
            // Files are looked at through links; folders are entered only when they are not links.
            if (::fstatat(::dirfd(folder), name, &status, 0) == 0 && S_ISREG(status.st_mode))
                examine(path, FileStamp::FromStat(status));
        }
    }
    path.resize(length);
    ::closedir(folder);
}

void PrintFolderScan::examine(const std::string& path, const FileStamp& stamp)
{
    auto found = m_files.find(path);
    if (found == m_files.end() || found->second.stamp != stamp) {
        // The stamp was taken before reading, so a change in between shows as a different stamp on
        // the next pass.
        Entry entry = examineFile(path, stamp);
        if (entry.verdict == Verdict::Unreadable)
            (*m_log)(QStringLiteral("Unable to read XML file: ") + QFile::decodeName(path.c_str()));
        // Storing unreadable files too is what limits the log line to one per version of the file.
        found = m_files.insert_or_assign(path, std::move(entry)).first;
    }
    Entry& entry = found->second;
    entry.pass = m_pass;
    // A candidate is queued again on each pass for as long as its stored verdict and date qualify;
    // a date on the cutoff day still passes.
    if (entry.verdict == Verdict::Candidate && !(m_ageLimit && entry.date < m_cutoff))
        (*m_queue)(QFile::decodeName(path.c_str()));
}

PrintFolderScan::Entry PrintFolderScan::examineFile(const std::string& path, const FileStamp& stamp)
{
    Entry entry;
    entry.stamp = stamp;
    QByteArray bytes;
    pugi::xml_document document;
    if (!readRegularFile(path, bytes) || !PhotoboothSummary::ParseDocument(bytes, document)) {
        entry.verdict = Verdict::Unreadable;
        return entry;
    }
    const PhotoboothSummary summary = PhotoboothSummary::Read(document);
    // Four statuses still qualify, five do not. A file that fails here keeps the default Skip
    // verdict.
    const bool wanted = summary.IsBoothFile() && summary.kind == SummaryKind::Photo && summary.date
        && summary.output && !summary.output->printed && summary.output->statusCount < kMaxStatuses;
    if (wanted) {
        entry.verdict = Verdict::Candidate;
        entry.date = *summary.date;
    }
    return entry;
}
