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

FileDataSpool::~FileDataSpool() = default;

void FileDataSpool::restart()
{
    m_pending.clear();
    m_md5 = std::make_unique<Md5>();
    m_md5Hex.clear();
    m_size = 0;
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
    openFile();
    if (m_file && m_file->isOpen() && !m_file->flush())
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
        m_md5->update(bytes);
        m_size += bytes.size();
        write(bytes);
        m_pending.remove(0, whole);
    }
    if (!last || m_pending.isEmpty())
        return;
    const std::optional<QByteArray> rest = Base64DecodeLenient(m_pending);
    m_pending.clear();
    if (!rest) {
        m_decodeFailed = true;
        return;
    }
    m_md5->update(*rest);
    m_size += rest->size();
    write(*rest);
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

void FileDataSpool::write(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    openFile();
    if (m_writeOk && m_file->write(bytes) != bytes.size())
        m_writeOk = false;
}

QString FileDataSpool::filePath() const
{
    return m_file ? m_file->fileName() : QString();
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
