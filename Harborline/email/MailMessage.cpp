/*
 * Builds an email step by step in a vmime message builder and writes it out as MIME text. The
 * constructor creates the HTML part; the setters then fill the builder, that part and the separate
 * sender and recipient fields, so header and envelope carry the same cleaned addresses. Files are
 * read and base64-encoded when they are added, not when the message is written. A related file has
 * to be added before the HTML that shows it is composed, because its content id is known only
 * then.
 */
#include "email/MailMessage.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <vmime/platforms/posix/posixHandler.hpp>
#include <vmime/vmime.hpp>

#include <mutex>

namespace {

// vmime needs a platform handler before it is used; call_once sets it a single time, even when
// messages are built on several threads at once.
void usePosixPlatform()
{
    static std::once_flag once;
    std::call_once(once, [] { vmime::platform::setHandler<vmime::platforms::posix::posixHandler>(); });
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

vmime::text headerText(const QString& text)
{
    return vmime::text(vmime::word(utf8(MailMessage::HeaderSafeText(text)), vmime::charsets::UTF_8));
}

vmime::mediaType mediaTypeOf(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return vmime::mediaType(type.isValid() ? utf8(type.name()) : std::string("application/octet-stream"));
}

constexpr qsizetype kBase64LineLength = 76;

// The file as base64 lines, ready for the message: encoding here is several times faster than
// letting the library encode byte by byte. Empty when the file cannot be read.
std::shared_ptr<vmime::contentHandler> fileContent(const QString& path, qint64* size)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    // readAll() returns no error of its own, so a length other than the file's size is how a
    // broken read shows. An empty file passes, with size 0.
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        return {};
    *size = bytes.size();
    const QByteArray encoded = bytes.toBase64();
    std::string lines;
    // Room for the text and a CR LF per line: 100 bytes give 136 characters, and 136 + 2 + 2 = 140
    // is just what lines of 76 and 60 need.
    lines.reserve(size_t(encoded.size() + encoded.size() / kBase64LineLength * 2 + 2));
    for (qsizetype at = 0; at < encoded.size(); at += kBase64LineLength) {
        lines.append(encoded.constData() + at, size_t(std::min(kBase64LineLength, encoded.size() - at)));
        lines.append("\r\n");
    }
    // Naming the encoding tells vmime that the text is already base64, so it is not encoded a
    // second time.
    return std::make_shared<vmime::stringContentHandler>(lines, vmime::encoding(vmime::encodingTypes::BASE64));
}

// Splits "Display name <address>" into its parts.
std::pair<QString, QString> splitMailbox(const QString& text)
{
    const QString clean = MailMessage::HeaderSafeText(text).trimmed();
    // The last '<' counts, so one inside the display name does no harm. Without a '>' at the very
    // end the whole text is taken as the address.
    const qsizetype open = clean.lastIndexOf(u'<');
    if (open < 0 || !clean.endsWith(u'>'))
        return {QString(), clean};
    QString name = clean.left(open).trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    // Leaves out both brackets: with '<' at 6 in a text of 11 characters, 3 characters are taken
    // from 7.
    return {name, clean.mid(open + 1, clean.size() - open - 2).trimmed()};
}

} // namespace

// html is the builder's own text part, shared with it, so changes made through html reach the
// message. recipients holds To and Cc addresses together in the order added, duplicates included.
struct MailMessage::Parts
{
    vmime::messageBuilder builder;
    std::shared_ptr<vmime::htmlTextPart> html;
    QString from;
    QStringList recipients;
};

MailMessage::MailMessage()
    : m_parts(std::make_unique<Parts>())
{
    usePosixPlatform();
    m_parts->builder.constructTextPart(vmime::mediaType(vmime::mediaTypes::TEXT, vmime::mediaTypes::TEXT_HTML));
    m_parts->html = vmime::dynamicCast<vmime::htmlTextPart>(m_parts->builder.getTextPart());
    m_parts->html->setCharset(vmime::charsets::UTF_8);
}

MailMessage::~MailMessage() = default;

QString MailMessage::HeaderSafeText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // Remembers whether the last character was a control character, so CR LF TAB between two words
    // gives one blank. A real blank beside the run is kept as well.
    bool inControlRun = false;
    for (const QChar c : text) {
        const bool control =
            c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        if (!control)
            result.append(c);
        else if (!inControlRun)
            result.append(u' ');
        inControlRun = control;
    }
    return result;
}

QString MailMessage::AddressOf(const QString& text)
{
    QString address = splitMailbox(text).second;
    // An address split by a line break is joined again: the break has become a blank by now, and
    // blanks go here.
    address.remove(u' ');
    return address;
}

void MailMessage::SetSubject(const QString& subject)
{
    m_parts->builder.setSubject(headerText(subject));
}

void MailMessage::SetFrom(const QString& from)
{
    const auto [name, address] = splitMailbox(from);
    m_parts->from = AddressOf(address);
    m_parts->builder.setExpeditor(vmime::mailbox(headerText(name), vmime::emailAddress(utf8(m_parts->from))));
}

void MailMessage::AddTo(const QString& address)
{
    const QString clean = AddressOf(address);
    m_parts->recipients.append(clean);
    m_parts->builder.getRecipients().appendAddress(std::make_shared<vmime::mailbox>(vmime::emailAddress(utf8(clean))));
}

void MailMessage::AddCc(const QString& address)
{
    const QString clean = AddressOf(address);
    m_parts->recipients.append(clean);
    m_parts->builder.getCopyRecipients().appendAddress(
        std::make_shared<vmime::mailbox>(vmime::emailAddress(utf8(clean))));
}

QString MailMessage::AddRelatedFile(const QString& path)
{
    qint64 size = 0;
    const std::shared_ptr<vmime::contentHandler> content = fileContent(path, &size);
    if (!content)
        return {};
    const auto object =
        m_parts->html->addObject(content, vmime::encoding(vmime::encodingTypes::BASE64), mediaTypeOf(path));
    return QString::fromStdString(object->getId());
}

void MailMessage::SetHtmlBody(const QString& html)
{
    m_parts->html->setText(std::make_shared<vmime::stringContentHandler>(utf8(html)));
}

void MailMessage::SetPlainTextBody(const QString& text)
{
    m_parts->html->setPlainText(std::make_shared<vmime::stringContentHandler>(utf8(text)));
}

bool MailMessage::AddFileAttachment(const QString& path, const QString& name)
{
    qint64 size = 0;
    const std::shared_ptr<vmime::contentHandler> content = fileContent(path, &size);
    if (!content)
        return false;
    auto attachment = std::make_shared<vmime::fileAttachment>(
        content, vmime::word(utf8(HeaderSafeText(name)), vmime::charsets::UTF_8), mediaTypeOf(path));
    attachment->getFileInfo().setSize(size_t(size));
    m_parts->builder.appendAttachment(attachment);
    return true;
}

QByteArray MailMessage::ToMime(QString* error) const
{
    // vmime throws when it cannot build the message; that becomes an empty result here. On success
    // *error is left untouched.
    try {
        std::string text;
        vmime::utility::outputStreamStringAdapter stream(text);
        m_parts->builder.construct()->generate(stream);
        return QByteArray::fromStdString(text);
    } catch (const vmime::exception& failure) {
        if (error)
            *error = QString::fromStdString(failure.what());
        return {};
    }
}

QString MailMessage::EnvelopeFrom() const
{
    return m_parts->from;
}

QStringList MailMessage::EnvelopeRecipients() const
{
    return m_parts->recipients;
}
