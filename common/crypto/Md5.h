#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

struct evp_md_ctx_st;

/**
 * Incremental MD5 (RFC 1321) for data that arrives in chunks:
 * feed it with update(), then take the digest once with finish().
 */
class Md5
{
public:
    Md5();
    ~Md5();
    Md5(const Md5&) = delete;
    Md5& operator=(const Md5&) = delete;

    void update(QByteArrayView chunk);
    void update(const void* data, qsizetype length);

    /** The 16 digest bytes; the object must not be fed afterwards. */
    QByteArray finish();

    /** finish() as 32 lower-case hexadecimal digits. */
    QString finishHex();

private:
    struct ContextDeleter {
        void operator()(evp_md_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_md_ctx_st, ContextDeleter> m_ctx;
};
