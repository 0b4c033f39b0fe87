// A settings file as other programs or the registry editor leave it. Whatever it reads as must
// read the same once written back: the store never loses or changes a value it rewrites.
#include "platform/RegistryFileFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(input), qsizetype(size));
    std::optional<QMap<QString, QVariant>> values = RegistryFileFormat::parse(bytes);
    if (!values)
        return 0;
    std::optional<QMap<QString, QVariant>> again = RegistryFileFormat::parse(RegistryFileFormat::serialize(*values));
    if (!again)
        std::abort();
    // The key's own path is written whether or not the file had one.
    const QString section = QString::fromUtf16(RegistryFileFormat::kSectionEntry);
    if (values->value(section).toString() != again->value(section).toString())
        std::abort();
    values->remove(section);
    again->remove(section);
    if (*values != *again)
        std::abort();
    return 0;
}
