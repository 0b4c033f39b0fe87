#include "link/FileDataSpool.h"

#include "crypto/Md5.h"
#include "text/Base64.h"

#include <QDir>
#include <QTemporaryFile>

#include <array>

#include <openssl/evp.h>

namespace {

constexpr qsizetype kDecodeChunkChars = 1024 * 1024;

constexpr std::array<bool, 256> makeAlphabet()
{
    std::array<bool, 256> alphabet{};
    for (int c = 0; c < 256; ++c)
        alphabet[size_t(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
            || c == '/';
    return alphabet;
}

constexpr std::array<bool, 256> kAlphabet = makeAlphabet();

} // namespace

FileDataSpool::FileDataSpool(const QString& spoolFolder)
    : m_spoolFolder(spoolFolder)
    , m_md5(std::make_unique<Md5>())
{
    m_pending.reserve(kDecodeChunkChars + 4);
}

FileDataSpool::~FileDataSpool()
{
    stopWriter();
}

void FileDataSpool::restart()
{
    stopWriter();
    m_pending.clear();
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

void FileDataSpool::decode(bool last)
{
    // Whole groups of four alphabet characters decode the same in pieces as in one go; only
    // the last piece can leave characters over, which the lenient decoder judges.
    const qsizetype whole = m_pending.size() / 4 * 4;
    if (whole > 0) {
        QByteArray bytes(whole / 4 * 3, Qt::Uninitialized);
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(m_pending.constData()), int(whole));
        m_pending.remove(0, whole);
        queue(std::move(bytes));
    }
    if (!last || m_pending.isEmpty())
        return;
    std::optional<QByteArray> rest = Base64DecodeLenient(m_pending);
    m_pending.clear();
    if (rest)
        queue(std::move(*rest));
    else
        m_decodeFailed = true;
}

void FileDataSpool::queue(QByteArray bytes)
{
    if (bytes.isEmpty())
        return;
    if (!m_writer.joinable()) {
        openFile();
        m_closing = false;
        m_writer = std::thread(&FileDataSpool::writerLoop, this);
    }
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_chunks.size() < kQueuedChunks; });
    m_chunks.push_back(std::move(bytes));
    m_changed.notify_all();
}

void FileDataSpool::writerLoop()
{
    for (;;) {
        QByteArray chunk;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_chunks.empty() || m_closing; });
            if (m_chunks.empty())
                return;
            chunk = std::move(m_chunks.front());
            m_chunks.pop_front();
            m_changed.notify_all();
        }
        m_md5->update(chunk);
        if (!m_writeOk || m_file->write(chunk) != chunk.size()) {
            std::lock_guard lock(m_mutex);
            m_writeFailed = true;
        }
    }
}

void FileDataSpool::stopWriter()
{
    if (!m_writer.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    m_writer.join();
}

void FileDataSpool::openFile()
{
    if (m_file || !m_writeOk)
        return;
    QDir().mkpath(m_spoolFolder);
    m_file = std::make_unique<QTemporaryFile>(m_spoolFolder + QStringLiteral("/incoming-XXXXXX.part"));
    if (!m_file->open())
        m_writeOk = false;
}

QString FileDataSpool::takeFile()
{
    if (!m_file)
        return QString();
    m_file->setAutoRemove(false);
    const QString path = m_file->fileName();
    m_file->close();
    m_file.reset();
    return path;
}
