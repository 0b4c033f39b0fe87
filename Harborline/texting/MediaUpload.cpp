/*
 * Gets a text request's picture to the media server and returns its public address. Upload
 * confines and checks the attachment, then posts its name and size. A challenge in the reply leads
 * to the answer, a prepared JPEG where possible, and SecondRequest, which sends the file; a reply
 * with a path gives the address at once. Exceptions end or postpone the request, while an empty
 * address lets the text go without its link.
 */
#include "texting/MediaUpload.h"

#include "crypto/Digests.h"
#include "fs/FileNameTests.h"
#include "fs/SafePath.h"
#include "image/BitmapOps.h"
#include "image/ImageWriterLookup.h"
#include "text/ServiceHosts.h"
#include "texting/MediaPhoto.h"
#include "texting/TextRequestError.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRandomGenerator>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

constexpr int kJpegQuality = 90;

[[noreturn]] void raise(QString text, TextRequestError::Outcome outcome = TextRequestError::Outcome::Rejected)
{
    throw TextRequestError{std::move(text), outcome};
}

// The reply text of the media server, and whether it begins with the given word.
std::optional<QString> after(const QByteArray& body, const QString& word)
{
    const QString text = QString::fromUtf8(body);
    if (!text.startsWith(word))
        return std::nullopt;
    return text.mid(word.size());
}

QString uploadUrl()
{
    return QStringLiteral("https://") + ServiceHosts::current().mediaHost + QStringLiteral("/image_upload.php");
}

// "FILE: " and the stored file's path give its public address; an empty path gives none.
std::optional<QString> publicAddress(const QByteArray& body)
{
    const std::optional<QString> path = after(body, QStringLiteral("FILE: "));
    if (!path || path->trimmed().isEmpty())
        return std::nullopt;
    return QStringLiteral("https://") + ServiceHosts::current().mediaHost + u'/' + path->trimmed();
}

// Deletes the prepared JPEG whatever way the upload ends.
class RemoveOnExit
{
public:
    explicit RemoveOnExit(const QString& path)
        : m_path(path)
    {
    }
    ~RemoveOnExit()
    {
        // Empty when no JPEG was prepared; the original attachment is never passed here.
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    // A copy would delete the same file a second time, perhaps while it is still being sent.
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

private:
    QString m_path;
};

} // namespace

// QTemporaryDir replaces the X's with random characters and deletes the folder along with the
// uploader.
MediaUploader::MediaUploader(LogLine logLine, TextHttpLimits limits)
    : m_logLine(std::move(logLine))
    , m_limits(limits)
    , m_folder(QDir::tempPath() + QStringLiteral("/quillon-text-XXXXXX"))
{
}

QString MediaUploader::ImageName(const QString& md5, qint64 size, const QString& fileName, const QDateTime& created)
{
    // Without a separator lastIndexOf gives -1, so the whole name is the last segment;
    // "photos/a.b.jpg" gives "a.b.jpg" and the extension ".jpg".
    const QString lastSegment = fileName.mid(std::max(fileName.lastIndexOf(u'\\'), fileName.lastIndexOf(u'/')) + 1);
    const qsizetype dot = lastSegment.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : lastSegment.mid(dot);
    // The hash covers the name with its folders, so equal file names in different folders get
    // different image names.
    return created.toString(QStringLiteral("yyyyMMdd_")) + Sha256Hex(md5 + QString::number(size) + fileName) + extension;
}

QString MediaUploader::ChallengeAnswer(const QString& challenge, const QString& rule)
{
    // replace edits in place, so it works on a copy; rule "a{challenge}b" with challenge "7"
    // hashes "a7b".
    QString text = rule;
    return Sha1Hex(text.replace(QStringLiteral("{challenge}"), challenge));
}

QString MediaUploader::ConfinedAttachment(const MediaAttachment& attachment, const MediaUploadContext& context) const
{
    const QString& name = attachment.fileName;
    const std::optional<QString> path = ResolveSafePath(context.requestFolder, name);
    if (!path) {
        raise(QStringLiteral("Attachment '") + name + QStringLiteral("' is not a file below the folder of XML file: ")
              + context.requestPath);
    }
    std::error_code error;
    // The error_code form reports failure without throwing, so a path that can't be examined ends
    // in the same TextRequestError as a missing one.
    const std::filesystem::file_status status = std::filesystem::status(QFile::encodeName(*path).toStdString(), error);
    if (error || !std::filesystem::exists(status))
        raise(QStringLiteral("Attachment '") + name + QStringLiteral("' not found, XML file: ") + context.requestPath);
    if (!std::filesystem::is_regular_file(status)) {
        raise(QStringLiteral("Attachment '") + name + QStringLiteral("' is not a regular file, XML file: ")
              + context.requestPath);
    }
    return *path;
}

QString MediaUploader::Upload(const MediaUploadContext& context)
{
    const pugi::xml_node attachments = context.textInfo.child("attachments");
    if (!attachments)
        raise(QStringLiteral("<attachments> tag not found: ") + context.requestPath);
    // Comments and text between the tags are skipped, so the first real element decides.
    const pugi::xml_node first = attachments.find_child([](const pugi::xml_node& node) {
        return node.type() == pugi::node_element;
    });
    // Without a file the request could never be sent: it is refused, not kept waiting.
    if (!first)
        raise(QStringLiteral("<file> tag not found: ") + context.requestPath, TextRequestError::Outcome::Refused);
    // Another element in first place is no error: the text goes without a link.
    if (std::strcmp(first.name(), "file") != 0)
        return {};

    const MediaAttachment attachment = MediaAttachment::Read(first, context.textInfo.child("printer_margins"));
    const QString& name = attachment.fileName;
    const QString attachmentPath = ConfinedAttachment(attachment, context);
    if (attachment.md5.isEmpty())
        raise(QStringLiteral("Error: MD5 chksum missing for ") + name + QStringLiteral(" in ") + context.requestPath);
    if (attachment.md5.compare(FileMd5Hex(attachmentPath), Qt::CaseInsensitive) != 0) {
        const QString where = name + QStringLiteral(") in ") + context.requestPath;
        // A mismatch may mean the picture is still being copied. Queued at 1000, the request is
        // retried in passes up to 1020 and given up from 1021.
        if (context.queuedTime >= context.passTime - kChecksumWaitSeconds)
            raise(QStringLiteral("Retry later - attachment chksum error (") + where, TextRequestError::Outcome::RetryLater);
        raise(QStringLiteral("Abort - attachment chksum error (") + where);
    }

    const QFileInfo info(attachmentPath);
    // Some file systems keep no creation time; the modification time then takes its place.
    const QDateTime created = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    const QByteArray imageName = ImageName(attachment.md5, info.size(), name, created.toLocalTime()).toUtf8();
    // These fields go out in both requests, and the size stays that of the attachment even when a
    // prepared JPEG is sent instead.
    QList<TextFormField> fields{{"name", imageName, {}},
                                {"size", QByteArray::number(info.size()), {}},
                                {"id", "HUB", {}}};
    const TextHttpReply reply = PostTextMultipart(uploadUrl(), fields, m_limits);
    // No reply here ends the request, whereas in SecondRequest it is only logged.
    if (!reply.received)
        raise(QStringLiteral("Error: ") + reply.error);

    if (const std::optional<QString> challenge = after(reply.body, QStringLiteral("AUTH: "))) {
        const QString answer = ChallengeAnswer(*challenge, ServiceHosts::current().mediaAnswerRule);
        fields.append({"auth", answer.toUtf8(), {}});
        // A file that isn't a JPEG, or whose preparation fails, is uploaded as it is.
        const QString prepared = IsJpegPath(attachmentPath) ? PrepareJpeg(attachmentPath, attachment, answer) : QString();
        // Must live until SecondRequest has returned, since the JPEG is read during that call.
        const RemoveOnExit removePrepared(prepared);
        return SecondRequest(fields, attachmentPath, prepared.isEmpty() ? attachmentPath : prepared);
    }
    if (const std::optional<QString> address = publicAddress(reply.body))
        return *address;
    m_logLine(QStringLiteral("Error uploading file: ") + QString::fromUtf8(reply.body));
    return {};
}

QString MediaUploader::SecondRequest(QList<TextFormField> fields, const QString& attachmentPath, const QString& uploadPath)
{
    fields.append({"fileToUpload", {}, uploadPath});
    const TextHttpReply reply = PostTextMultipart(uploadUrl(), fields, m_limits);
    if (!reply.received) {
        m_logLine(QStringLiteral("Error uploading JPEG: ") + attachmentPath + QStringLiteral(", no reply: ") + reply.error);
        return {};
    }
    if (const std::optional<QString> address = publicAddress(reply.body))
        return *address;
    m_logLine(QStringLiteral("Error uploading JPEG: ") + attachmentPath);
    return {};
}

QString MediaUploader::PrepareJpeg(const QString& attachmentPath, const MediaAttachment& attachment,
                                   const QString& answer)
{
    // 1 is the EXIF value for an upright picture, used unless the loader sets another.
    int orientation = 1;
    const QImage loaded = LoadBitmapFile(attachmentPath, &orientation);
    if (loaded.width() == 0 || loaded.height() == 0) {
        m_logLine(QStringLiteral("Error loading JPEG: ") + attachmentPath);
        return {};
    }
    const QImage picture = PrepareMediaPhoto(loaded, orientation, attachment);
    QByteArray format;
    if (m_folder.isValid() && GetEncoderClsid(QStringLiteral("image/jpeg"), &format) >= 0) {
        const QString path = m_folder.filePath(answer + QStringLiteral("_%1_%2.jpg")
                                                            .arg(QDeadlineTimer::current().deadline())
                                                            .arg(QRandomGenerator::global()->bounded(RAND_MAX)));
        QFile file(path);
        // NewOnly makes open fail if the name exists, so no other file is overwritten.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            QImageWriter writer(&file, format);
            writer.setQuality(kJpegQuality);
            // Buffered bytes may fail only at the flush, so the path is returned just when both
            // succeed.
            if (writer.write(picture) && file.flush())
                return path;
            // Closed first because Windows doesn't normally delete an open file; the partial JPEG
            // is then removed.
            file.close();
            QFile::remove(path);
        }
    }
    m_logLine(QStringLiteral("Error saving temporary file"));
    return {};
}
