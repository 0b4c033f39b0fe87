#include "printing/PrintStatus.h"

#include "printing/PhotoboothSummary.h"

#include <QFile>
#include <QSaveFile>

#include <pugixml.hpp>

#include <string_view>

namespace PrintStatus {

namespace {

constexpr size_t kNotFound = std::string_view::npos;

// The end of the tag whose name starts at `from` (one past its '>'), and whether it closes itself.
// Quoted attribute values may hold '>' and '/'.
size_t tagEnd(std::string_view xml, size_t from, bool& selfClosing)
{
    char last = 0;
    for (size_t i = from; i < xml.size(); ++i) {
        const char c = xml[i];
        if (c == '"' || c == '\'') {
            i = xml.find(c, i + 1);
            if (i == kNotFound)
                return kNotFound;
            last = c;
        } else if (c == '>') {
            selfClosing = last == '/';
            return i + 1;
        } else {
            last = c;
        }
    }
    return kNotFound;
}

size_t skipPast(std::string_view xml, size_t from, std::string_view end)
{
    const size_t at = xml.find(end, from);
    return at == kNotFound ? kNotFound : at + end.size();
}

// Where the end tag of the element whose content starts at `from` begins. The document is known to be
// well-formed, so only markup that can hide a '<' or change the depth needs telling apart.
size_t endTagStart(std::string_view xml, size_t from)
{
    int depth = 1;
    size_t at = from;
    while (at != kNotFound && at < xml.size()) {
        const size_t open = xml.find('<', at);
        if (open == kNotFound)
            return kNotFound;
        const std::string_view rest = xml.substr(open);
        if (rest.starts_with("<!--")) {
            at = skipPast(xml, open + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = skipPast(xml, open + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            at = skipPast(xml, open + 2, "?>");
        } else if (rest.starts_with("</")) {
            if (--depth == 0)
                return open;
            at = skipPast(xml, open + 2, ">");
        } else {
            bool selfClosing = false;
            at = tagEnd(xml, open + 1, selfClosing);
            if (!selfClosing)
                ++depth;
        }
    }
    return kNotFound;
}

} // namespace

QByteArray StatusElement(const QDateTime& localTime)
{
    return "<status date=\"" + localTime.toString(QStringLiteral("yyyy/MM/dd")).toLatin1() + "\" time=\""
        + localTime.toString(QStringLiteral("HH:mm:ss")).toLatin1() + "\">printed</status>";
}

std::optional<QByteArray> WithPrintedStatus(const QByteArray& bytes, const QDateTime& localTime)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.constData(), size_t(bytes.size()));
    // Offsets into the file are only those of the parsed text when no conversion took place.
    if (!parsed || parsed.encoding != pugi::encoding_utf8)
        return std::nullopt;
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != PhotoboothSummary::kRootTag)
        return std::nullopt;
    const pugi::xml_node output = root.child("photo_information").child("photos").child("output");
    const ptrdiff_t nameAt = output.offset_debug();
    if (!output || nameAt <= 0)
        return std::nullopt;

    const std::string_view xml(bytes.constData(), size_t(bytes.size()));
    bool selfClosing = false;
    const size_t contentAt = tagEnd(xml, size_t(nameAt), selfClosing);
    if (contentAt == kNotFound)
        return std::nullopt;
    const QByteArray status = StatusElement(localTime);
    QByteArray result = bytes;
    if (selfClosing) {
        // <output .../> becomes <output ...>status</output>; the '/' is the byte before '>'.
        result.replace(qsizetype(contentAt - 2), 2, ">" + status + "</output>");
        return result;
    }
    const size_t endAt = endTagStart(xml, contentAt);
    if (endAt == kNotFound)
        return std::nullopt;
    result.insert(qsizetype(endAt), status);
    return result;
}

bool AppendPrintStatus(const QString& path, const QDateTime& localTime)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<QByteArray> updated = WithPrintedStatus(file.readAll(), localTime);
    file.close();
    if (!updated)
        return false;
    QSaveFile save(path);
    return save.open(QIODevice::WriteOnly) && save.write(*updated) == updated->size() && save.commit();
}

} // namespace PrintStatus
