/*
 * Gives an outgoing photo or video a changed JPEG copy where its record asks for one. Process
 * picks the route by file type; both routes end in SaveJpeg, which takes a fresh file from
 * MakeTempJpegPath, encodes into it and points attachPath at it. The source is only read, and
 * attachPath changes only after a full save, so a failed step leaves the original to be sent. The
 * copies lie in the object's temporary folder, so the object must outlive their use.
 */
#include "email/AttachmentProcessing.h"

#include "fs/FileNameTests.h"
#include "image/BitmapOps.h"
#include "image/ImageWriterLookup.h"
#include "video/VideoFrameGrabber.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>

namespace {

constexpr int kJpegQuality = 90;
constexpr qsizetype kMaxNamePart = 80;
constexpr int kMaxNameAttempts = 1000;
// A preview without a size keeps the frame as large as the video has it.
constexpr int kUnlimitedPreviewBox = 1 << 16;

// Zero and the default -1 both count as not given.
bool isSet(int value)
{
    return value > 0;
}

// A photo for which this is false goes out as it is, without being decoded and compressed again.
bool asksForChange(const CAttachmentInfo& r)
{
    const int values[] = {r.marginTop, r.marginLeft, r.marginBottom, r.marginRight, r.cropX,
                          r.cropY,     r.cropWidth,  r.cropHeight,   r.maxWidth,    r.maxHeight};
    return std::any_of(std::begin(values), std::end(values), isSet) || r.rotation != 0;
}

// "{{photo}" becomes "photo"; braces inside the text stay.
QString stripBraces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u'{' || text[begin] == u'}'))
        ++begin;
    while (end > begin && (text[end - 1] == u'{' || text[end - 1] == u'}'))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

// The text is cut to 80 characters first. "../x" then becomes ".._x" and finally "___x", with no
// separator or leading dot left.
QString SanitisedFileNamePart(const QString& text)
{
    static const QString kAllowed = QStringLiteral(" -_.{}()");
    QString result;
    for (const QChar c : text.left(kMaxNamePart))
        result.append(c.isLetterOrNumber() || kAllowed.contains(c) ? c : QChar(u'_'));
    // No hidden files and no ".." of any kind.
    for (qsizetype i = 0; i < result.size() && result[i] == u'.'; ++i)
        result[i] = u'_';
    return result;
}

QImage ProcessPhotoImage(QImage image, const CAttachmentInfo& r)
{
    if (isSet(r.marginTop) || isSet(r.marginLeft) || isSet(r.marginBottom) || isSet(r.marginRight)) {
        const int x = std::max(r.marginLeft, 0);
        const int y = std::max(r.marginTop, 0);
        // For a 1000 by 800 picture with margins left 100, right 50, top 20 and bottom 30, the
        // rectangle starts at (100, 20) and measures 850 by 750.
        const QRect rect(x, y, image.width() - x - std::max(r.marginRight, 0),
                         image.height() - y - std::max(r.marginBottom, 0));
        if (rect.isEmpty())
            return {};
        CropBitmap(image, rect);
    }
    // The crop counts from the corner left by the margins. On a picture 850 wide, x 800 with width
    // 200 is clipped to the 50 pixels that exist.
    if (isSet(r.cropX) || isSet(r.cropY) || isSet(r.cropWidth) || isSet(r.cropHeight)) {
        const int width = r.cropWidth >= image.width() ? image.width() : r.cropWidth;
        const int height = r.cropHeight >= image.height() ? image.height() : r.cropHeight;
        const QRect rect = QRect(std::max(r.cropX, 0), std::max(r.cropY, 0), width, height) & image.rect();
        if (rect.isEmpty())
            return {};
        CropBitmap(image, rect);
    }
    // Pictures are only shrunk here, not enlarged. The turn comes afterwards, so one fitted to 800
    // by 600 leaves as 600 by 800 when turned by 90.
    if (isSet(r.maxWidth) && isSet(r.maxHeight) && (image.width() > r.maxWidth || image.height() > r.maxHeight))
        ShrinkBitmapToFit(image, r.maxWidth, r.maxHeight);
    if (r.rotation == 90 || r.rotation == 180 || r.rotation == 270)
        image = image.transformed(QTransform().rotate(r.rotation));
    return image;
}

// QTemporaryDir replaces the six X and deletes the folder together with the object.
AttachmentProcessor::AttachmentProcessor()
    : m_folder(QDir::tempPath() + QStringLiteral("/quillon-email-XXXXXX"))
{
}

bool AttachmentProcessor::IsReady() const
{
    return m_folder.isValid();
}

QString AttachmentProcessor::Folder() const
{
    return m_folder.path();
}

void AttachmentProcessor::Process(std::vector<CAttachmentInfo>& records, bool autoRotateJpegs, const LogLine& logLine)
{
    for (CAttachmentInfo& record : records) {
        if (!record.attach)
            continue;
        if (record.sourcePath.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
            ProcessPhoto(record, autoRotateJpegs);
        else if (IsMoviePath(record.sourcePath) && !record.preview.isEmpty())
            MakePreview(record, logLine);
    }
}

void AttachmentProcessor::ProcessPhoto(CAttachmentInfo& record, bool autoRotateJpegs)
{
    if (!asksForChange(record))
        return;
    QImageReader reader(record.sourcePath);
    // Must be set before read(): the stored orientation is then applied first, and margins count
    // from the upright picture.
    reader.setAutoTransform(autoRotateJpegs);
    QImage image = reader.read();
    if (image.width() == 0 || image.height() == 0)
        return;
    image = ProcessPhotoImage(std::move(image), record);
    // A null picture means that cutting left nothing; the original goes out.
    if (!image.isNull())
        SaveJpeg(record, image);
}

void AttachmentProcessor::MakePreview(CAttachmentInfo& record, const LogLine& logLine)
{
    const int box = isSet(record.maxWidth) ? record.maxWidth : kUnlimitedPreviewBox;
    const QImage frame = MakeVideoThumbnail(record.sourcePath, record.preview, box);
    if (frame.isNull() || !SaveJpeg(record, frame))
        logLine(QStringLiteral("Error creating preview of movie file: ") + record.sourcePath);
}

bool AttachmentProcessor::SaveJpeg(CAttachmentInfo& record, const QImage& image)
{
    const std::optional<QString> path = MakeTempJpegPath(QFileInfo(record.sourcePath).completeBaseName(), record.name);
    if (!path)
        return false;
    QByteArray format;
    bool saved = false;
    if (GetEncoderClsid(QStringLiteral("image/jpeg"), &format) >= 0) {
        QFile file(*path);
        if (file.open(QIODevice::WriteOnly)) {
            QImageWriter writer(&file, format);
            writer.setQuality(kJpegQuality);
            // flush() brings out write errors, such as a full disk, that buffering could hide
            // until after attachPath was set.
            saved = writer.write(image) && file.flush();
        }
    }
    if (!saved) {
        // The tablet's file goes out instead, so no attachment is lost.
        QFile::remove(*path);
        return false;
    }
    record.attachPath = *path;
    return true;
}

std::optional<QString> AttachmentProcessor::MakeTempJpegPath(const QString& baseName, const QString& name) const
{
    if (!IsReady())
        return std::nullopt;
    QString stem = SanitisedFileNamePart(baseName);
    // "IMG_1" with the name "{photo}" gives "IMG_1_photo.jpg".
    const QString namePart = SanitisedFileNamePart(stripBraces(name));
    if (!namePart.isEmpty())
        stem += u'_' + namePart;
    const QString folder = m_folder.path() + u'/';
    QString path = folder + stem + QStringLiteral(".jpg");
    for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
        QFile file(path);
        // NewOnly fails when the name exists, so two attachments cannot share a file. The empty
        // file left behind claims the name.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!file.exists())
            return std::nullopt; // the folder itself is gone or not writable
        // Adding attempt gives a new name even when two tries fall within one millisecond.
        path = folder + stem + QStringLiteral("_%1.jpg").arg(QDateTime::currentMSecsSinceEpoch() + attempt);
    }
    return std::nullopt;
}

void AttachmentProcessor::RemoveTemporaryFiles(const std::vector<CAttachmentInfo>& records)
{
    for (const CAttachmentInfo& record : records) {
        if (record.attachPath != record.sourcePath)
            QFile::remove(record.attachPath);
    }
}
