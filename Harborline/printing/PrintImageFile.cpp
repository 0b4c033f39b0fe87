/*
 * Reads one print image through a single open descriptor: Open must succeed first, then Stamp,
 * Md5Hex and Decode all work on that same file, even if the path is later replaced. Md5Hex and
 * Decode each rewind first, so they can run in either order.
 */
#include "printing/PrintImageFile.h"

#include "crypto/Md5.h"
#include "fs/SafePath.h"

#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kChunkBytes = 1 << 20;

} // namespace

std::optional<QString> PrintImageFile::ResolveImagePath(const QString& summaryFolder, const QString& outputName)
{
    return ResolveSafePath(summaryFolder, outputName);
}

bool PrintImageFile::Open(const QString& path)
{
    m_file.close();
    // Non-blocking, so a FIFO in the image's place cannot hold the thread; refused below anyway.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success m_file owns the descriptor and closes it; until then each failure path closes it
    // by hand.
    if (!m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool PrintImageFile::IsOpen() const
{
    return m_file.isOpen();
}

FileStamp PrintImageFile::Stamp() const
{
    struct stat status {};
    if (!m_file.isOpen() || ::fstat(m_file.handle(), &status) != 0)
        return {};
    return FileStamp::FromStat(status);
}

QString PrintImageFile::Md5Hex(const KeepGoingFn& keepGoing)
{
    if (!m_file.isOpen() || !m_file.seek(0))
        return {};
    Md5 digest;
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    for (;;) {
        // Asked before each read of up to 1 MiB; stopping, like a read error, gives an empty
        // string rather than a partial digest.
        if (keepGoing && !keepGoing())
            return {};
        const qint64 got = m_file.read(chunk.data(), kChunkBytes);
        if (got < 0)
            return {};
        if (got == 0)
            return digest.finishHex();
        digest.update(chunk.constData(), got);
    }
}

QImage PrintImageFile::Decode()
{
    if (!m_file.isOpen() || !m_file.seek(0))
        return {};
    QImageReader reader(&m_file);
    // Orientation stored in the image's metadata is not applied, so the pixels come out as stored.
    reader.setAutoTransform(false);
    return reader.read();
}
