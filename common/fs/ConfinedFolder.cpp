/*
 * Holds a folder by its open descriptor and does its work relative to that descriptor, so names
 * below the root cannot lead out of it. openRoot gives the starting folder, below walks down one
 * level at a time and remembers which levels it made, and moveFileIn and openForReading act on
 * plain names inside the result. removeCreatedFolders undoes the walk and closes the folder.
 * Failures come back as a folder that is not open, a Move value or -1.
 */
#include "fs/ConfinedFolder.h"

#include "fs/DirectoryPath.h"
#include "fs/WriteAll.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kCopyBlock = 1 << 20;

// A name must stay a single path component: a slash or ".." would leave the folder, and a zero
// character would cut the name short in the system call.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

// O_NOFOLLOW makes the open fail when the level is a symbolic link.
int openLevel(int parent, const QByteArray& name)
{
    return ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Goes up from the deepest level walked and removes the levels that were made, while empty.
void removeMade(int deepest, const QStringList& walked, const std::vector<bool>& made)
{
    // top is the highest level that was made. For a/b/c with b and c made it is 1, so c and then b
    // are removed and a stays.
    qsizetype top = 0;
    while (top < walked.size() && !made[size_t(top)])
        ++top;
    // Works on a duplicate, since the loop closes each descriptor as it climbs and the caller
    // still owns the original.
    int current = ::dup(deepest);
    for (qsizetype i = walked.size() - 1; i >= top && current >= 0; --i) {
        const int parent = ::openat(current, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(current);
        current = parent;
        // The first removal that fails, for instance because the folder is not empty, ends the
        // climb, as the levels above then cannot be empty either.
        if (current >= 0 && made[size_t(i)]
            && ::unlinkat(current, QFile::encodeName(walked[i]).constData(), AT_REMOVEDIR) != 0)
            break;
    }
    if (current >= 0)
        ::close(current);
}

} // namespace

ConfinedFolder::ConfinedFolder(int fd, QString path)
    : m_fd(fd)
    , m_path(std::move(path))
{
}

ConfinedFolder::~ConfinedFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The source is left with -1, so exactly one object closes the descriptor.
ConfinedFolder::ConfinedFolder(ConfinedFolder&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_path(std::move(other.m_path))
    , m_walked(std::move(other.m_walked))
    , m_made(std::move(other.m_made))
{
}

ConfinedFolder& ConfinedFolder::operator=(ConfinedFolder&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_walked = std::move(other.m_walked);
        m_made = std::move(other.m_made);
    }
    return *this;
}

ConfinedFolder ConfinedFolder::openRoot(const QString& root, bool create)
{
    if (root.isEmpty())
        return ConfinedFolder();
    const QString clean = QDir::cleanPath(QDir(root).absolutePath());
    if (create && !CreateDirectoryPath(clean))
        return ConfinedFolder();
    const int fd = ::open(QFile::encodeName(clean).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0 ? ConfinedFolder(fd, clean) : ConfinedFolder();
}

bool ConfinedFolder::fits(const QString& root, const QStringList& levels, const QString& fileName)
{
    // Lengths are counted in encoded bytes, with one more per name for its slash: "/srv" plus "a"
    // is 6. Staying below PATH_MAX leaves room for the terminating zero.
    qsizetype total = QFile::encodeName(root).size();
    QStringList names = levels;
    if (!fileName.isEmpty())
        names.append(fileName);
    for (const QString& name : names) {
        const qsizetype length = QFile::encodeName(name).size();
        if (length > NAME_MAX)
            return false;
        total += 1 + length;
    }
    return total < PATH_MAX;
}

ConfinedFolder ConfinedFolder::below(const QStringList& levels, bool create) const
{
    if (!isOpen() || !fits(m_path, levels))
        return ConfinedFolder();
    // All names are checked before the walk, so a bad one further down leaves no new folders
    // behind.
    for (const QString& level : levels) {
        if (!isPlainName(level))
            return ConfinedFolder();
    }
    // The walk starts from a duplicate, which keeps this object's own descriptor open; an empty
    // list of levels simply yields a second handle on the same folder.
    ConfinedFolder folder(::dup(m_fd), m_path);
    if (!folder.isOpen())
        return ConfinedFolder();
    for (const QString& level : levels) {
        const QByteArray name = QFile::encodeName(level);
        int next = openLevel(folder.m_fd, name);
        bool made = false;
        if (next < 0 && errno == ENOENT && create) {
            // Another receive may make the same level at the same moment; both then open it.
            made = ::mkdirat(folder.m_fd, name.constData(), kFolderMode) == 0;
            // made is true only when this call created the level, so a folder made by someone else
            // is used but not removed on rollback.
            if (made || errno == EEXIST)
                next = openLevel(folder.m_fd, name);
            if (next < 0 && made)
                ::unlinkat(folder.m_fd, name.constData(), AT_REMOVEDIR);
        }
        if (next < 0) {
            folder.removeCreatedFolders();
            return ConfinedFolder();
        }
        // Both lists grow together, because removeMade reads them by the same index.
        folder.m_walked.append(level);
        folder.m_made.push_back(made);
        ::close(folder.m_fd);
        folder.m_fd = next;
        folder.m_path = folder.pathOf(level);
    }
    return folder;
}

ConfinedFolder::Move ConfinedFolder::moveFileIn(const QString& source, const QString& name) const
{
    if (!isOpen() || !isPlainName(name))
        return Move::NotCreated;
    const QByteArray from = QFile::encodeName(source);
    // A rename within one file system is atomic and replaces an existing file of that name.
    if (::renameat(AT_FDCWD, from.constData(), m_fd, QFile::encodeName(name).constData()) == 0)
        return Move::Done;
    // EXDEV means that the source lies on another file system, the one case where copying helps.
    if (errno != EXDEV)
        return Move::NotCreated;
    const int input = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (input < 0)
        return Move::NotCreated;
    const Move copied = copyIn(input, name);
    ::close(input);
    // The source goes only after the copy is complete and in place, so a failed move leaves it
    // untouched.
    if (copied == Move::Done)
        ::unlink(from.constData());
    return copied;
}

ConfinedFolder::Move ConfinedFolder::copyIn(int source, const QString& name) const
{
    struct stat info{};
    if (::fstat(source, &info) != 0)
        return Move::NotCreated;
    // The temporary file sits in the target folder so that the final rename stays within one file
    // system.
    const QByteArray temporary =
        ".incoming-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".part";
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const int output = ::openat(m_fd, temporary.constData(), flags, info.st_mode & 0777);
    if (output < 0)
        return Move::NotCreated;
    // The mode given at creation is reduced by the umask, so it is set again here.
    bool written = ::fchmod(output, info.st_mode & 0777) == 0;
    QByteArray block(kCopyBlock, Qt::Uninitialized);
    while (written) {
        const ssize_t count = ::read(source, block.data(), size_t(block.size()));
        if (count < 0 && errno == EINTR)
            continue;
        // Zero is the end of the source and counts as success; a negative count is a read error.
        if (count <= 0) {
            written = count == 0;
            break;
        }
        written = writeAll(output, block.constData(), count);
    }
    written = written && ::fsync(output) == 0;
    // close comes first in the expression so that it also runs after an earlier failure, and its
    // own error still counts.
    written = ::close(output) == 0 && written;
    // One rename puts the whole copy in place; a reader sees the old file or the new one.
    const bool renamed =
        written && ::renameat(m_fd, temporary.constData(), m_fd, QFile::encodeName(name).constData()) == 0;
    if (renamed)
        return Move::Done;
    ::unlinkat(m_fd, temporary.constData(), 0);
    // NotCreated here means the data was written but the rename failed; ShortWrite covers a
    // failure in reading, writing, syncing or closing.
    return written ? Move::NotCreated : Move::ShortWrite;
}

QString ConfinedFolder::pathOf(const QString& name) const
{
    return m_path.endsWith(u'/') ? m_path + name : m_path + u'/' + name;
}

int ConfinedFolder::openForReading(const QString& name) const
{
    if (!isOpen() || !isPlainName(name))
        return -1;
    return ::openat(m_fd, QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
}

void ConfinedFolder::removeCreatedFolders()
{
    if (!isOpen())
        return;
    // Needs the descriptor still open, because the climb starts from it. Afterwards the object
    // counts as closed, and a second call does nothing.
    removeMade(m_fd, m_walked, m_made);
    ::close(std::exchange(m_fd, -1));
    m_walked.clear();
    m_made.clear();
}
