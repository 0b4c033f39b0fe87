/*
 * Parses an email request into a pugixml tree, finds its parts, adds status entries and writes the
 * tree back. All steps share the one document, so a status joins the tree that was parsed and
 * reaches the disk only through Save. Lookups return empty nodes when a part is missing, and
 * pugixml lets calls on empty nodes pass without effect, so they chain without checks.
 */
#include "email/EmailRequestFile.h"

#include <QFile>
#include <QSaveFile>

#include <cstring>

namespace {

// White space between elements is kept, so the saved file differs from the tablet's only by the status.
constexpr unsigned int kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;
// Raw output adds no indentation, as the white space kept by parsing already holds the layout.
constexpr unsigned int kFormatOptions = pugi::format_raw;

class ByteWriter final : public pugi::xml_writer
{
public:
    QByteArray bytes;
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), qsizetype(size)); }
};

} // namespace

bool EmailRequestFile::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return Parse(file.readAll());
}

bool EmailRequestFile::Parse(const QByteArray& bytes)
{
    // load_buffer works on its own copy, so the bytes may go away afterwards.
    return bool(m_document.load_buffer(bytes.constData(), size_t(bytes.size()), kParseOptions, pugi::encoding_auto));
}

pugi::xml_node EmailRequestFile::Root() const
{
    return m_document.document_element();
}

pugi::xml_node EmailRequestFile::EmailInfo() const
{
    const pugi::xml_node root = Root();
    if (std::strcmp(root.name(), kRootTag) != 0)
        return {};
    return root.child("email_info");
}

bool EmailRequestFile::HasSentStatus() const
{
    const pugi::xml_node sendStatus = EmailInfo().child("send_status");
    for (const pugi::xml_node child : sendStatus.children()) {
        // Only elements count; the white space kept between them is skipped.
        if (child.type() == pugi::node_element && Text(child).compare(QLatin1String("sent"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

pugi::xml_node EmailRequestFile::EnsureSendStatus()
{
    pugi::xml_node info = EmailInfo();
    pugi::xml_node sendStatus = info.child("send_status");
    if (!sendStatus)
        sendStatus = info.append_child("send_status");
    return sendStatus;
}

void EmailRequestFile::AppendStatus(const QString& text, const QDateTime& localTime)
{
    // Each call adds another entry and leaves earlier ones in place. Without an email_info element
    // nothing is added.
    pugi::xml_node status = EnsureSendStatus().append_child("status");
    status.append_attribute("date") = localTime.toString(QStringLiteral("yyyy/MM/dd")).toUtf8().constData();
    status.append_attribute("time") = localTime.toString(QStringLiteral("HH:mm:ss")).toUtf8().constData();
    status.text().set(text.toUtf8().constData());
}

bool EmailRequestFile::Save(const QString& path) const
{
    // Each top-level node on a line of its own, as the tablet writes them.
    ByteWriter writer;
    for (const pugi::xml_node node : m_document.children()) {
        node.print(writer, "", kFormatOptions, pugi::encoding_utf8);
        writer.bytes.append('\n');
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Without commit() QSaveFile drops its temporary file, so a short write leaves the old file in
    // place.
    return file.write(writer.bytes) == writer.bytes.size() && file.commit();
}

QString EmailRequestFile::Text(const pugi::xml_node& node)
{
    return QString::fromUtf8(node.text().get());
}
