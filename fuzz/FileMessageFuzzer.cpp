// A tablet's FILE message as the receiver reads it: the stream and the decoding of its data.
// The bytes are read whole and in pieces of varied sizes, as a network cuts them; both must
// give the same message, and the spooled data must be what a plain decoding of it gives.
#include "crypto/Md5.h"
#include "link/FileDataSpool.h"
#include "link/FileMessageStream.h"
#include "text/Base64.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Outcome
{
    FileMessageStream::State state;
    std::string data;
    QString members[6];
    bool hasMsg;
    qint64 dataLength;

    bool operator==(const Outcome&) const = default;
};

const QString& spoolFolder()
{
    static const QString folder =
        QDir::tempPath() + QStringLiteral("/file-message-fuzzer-%1").arg(QCoreApplication::applicationPid());
    return folder;
}

// The spool is made for the first data only: most inputs have none.
Outcome read(const char* bytes, size_t size, quint32 seed, std::unique_ptr<FileDataSpool>* spool)
{
    std::string data;
    FileMessageStream stream({[&] {
                                  data.clear();
                                  if (spool && *spool)
                                      (*spool)->restart();
                              },
                              [&](const char* chars, qsizetype length) {
                                  data.append(chars, size_t(length));
                                  if (spool && !*spool)
                                      *spool = std::make_unique<FileDataSpool>(spoolFolder());
                                  if (spool)
                                      (*spool)->append(chars, length);
                              }},
                             64 * 1024);
    for (size_t done = 0; done < size;) {
        seed = seed * 1664525u + 1013904223u;
        const size_t piece = seed == 0 ? size : 1 + (seed >> 8) % 4096;
        const size_t length = std::min(piece, size - done);
        stream.feed(QByteArrayView(bytes + done, qsizetype(length)));
        done += length;
    }
    return {stream.state(), data,
            {stream.msg(), stream.name(), stream.id(), stream.path(), stream.md5(), stream.key()},
            stream.hasMsg(), stream.dataLength()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    if (size < 4)
        return 0;
    const quint32 seed = quint32(input[0]) | quint32(input[1]) << 8 | quint32(input[2]) << 16 | 1u;
    const char* bytes = reinterpret_cast<const char*>(input + 3);
    size -= 3;

    const Outcome whole = read(bytes, size, 0, nullptr);
    std::unique_ptr<FileDataSpool> spool;
    const Outcome pieces = read(bytes, size, seed, &spool);
    if (!(whole == pieces))
        std::abort();
    if (!spool)
        return 0;

    const bool decoded = spool->finish();
    const std::optional<QByteArray> expected = Base64DecodeLenient(QByteArray::fromStdString(whole.data));
    if (decoded != expected.has_value())
        std::abort();
    if (expected && spool->writeOk()) {
        Md5 md5;
        md5.update(*expected);
        if (spool->md5Hex() != md5.finishHex())
            std::abort();
    }
    return 0;
}
