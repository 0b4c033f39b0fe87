/*
 * Turns the file elements of an email request into attachment records, checking each file on disk
 * first. The name is resolved below the request's folder, the file is tested for existence and
 * type, its MD5 is compared, and only then are the editing values read. A failed check throws; for
 * a missing file or a wrong checksum the request's age decides between waiting and giving up. One
 * bad file therefore ends the whole read, and no partial list comes back.
 */
#include "email/AttachmentInfo.h"

#include "crypto/Digests.h"
#include "email/EmailRequestError.h"
#include "fs/SafePath.h"
#include "text/Numbers.h"

#include <QFileInfo>

namespace {

// A missing attribute reads as an empty string, because pugixml returns "" for it.
QString attributeText(const pugi::xml_node& node, const char* name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

int attributeNumber(const pugi::xml_node& node, const char* name)
{
    return ParseLeadingInt(node.attribute(name).value());
}

[[noreturn]] void raise(QString text, EmailRequestError::Outcome outcome)
{
    throw EmailRequestError{std::move(text), outcome};
}

// A file that is missing or still being written may yet arrive: the request waits a while.
bool mayStillArrive(const AttachmentContext& context)
{
    // Queued at 100, a request still waits in a pass at 120 (100 >= 100) but no longer at 121 (100
    // >= 101).
    return context.queuedTime >= context.passTime - kAttachmentWaitSeconds;
}

QString checkedPath(const QString& fileName, const AttachmentContext& context)
{
    const std::optional<QString> path = ResolveSafePath(context.requestFolder, fileName);
    if (!path) {
        raise(QStringLiteral("Attachment '") + fileName + QStringLiteral("' is not a file below the folder of XML file: ")
                  + context.requestPath,
              EmailRequestError::Outcome::Refused);
    }
    const QFileInfo info(*path);
    // Existence comes before type: a missing file may still be on its way, but a folder under that
    // name is refused at once.
    if (!info.exists()) {
        if (mayStillArrive(context)) {
            raise(QStringLiteral("Retry later - attachment not found (") + *path + QStringLiteral(") in ")
                      + context.requestPath,
                  EmailRequestError::Outcome::RetryLater);
        }
        raise(QStringLiteral("Attachment '") + fileName + QStringLiteral("' not found, XML file: ") + context.requestPath,
              EmailRequestError::Outcome::Refused);
    }
    if (!info.isFile()) {
        raise(QStringLiteral("Attachment '") + fileName + QStringLiteral("' is not a regular file, XML file: ")
                  + context.requestPath,
              EmailRequestError::Outcome::Refused);
    }
    return *path;
}

void checkDigest(const QString& expected, const QString& path, const AttachmentContext& context)
{
    // An empty md5 attribute switches the check off; otherwise the hex digits match in upper or
    // lower case.
    if (expected.isEmpty() || expected.compare(FileMd5Hex(path), Qt::CaseInsensitive) == 0)
        return;
    const QString where = path + QStringLiteral(") in ") + context.requestPath;
    if (mayStillArrive(context))
        raise(QStringLiteral("Retry later - attachment chksum error (") + where, EmailRequestError::Outcome::RetryLater);
    // Rejected, unlike Refused, leaves the request file without an error status.
    raise(QStringLiteral("Abort - attachment chksum error (") + where, EmailRequestError::Outcome::Rejected);
}

} // namespace

// Equal paths mean that no temporary file exists; RemoveTemporaryFiles deletes only where the two
// differ.
CAttachmentInfo::CAttachmentInfo(const QString& path)
    : sourcePath(path)
    , attachPath(path)
{
}

std::vector<CAttachmentInfo> ReadAttachmentRecords(const pugi::xml_node& attachments, const AttachmentContext& context)
{
    std::vector<CAttachmentInfo> records;
    for (const pugi::xml_node file : attachments.children("file")) {
        const QString fileName = QString::fromUtf8(file.text().get());
        const QString path = checkedPath(fileName, context);
        checkDigest(attributeText(file, "md5"), path, context);

        CAttachmentInfo record(path);
        record.index = attributeNumber(file, "index");
        record.name = attributeText(file, "name");
        // Only "false", in any case, keeps a file out; a missing attribute leaves it attached.
        record.attach = attributeText(file, "attach").compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
        record.preview = attributeText(file, "preview");
        // Without the element the margins stay -1, which the processing takes as not set.
        if (const pugi::xml_node margins = file.child("printer_margins")) {
            record.marginTop = attributeNumber(margins, "top");
            record.marginLeft = attributeNumber(margins, "left");
            record.marginBottom = attributeNumber(margins, "bottom");
            record.marginRight = attributeNumber(margins, "right");
        }
        if (const pugi::xml_node crop = file.child("crop")) {
            record.cropX = attributeNumber(crop, "x");
            record.cropY = attributeNumber(crop, "y");
            record.cropWidth = attributeNumber(crop, "w");
            record.cropHeight = attributeNumber(crop, "h");
        }
        if (const pugi::xml_node rotate = file.child("rotate"))
            record.rotation = ParseLeadingInt(rotate.text().get());
        const QString maxWidth = attributeText(file, "max_width");
        const QString maxHeight = attributeText(file, "max_height");
        // Both attributes are needed to win over the max_size element; a max_width of 800 alone is
        // ignored.
        if (!maxWidth.isEmpty() && !maxHeight.isEmpty()) {
            record.maxWidth = attributeNumber(file, "max_width");
            record.maxHeight = attributeNumber(file, "max_height");
        } else if (const pugi::xml_node maxSize = file.child("max_size")) {
            record.maxWidth = attributeNumber(maxSize, "w");
            record.maxHeight = attributeNumber(maxSize, "h");
        }
        records.push_back(record);
    }
    return records;
}
