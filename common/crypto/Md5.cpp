/*
 * Wraps an OpenSSL digest context that is set up on construction, fed by update and closed by
 * finish.
 */
#include "crypto/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

// Defined here because the header only forward-declares the context type.
void Md5::ContextDeleter::operator()(evp_md_ctx_st* ctx) const
{
    EVP_MD_CTX_free(ctx);
}

Md5::Md5()
    : m_ctx(EVP_MD_CTX_new())
{
    // Throwing here means that an Md5 object which exists has a ready context, so the other
    // methods need no check.
    if (!m_ctx || EVP_DigestInit_ex(m_ctx.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available");
}

Md5::~Md5() = default;

void Md5::update(QByteArrayView chunk)
{
    update(chunk.data(), chunk.size());
}

void Md5::update(const void* data, qsizetype length)
{
    if (length > 0)
        EVP_DigestUpdate(m_ctx.get(), data, static_cast<size_t>(length));
}

QByteArray Md5::finish()
{
    QByteArray digest(16, '\0');
    unsigned int size = 0;
    EVP_DigestFinal_ex(m_ctx.get(), reinterpret_cast<unsigned char*>(digest.data()), &size);
    return digest;
}

QString Md5::finishHex()
{
    return QString::fromLatin1(finish().toHex());
}
