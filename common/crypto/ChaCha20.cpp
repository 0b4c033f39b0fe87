/*
 * Runs ChaCha20 through OpenSSL's EVP interface, with the whole message passed in one update.
 */
#include "crypto/ChaCha20.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

QByteArray ChaCha20Xor(QByteArrayView key, QByteArrayView nonce, quint32 initialCounter, QByteArrayView data)
{
    if (key.size() != 32 || nonce.size() != 12)
        return {};
    // OpenSSL takes the counter (little-endian) and the nonce together as one 16-byte IV.
    std::array<unsigned char, 16> iv{};
    // Lowest byte first: counter 1 becomes 01 00 00 00, and the nonce then fills bytes 4 to 15.
    for (int i = 0; i < 4; ++i)
        iv[i] = static_cast<unsigned char>(initialCounter >> (8 * i));
    std::copy(nonce.begin(), nonce.end(), iv.begin() + 4);

    // The deleter frees the context on each return path, failures included.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                         &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_chacha20(), nullptr,
                                   reinterpret_cast<const unsigned char*>(key.data()), iv.data()) != 1)
        return {};
    QByteArray out(data.size(), Qt::Uninitialized);
    int written = 0;
    // A stream cipher gives one output byte per input byte, so out needs no padding room and no
    // final call. Empty data skips the update and yields an empty array.
    if (!data.isEmpty()
        && EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                             reinterpret_cast<const unsigned char*>(data.data()),
                             static_cast<int>(data.size())) != 1)
        return {};
    return out;
}
