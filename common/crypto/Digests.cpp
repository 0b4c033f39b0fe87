/*
 * Offers two routes to a hexadecimal digest: short texts are converted to Windows-1252 and hashed
 * in one call, while buffers and files are fed through an Md5 object.
 */
#include "crypto/Digests.h"

#include "text/Windows1252.h"

#include <QFile>

#include <openssl/evp.h>

#include <fcntl.h>

#include <vector>

namespace {

// Gives empty text when OpenSSL refuses the digest; otherwise size holds the real length, such as
// 20 bytes and so 40 digits for SHA-1.
QString digestHex(const EVP_MD* md, const QByteArray& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.constData(), static_cast<size_t>(bytes.size()), digest, &size, md, nullptr) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex());
}

} // namespace

QString Sha1Hex(const QString& text)
{
    return digestHex(EVP_sha1(), ToWindows1252(text));
}

QString Sha256Hex(const QString& text)
{
    return digestHex(EVP_sha256(), ToWindows1252(text));
}

QString BufferMd5Hex(QByteArrayView bytes)
{
    return BufferMd5Hex(bytes.data(), bytes.size());
}

QString BufferMd5Hex(const void* data, qsizetype length)
{
    Md5 md5;
    md5.update(data, length);
    return md5.finishHex();
}

QString FileMd5Hex(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    // This is only a read-ahead hint to the kernel, so its result can be ignored.
    posix_fadvise(file.handle(), 0, 0, POSIX_FADV_SEQUENTIAL);
    // A chunk that stays in the CPU caches while it is hashed.
    constexpr qsizetype kChunk = 256 * 1024;
    std::vector<char> buffer(kChunk);
    Md5 md5;
    for (;;) {
        // A negative count is a read error and discards the partial hash; zero is the end of the
        // file, so an empty file still gets a digest.
        const qint64 n = file.read(buffer.data(), kChunk);
        if (n < 0)
            return {};
        if (n == 0)
            break;
        md5.update(buffer.data(), n);
    }
    return md5.finishHex();
}
