#include "link/FileDataSpool.h"

#include "crypto/Md5.h"
#include "text/Base64.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <array>
#include <cstring>
#include <utility>

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype kDecodeChunkChars = 1024 * 1024;
// Runs shorter than this are not worth a try of the direct decoding.
constexpr qsizetype kDirectDecodeChars = 4096;
// Decoded bytes go to the digest and the file in blocks of about this size.
constexpr qsizetype kQueuedBytes = 768 * 1024;

constexpr std::array<bool, 256> makeAlphabet()
{
    std::array<bool, 256> alphabet{};
    for (int c = 0; c < 256; ++c)
        alphabet[size_t(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
            || c == '/';
    return alphabet;
}

constexpr std::array<bool, 256> kAlphabet = makeAlphabet();

const QString kSpoolPattern = QStringLiteral("incoming-*.part");

// The open file is still the one the path names (nobody removed it before it was locked).
bool namesFile(int fd, const QString& path)
{
    struct stat opened{};
    struct stat named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

FileDataSpool::FileDataSpool(const QString& spoolFolder)
    : m_spoolFolder(spoolFolder)
    , m_md5(std::make_unique<Md5>())
{
    m_pending.reserve(kDecodeChunkChars + 4);
    m_decoded.reserve(kQueuedBytes + kDecodeChunkChars);
}

FileDataSpool::~FileDataSpool()
{
    stopWriter();
}

void FileDataSpool::restart()
{
    stopWriter();
    m_pending.clear();
    m_decoded.clear();
    m_md5 = std::make_unique<Md5>();
    m_md5Hex.clear();
    m_decodeFailed = false;
    if (m_file && m_file->isOpen()) {
        m_file->resize(0);
        m_file->seek(0);
    }
}

void FileDataSpool::append(const char* chars, qsizetype length)
{
    // A group that an earlier piece began is completed first, so that this one starts on a
    // group boundary; then the usual run without line breaks or padding decodes as it stands.
    for (; length > 0 && m_pending.size() % 4 != 0; ++chars, --length) {
        if (kAlphabet[uchar(*chars)])
            m_pending.append(*chars);
    }
    if (!m_pending.isEmpty())
        decode(false);
    const qsizetype whole = length / 4 * 4;
    if (m_pending.isEmpty() && whole >= kDirectDecodeChars && decodeClean(chars, whole)) {
        chars += whole;
        length -= whole;
    }
    // Characters outside the alphabet (and '=') never count, so they are dropped here already.
    const qsizetype kept = m_pending.size();
    m_pending.resize(kept + length);
    char* out = m_pending.data() + kept;
    for (qsizetype i = 0; i < length; ++i) {
        *out = chars[i];
        out += kAlphabet[uchar(chars[i])];
    }
    m_pending.resize(out - m_pending.constData());
    if (m_pending.size() >= kDecodeChunkChars)
        decode(false);
}

bool FileDataSpool::finish()
{
    decode(true);
    stopWriter();
    openFile();
    if (m_writeFailed || (m_file && m_file->isOpen() && !m_file->flush()))
        m_writeOk = false;
    m_md5Hex = m_md5->finishHex();
    return !m_decodeFailed;
}

bool FileDataSpool::decodeClean(const char* chars, qsizetype count)
{
    // OpenSSL's decoder trims the ends and reads '=' as zero bits; every other character outside
    // the alphabet makes it fail, and then the run takes the filtering way.
    if (!kAlphabet[uchar(chars[0])] || !kAlphabet[uchar(chars[count - 1])] || std::memchr(chars, '=', size_t(count)))
        return false;
    const qsizetype kept = m_decoded.size();
    m_decoded.resize(kept + count / 4 * 3);
    auto* out = reinterpret_cast<unsigned char*>(m_decoded.data() + kept);
    for (qsizetype done = 0; done < count; done += kDecodeChunkChars) {
        const qsizetype piece = std::min(count - done, kDecodeChunkChars);
        if (EVP_DecodeBlock(out + done / 4 * 3, reinterpret_cast<const unsigned char*>(chars + done), int(piece)) < 0) {
            m_decoded.resize(kept);
            return false;
        }
    }
    queueDecoded(false);
    return true;
}

void FileDataSpool::decode(bool last)
{
    // Whole groups of four alphabet characters decode the same in pieces as in one go; only
    // the last piece can leave characters over, which the lenient decoder judges.
    const qsizetype whole = m_pending.size() / 4 * 4;
    if (whole > 0) {
        const qsizetype kept = m_decoded.size();
        m_decoded.resize(kept + whole / 4 * 3);
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(m_decoded.data() + kept),
                        reinterpret_cast<const unsigned char*>(m_pending.constData()), int(whole));
        m_pending.remove(0, whole);
    }
    if (last && !m_pending.isEmpty()) {
        const std::optional<QByteArray> rest = Base64DecodeLenient(m_pending);
        m_pending.clear();
        if (rest)
            m_decoded.append(*rest);
        else
            m_decodeFailed = true;
    }
    queueDecoded(last);
}

void FileDataSpool::queueDecoded(bool last)
{
    if (m_decoded.size() < kQueuedBytes && !(last && !m_decoded.isEmpty()))
        return;
    queue(std::exchange(m_decoded, QByteArray()));
    m_decoded.reserve(kQueuedBytes + kDecodeChunkChars);
}

void FileDataSpool::queue(QByteArray bytes)
{
    if (bytes.isEmpty())
        return;
    if (!m_digest.thread.joinable()) {
        openFile();
        startStage(m_digest, [this](const QByteArray& chunk) { m_md5->update(chunk); });
        startStage(m_write, [this](const QByteArray& chunk) {
            if (!m_writeOk || m_file->write(chunk) != chunk.size())
                m_writeFailed = true;
        });
    }
    push(m_digest, bytes);
    push(m_write, std::move(bytes));
}

void FileDataSpool::startStage(Stage& stage, std::function<void(const QByteArray&)> take)
{
    stage.closing = false;
    stage.thread = std::thread([&stage, take = std::move(take)] {
        for (;;) {
            QByteArray chunk;
            {
                std::unique_lock lock(stage.mutex);
                stage.changed.wait(lock, [&stage] { return !stage.chunks.empty() || stage.closing; });
                if (stage.chunks.empty())
                    return;
                chunk = std::move(stage.chunks.front());
                stage.chunks.pop_front();
                stage.changed.notify_all();
            }
            take(chunk);
        }
    });
}

void FileDataSpool::push(Stage& stage, QByteArray chunk)
{
    std::unique_lock lock(stage.mutex);
    stage.changed.wait(lock, [&stage] { return stage.chunks.size() < kQueuedChunks; });
    stage.chunks.push_back(std::move(chunk));
    stage.changed.notify_all();
}

void FileDataSpool::stopStage(Stage& stage)
{
    if (!stage.thread.joinable())
        return;
    {
        std::lock_guard lock(stage.mutex);
        stage.closing = true;
    }
    stage.changed.notify_all();
    stage.thread.join();
}

void FileDataSpool::stopWriter()
{
    stopStage(m_digest);
    stopStage(m_write);
}

void FileDataSpool::removeAbandoned(const QString& spoolFolder)
{
    const QStringList names = QDir(spoolFolder).entryList({kSpoolPattern}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const QString path = spoolFolder + u'/' + name;
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && namesFile(fd, path))
            ::unlink(QFile::encodeName(path).constData());
        ::close(fd);
    }
}

void FileDataSpool::openFile()
{
    if (m_file || !m_writeOk)
        return;
    QDir().mkpath(m_spoolFolder);
    // A file that removeAbandoned() took away between its creation and its lock is made again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_file = std::make_unique<QTemporaryFile>(m_spoolFolder + QStringLiteral("/incoming-XXXXXX.part"));
        if (!m_file->open())
            break;
        const int fd = int(m_file->handle());
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && namesFile(fd, m_file->fileName()))
            return;
    }
    m_writeOk = false;
}

QString FileDataSpool::fileName() const
{
    return m_file ? m_file->fileName() : QString();
}

void FileDataSpool::release()
{
    if (m_file)
        m_file->setAutoRemove(false);
}
