/*
 * Walks a folder tree, feeds its XML files to a report and finishes the report's text for display.
 * The walk works relative to open folder descriptors, while a single path string and a single byte
 * buffer are reused for all entries. A callback that wants to keep the path or the bytes must
 * therefore take its own copy.
 */
#include "reports/XmlReport.h"

#include "reports/ReportProgress.h"

#include <QFile>

#include <cstring>
#include <string>
#include <strings.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool hasXmlExtension(const char* name)
{
    const size_t length = std::strlen(name);
    return length >= 4 && ::strcasecmp(name + length - 4, ".xml") == 0;
}

bool readFile(int folderFd, const char* name, QByteArray& bytes)
{
    // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer; the S_ISREG test
    // then rejects such entries.
    const int fd = ::openat(folderFd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    if (ok) {
        bytes.resize(qsizetype(status.st_size));
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0) {
                ok = false;
                break;
            }
            // The file may have shrunk since fstat, so reading ends early and the buffer is cut to
            // what arrived. Bytes added beyond the first size are not read.
            if (got == 0)
                break;
            done += got;
        }
        bytes.resize(done);
    }
    ::close(fd);
    return ok;
}

void scanFolder(int folderFd, QString& path, const std::atomic<bool>& abort, const XmlFileFn& read,
                QByteArray& bytes)
{
    // On success the stream owns the descriptor and closedir releases it; on failure it is still
    // ours to close.
    DIR* folder = ::fdopendir(folderFd);
    if (!folder) {
        ::close(folderFd);
        return;
    }
    const int fd = ::dirfd(folder);
    const qsizetype length = path.size();
    while (!abort) {
        const dirent* entry = ::readdir(folder);
        if (!entry)
            break;
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        unsigned char type = entry->d_type;
        // Some file systems report no entry type, so it is looked up without following links.
        // Pipes and devices come out as DT_REG here and are turned away in readFile.
        if (type == DT_UNKNOWN) {
            struct stat status {};
            if (::fstatat(fd, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISLNK(status.st_mode) ? DT_LNK : DT_REG;
        }
        if (type == DT_DIR) {
            const int child = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0)
                continue;
            path.append(u'/').append(QFile::decodeName(name));
            scanFolder(child, path, abort, read, bytes);
            // Restores the shared path to this folder for the next entry.
            path.truncate(length);
        } else if ((type == DT_REG || type == DT_LNK) && hasXmlExtension(name) && readFile(fd, name, bytes)) {
            path.append(u'/').append(QFile::decodeName(name));
            read(path, bytes);
            path.truncate(length);
        }
    }
    ::closedir(folder);
}

} // namespace

void ScanXmlFiles(const QString& base, const std::atomic<bool>& abort, const XmlFileFn& read)
{
    const int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    QString path = base;
    // The root "/" becomes an empty string, so its entries read "/name" rather than "//name".
    while (path.endsWith(u'/'))
        path.chop(1);
    QByteArray bytes;
    scanFolder(fd, path, abort, read, bytes);
}

QString RunReport(XmlReport& report, const QString& base, const ReportProgress& progress)
{
    ScanXmlFiles(base, progress.AbortFlag(),
                 [&report](const QString& path, const QByteArray& bytes) { report.ReadFile(path, bytes); });
    return FinishReportText(report.Result(progress.Aborted()));
}

QString FinishReportText(const QString& text)
{
    return text.trimmed().replace(u'\n', QStringLiteral("\r\n"));
}

QString TableCell(const QString& text)
{
    QString cell = text;
    // Replacing the pair first makes a Windows line break one blank instead of two.
    cell.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : cell) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    }
    return cell;
}
