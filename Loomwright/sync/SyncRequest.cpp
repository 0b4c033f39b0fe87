/*
 * Turns the raw bytes of a request into a file path below the events root, and builds the reply
 * headers. DecodedTarget extracts and decodes the target, then ResolveTarget checks it part by
 * part, resolves it against the root and looks at the file on disk. Nothing here keeps state, and
 * refusals are returned as values.
 */
#include "sync/SyncRequest.h"

#include "fs/SafePath.h"
#include "model/ProgramVersion.h"

#include <QFile>
#include <QStringList>

#include <array>
#include <utility>

#include <sys/stat.h>

namespace SyncRequest {

namespace {

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

constexpr std::array<std::pair<const char16_t*, const char*>, 7> kMimeTypes{{
    {u"xml", "application/xml"},
    {u"jpg", "image/jpeg"},
    {u"png", "image/png"},
    {u"gif", "image/gif"},
    {u"mp3", "audio/mp3"},
    {u"mp4", "video/mp4"},
    {u"mov", "video/quicktime"},
}};

} // namespace

std::optional<QString> DecodedTarget(const QByteArray& request)
{
    // A line feed after the first zero byte doesn't count, so such a request is refused.
    const qsizetype zero = request.indexOf('\0');
    const QByteArray bytes = zero < 0 ? request : request.left(zero);
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (lineEnd < 0 || !bytes.startsWith("GET "))
        return std::nullopt;
    QString target = QString::fromUtf8(bytes.mid(4, lineEnd - 4)).trimmed();
    // The cut at the blank comes before decoding, so an encoded blank survives: "GET
    // /My%20Day/a.xml HTTP/1.1" gives "/My Day/a.xml".
    const qsizetype blank = target.indexOf(u' ');
    if (blank >= 0)
        target.truncate(blank);
    target = target.trimmed();
    // Percent-decoding leaves "+" alone, so a plus sign stays one; tablets send "+" as "%2A".
    QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(target.toUtf8()));
    // Done after decoding so that "%2A" is caught too: "a%2Ab.jpg" becomes "a+b.jpg". A file with
    // a real "*" in its name therefore can't be asked for.
    decoded.replace(u'*', u'+');
    return decoded;
}

Resolved ResolveTarget(const QString& eventsRootFolder, const QString& decodedTarget)
{
    Resolved result;
    QString path = decodedTarget;
    path.replace(u'\\', u'/');
    // "\photos//a.jpg" gives "photos" and "a.jpg"; a bare "/" gives nothing and is refused below.
    const QStringList components = path.split(u'/', Qt::SkipEmptyParts);
    if (eventsRootFolder.isEmpty() || components.isEmpty()) {
        result.refusal = Refusal::Unsafe;
        return result;
    }
    // The parts are already decoded, so "%2e%2e" is seen here as ".." and "%0A" as a control
    // character.
    for (const QString& component : components) {
        if (component == u".." || component.contains(u':') || hasControlCharacter(component)) {
            result.refusal = Refusal::Unsafe;
            return result;
        }
    }
    const std::optional<QString> safe = ResolveSafePath(eventsRootFolder, components.join(u'/'));
    if (!safe) {
        result.refusal = Refusal::Unsafe;
        return result;
    }
    result.path = *safe;
    // One stat, following links as opening does, answers both questions.
    struct stat status{};
    // The order decides the reason: a missing file is NotFound whatever its extension, a folder
    // "photos" is NoType, and a folder "a.jpg" is NotAFile.
    if (::stat(QFile::encodeName(result.path).constData(), &status) != 0)
        result.refusal = Refusal::NotFound;
    else if ((result.mimeType = SyncMimeType(result.path)).isEmpty())
        result.refusal = Refusal::NoType;
    else if (!S_ISREG(status.st_mode))
        result.refusal = Refusal::NotAFile;
    return result;
}

QString SyncMimeType(const QString& path)
{
    // The folders are cut off first, so the dot in "v1.2/readme" isn't taken for the start of an
    // extension.
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    const QString extension = name.mid(dot + 1);
    for (const auto& [suffix, type] : kMimeTypes) {
        if (extension.compare(QString::fromUtf16(suffix), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(type);
    }
    return {};
}

QByteArray OkHeader(const QString& mimeType, qint64 size)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + mimeType.toLatin1() + "\r\nContent-Length: "
        + QByteArray::number(size) + "\r\nServer: Quillon Ruvaz Event Editor " + ProgramVersionText().toLatin1()
        + "\r\nConnection: close\r\n\r\n";
}

QByteArray Refusal404()
{
    // The text is 12 characters plus two line ends, 16 bytes; the zero byte is added by hand to
    // make 17.
    return QByteArray("HTTP/1.1 404\r\n\r\n", 16) + '\0';
}

} // namespace SyncRequest
