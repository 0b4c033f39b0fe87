#include "model/XmlFile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace XmlFile {

namespace {

constexpr unsigned int kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;
constexpr unsigned int kFormatOptions = pugi::format_indent | pugi::format_no_declaration;

// The XML library escapes carriage returns in attribute values but not in texts, where every XML reader
// would turn them into line feeds. Parsing normalises line ends, and the editor writes no comments or
// CDATA sections, so a raw carriage return in the output can only come from a text.
class ByteWriter final : public pugi::xml_writer
{
public:
    QByteArray bytes;

    void write(const void* data, size_t size) override
    {
        const char* begin = static_cast<const char*>(data);
        const char* end = begin + size;
        for (const char* run = begin; run != end;) {
            const char* cr = std::find(run, end, '\r');
            bytes.append(run, cr - run);
            if (cr == end)
                break;
            bytes.append("&#13;");
            run = cr + 1;
        }
    }
};

} // namespace

bool Parse(const QByteArray& bytes, pugi::xml_document& document, QString* error)
{
    const pugi::xml_parse_result result = document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                                                               kParseOptions, pugi::encoding_auto);
    if (result)
        return true;
    if (error)
        *error = QStringLiteral("%1 at offset %2").arg(QString::fromUtf8(result.description())).arg(result.offset);
    return false;
}

bool Load(const QString& path, pugi::xml_document& document, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return Parse(file.readAll(), document, error);
}

QByteArray Serialize(const pugi::xml_document& document)
{
    ByteWriter writer;
    writer.bytes = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    document.save(writer, "\t", kFormatOptions, pugi::encoding_utf8);
    return writer.bytes;
}

bool Save(const pugi::xml_document& document, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = Serialize(document);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace XmlFile
