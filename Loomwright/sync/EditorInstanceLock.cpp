/*
 * Each running editor keeps one file in a shared folder, with an exclusive flock held on it and
 * one byte, "0" or "1", inside. The constructor creates, locks and fills it, SetEventsFileOpen
 * rewrites that byte, and the destructor removes the file. Counting probes each file's lock: a
 * refused lock means a live owner whose byte is worth reading.
 */
#include "sync/EditorInstanceLock.h"

#include "fs/DirectoryPath.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QString folderOrDefault(const QString& folder)
{
    return folder.isEmpty() ? EditorInstanceLock::DefaultFolder() : folder;
}

} // namespace

EditorInstanceLock::EditorInstanceLock(const QString& folder)
{
    const QString dir = folderOrDefault(folder);
    if (!CreateDirectoryPath(dir))
        return;
    QByteArray name = QFile::encodeName(dir + QStringLiteral("/editor-XXXXXX.part"));
    // The 5 is the length of ".part", which mkostemps must skip to find the XXXXXX it overwrites
    // in name.
    const int fd = ::mkostemps(name.data(), 5, O_CLOEXEC);
    if (fd < 0)
        return;
    // Locked and filled under a name nobody counts, then renamed: a counter never takes a
    // file that is being made for one left over.
    QByteArray locked = name;
    // For example, editor-Ab12Cd.part becomes editor-Ab12Cd.lock, the only ending the count looks
    // for.
    locked.chop(5);
    locked += ".lock";
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::pwrite(fd, "0", 1, 0) != 1
        || ::rename(name.constData(), locked.constData()) != 0) {
        ::unlink(name.constData());
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_path = QFile::decodeName(locked);
}

EditorInstanceLock::~EditorInstanceLock()
{
    if (m_fd < 0)
        return;
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

void EditorInstanceLock::SetEventsFileOpen(bool open)
{
    if (m_fd >= 0 && ::pwrite(m_fd, open ? "1" : "0", 1, 0) != 1)
        qWarning("Could not record the events file state in the editor's lock file");
}

int EditorInstanceLock::CountWithEventsOpen(const QString& folder)
{
    const QDir dir(folderOrDefault(folder));
    int count = 0;
    const QStringList names = dir.entryList({QStringLiteral("editor-*.lock")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // This open has its own flock owner, so the probe conflicts even with a lock held by this
        // same process, which is how the calling copy gets counted.
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
            ::unlink(path.constData());
        } else {
            char state = '0';
            if (::pread(fd, &state, 1, 0) == 1 && state == '1')
                ++count;
        }
        ::close(fd);
    }
    return count;
}

QString EditorInstanceLock::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/QuillonSystems/Loomwright/running");
}
