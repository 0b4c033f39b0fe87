#include "link/FileDataSpool.h"

#include "crypto/Md5.h"
#include "text/Base64.h"

#include <QDir>
#include <QTemporaryFile>

namespace {

constexpr qsizetype kDecodeChunkChars = 1024 * 1024;

bool isBase64Char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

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
    for (qsizetype i = 0; i < length; ++i) {
        if (isBase64Char(chars[i]))
            m_pending.append(chars[i]);
    }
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
    // Whole groups of four decode the same in pieces as in one go.
    const qsizetype usable = last ? m_pending.size() : m_pending.size() / 4 * 4;
    const std::optional<QByteArray> bytes = Base64DecodeLenient(QByteArrayView(m_pending).first(usable));
    m_pending.remove(0, usable);
    if (!bytes) {
        m_decodeFailed = true;
        return;
    }
    m_md5->update(*bytes);
    m_size += bytes->size();
    write(*bytes);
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
