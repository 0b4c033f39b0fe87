/*
 * Checks how the file elements of an email request become attachments ready to send. read() turns
 * them into CAttachmentInfo records or lets an EmailRequestError through; process() runs one
 * record through AttachmentProcessor, which points attachPath at a new JPEG, or leaves it alone
 * when no change applies or the work fails. Tests therefore compare attachPath with the source
 * path and then examine the picture behind it. Sources lie in the fixture's temporary folder,
 * results in the processor's own, and a source has to be written before it is read or processed.
 */
#include "email/AttachmentProcessing.h"

#include "TestEnvironment.h"
#include "TestPictures.h"
#include "crypto/Digests.h"
#include "email/EmailRequestError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// A failed ASSERT leaves this helper but not the calling test. The QFile closes on return, so the
// bytes are on disk before the caller goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

using TestPictures::Corner;
using TestPictures::jpegBytes;
using TestPictures::redCorner;
using TestPictures::withOrientation;

class EmailAttachmentTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }

    // The age is the distance between the two times handed to ReadAttachmentRecords; it decides
    // whether a faulty file is worth another try. Errors are thrown through to the caller.
    std::vector<CAttachmentInfo> read(const QByteArray& files, qint64 age = 0)
    {
        const QByteArray xml = "<attachments>" + files + "</attachments>";
        EXPECT_TRUE(m_document.load_buffer(xml.constData(), size_t(xml.size())));
        return ReadAttachmentRecords(m_document.child("attachments"),
                                     {path(QStringLiteral("request.xml")), m_folder.path(), 1000, 1000 + age});
    }

    CAttachmentInfo process(CAttachmentInfo record, bool autoRotate = true)
    {
        // Process changes the records of a vector in place, so a copy goes in and the changed copy
        // comes back, leaving the caller's record as it was.
        std::vector<CAttachmentInfo> records{record};
        m_processor.Process(records, autoRotate, [this](const QString& line) { m_log.append(line); });
        return records.front();
    }

    QTemporaryDir m_folder;
    pugi::xml_document m_document;
    AttachmentProcessor m_processor;
    QStringList m_log;
};

TEST_F(EmailAttachmentTest, FileElementsBecomeRecords)
{
    const QByteArray photo = jpegBytes(TestPictures::marked(40, 20));
    writeFile(path(QStringLiteral("a.jpg")), photo);
    writeFile(path(QStringLiteral("b.mov")), "movie");
    // The odd spellings are deliberate input: an upper-case digest still matches, "2x" reads as 2,
    // and "False" counts as false. An empty md5 on the second file passes without a comparison.
    const auto records = read("<file md5=\"" + BufferMd5Hex(photo).toUpper().toLatin1()
                              + "\" index=\"2x\" name=\"{n}\" attach=\"False\" preview=\"end\" max_width=\"300\">"
                                "a.jpg<printer_margins top=\"1\" left=\"2\" bottom=\"3\"/><crop x=\"4\" y=\"5\" w=\"6\" h=\"7\"/>"
                                "<rotate>90</rotate><max_size w=\"8\" h=\"9\"/></file>"
                                "<other>x.jpg</other><file md5=\"\" max_width=\"10\" max_height=\"11\">b.mov</file>");
    // The "other" element between the two files yields no record.
    ASSERT_EQ(records.size(), 2u);
    CAttachmentInfo first(path(QStringLiteral("a.jpg")));
    first.index = 2;
    first.name = QStringLiteral("{n}");
    first.attach = false;
    first.preview = QStringLiteral("end");
    first.marginTop = 1;
    first.marginLeft = 2;
    first.marginBottom = 3;
    first.marginRight = 0; // an attribute left out reads as 0: not set
    first.cropX = 4;
    first.cropY = 5;
    first.cropWidth = 6;
    first.cropHeight = 7;
    first.rotation = 90;
    first.maxWidth = 8; // max_width without max_height: max_size counts
    first.maxHeight = 9;
    EXPECT_EQ(records[0], first);
    // With both attributes present they are used directly, unlike the first file, where a lone
    // max_width gives way to the max_size element.
    EXPECT_EQ(records[1].maxWidth, 10);
    EXPECT_EQ(records[1].maxHeight, 11);
    EXPECT_TRUE(records[1].attach);
}

TEST_F(EmailAttachmentTest, MissingWrongOrOutsideFilesEndTheRequest)
{
    writeFile(path(QStringLiteral("a.jpg")), "bytes");
    // A folder with a picture's name exists on disk but still has to be refused.
    QDir().mkpath(path(QStringLiteral("folder.jpg")));
    const QString request = path(QStringLiteral("request.xml"));
    struct Case
    {
        QByteArray files;
        qint64 age;
        EmailRequestError::Outcome outcome;
        QString text;
    };
    using Outcome = EmailRequestError::Outcome;
    // Up to an age of 20 a bad checksum or missing file may still be arriving, so the outcome is
    // RetryLater; at 21 it becomes Rejected or Refused. A path outside the folder or a directory
    // is refused at age 0 already. In "sub/../../a.jpg" the first ".." undoes "sub" and the second
    // leaves the folder.
    const std::vector<Case> cases = {
        {"<file md5=\"00\">a.jpg</file>", 20, Outcome::RetryLater,
         QStringLiteral("Retry later - attachment chksum error (") + path(QStringLiteral("a.jpg")) + QStringLiteral(") in ") + request},
        {"<file md5=\"00\">a.jpg</file>", 21, Outcome::Rejected,
         QStringLiteral("Abort - attachment chksum error (") + path(QStringLiteral("a.jpg")) + QStringLiteral(") in ") + request},
        {"<file>a.jpg</file><file>gone.jpg</file>", 20, Outcome::RetryLater,
         QStringLiteral("Retry later - attachment not found (") + path(QStringLiteral("gone.jpg")) + QStringLiteral(") in ") + request},
        {"<file>gone.jpg</file>", 21, Outcome::Refused,
         QStringLiteral("Attachment 'gone.jpg' not found, XML file: ") + request},
        {"<file>/etc/passwd</file>", 0, Outcome::Refused,
         QStringLiteral("Attachment '/etc/passwd' is not a file below the folder of XML file: ") + request},
        {"<file>sub/../../a.jpg</file>", 0, Outcome::Refused,
         QStringLiteral("Attachment 'sub/../../a.jpg' is not a file below the folder of XML file: ") + request},
        {"<file>folder.jpg</file>", 0, Outcome::Refused,
         QStringLiteral("Attachment 'folder.jpg' is not a regular file, XML file: ") + request},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.toStdString());
        try {
            read(c.files, c.age);
            // Reached when read() throws nothing, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const EmailRequestError& error) {
            EXPECT_EQ(error.outcome, c.outcome);
            EXPECT_EQ(error.text.toStdString(), c.text.toStdString());
        }
    }
}

TEST_F(EmailAttachmentTest, PhotoChangesFollowTheirOrder)
{
    struct Case
    {
        const char* what;
        std::function<void(CAttachmentInfo&)> set;
        QSize size;
    };
    // All cases start from 1000 x 800. Margins take 20 + 40 from the width and 10 + 30 from the
    // height, leaving 940 x 760. A crop from (100, 50) is cut off at the edges, giving 900 x 750.
    // With a left margin of 100 and a 500 x 400 crop, cropping first would end at 400 x 400, so
    // 500 x 400 proves that margins come first. Margins of 600 + 600 use up the width and give a
    // null image.
    const std::vector<Case> cases = {
        {"margins", [](CAttachmentInfo& r) { r.marginTop = 10, r.marginLeft = 20, r.marginBottom = 30, r.marginRight = 40; },
         {940, 760}},
        {"crop past the edges", [](CAttachmentInfo& r) { r.cropX = 100, r.cropY = 50, r.cropWidth = 5000, r.cropHeight = 5000; },
         {900, 750}},
        {"margins then crop", [](CAttachmentInfo& r) { r.marginLeft = 100, r.cropWidth = 500, r.cropHeight = 400; }, {500, 400}},
        {"shrink", [](CAttachmentInfo& r) { r.maxWidth = 500, r.maxHeight = 500; }, {500, 400}},
        {"no enlarging", [](CAttachmentInfo& r) { r.maxWidth = 5000, r.maxHeight = 5000; }, {1000, 800}},
        {"turn", [](CAttachmentInfo& r) { r.rotation = 270; }, {800, 1000}},
        {"no pixels left", [](CAttachmentInfo& r) { r.marginLeft = 600, r.marginRight = 600; }, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAttachmentInfo record;
        c.set(record);
        QImage image(1000, 800, QImage::Format_RGB32);
        image.fill(Qt::white);
        EXPECT_EQ(ProcessPhotoImage(image, record).size(), c.size);
    }
}

TEST_F(EmailAttachmentTest, ExifOrientationIsAppliedAsTheStandardSays)
{
    struct Case
    {
        int orientation;
        QSize size;
        Corner red;
    };
    // The stored picture is 40 x 20 with its red corner at the top left, as orientation 1 shows.
    // Orientations 5 to 8 swap width and height.
    const std::vector<Case> cases = {
        {1, {40, 20}, Corner::TopLeft},  {2, {40, 20}, Corner::TopRight},   {3, {40, 20}, Corner::BottomRight},
        {4, {40, 20}, Corner::BottomLeft}, {5, {20, 40}, Corner::TopLeft},  {6, {20, 40}, Corner::TopRight},
        {7, {20, 40}, Corner::BottomRight}, {8, {20, 40}, Corner::BottomLeft},
    };
    const QByteArray plain = jpegBytes(TestPictures::marked(40, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const QString source = path(QStringLiteral("o%1.jpg").arg(c.orientation));
        writeFile(source, withOrientation(plain, c.orientation));
        CAttachmentInfo record(source);
        record.maxWidth = record.maxHeight = 1000; // asks for processing without changing the size
        const CAttachmentInfo processed = process(record);
        // A new path proves that a picture was written; otherwise the checks below would look at
        // the source itself.
        ASSERT_NE(processed.attachPath, source);
        const QImage result(processed.attachPath);
        EXPECT_EQ(result.size(), c.size);
        EXPECT_EQ(redCorner(result), c.red);
        QImageReader reader(processed.attachPath);
        // The pixels are already turned, so the result must not carry an orientation as well, or a
        // viewer would turn it a second time.
        EXPECT_EQ(reader.transformation(), QImageIOHandler::TransformationNone);
    }

    // Orientation 6 and a turn of 90 degrees make half a turn; without auto-rotation only the turn counts.
    CAttachmentInfo turned(path(QStringLiteral("o6.jpg")));
    // The turn is clockwise. Orientation 6 gives 20 x 40 with red at the top right, and 90 degrees
    // more gives 40 x 20 with red at the bottom right.
    turned.rotation = 90;
    const QImage both(process(turned).attachPath);
    EXPECT_EQ(both.size(), QSize(40, 20));
    EXPECT_EQ(redCorner(both), Corner::BottomRight);
    // Here the stored 40 x 20 pixels are turned once, which moves red from the top left to the top
    // right.
    const QImage turnOnly(process(turned, false).attachPath);
    EXPECT_EQ(turnOnly.size(), QSize(20, 40));
    EXPECT_EQ(redCorner(turnOnly), Corner::TopRight);
}

TEST_F(EmailAttachmentTest, UntouchedFilesGoOutAsTheTabletSentThem)
{
    const QByteArray turned = withOrientation(jpegBytes(TestPictures::marked(40, 20)), 6);
    for (const char* name : {"plain.jpg", "upper.JPEG", "broken.jpg"})
        writeFile(path(QString::fromLatin1(name)), QByteArray(name) == "broken.jpg" ? QByteArray("not a picture") : turned);

    // The file carries orientation 6, yet the record asks for no change. The orientation alone is
    // no reason to write a new picture.
    EXPECT_EQ(process(CAttachmentInfo(path(QStringLiteral("plain.jpg")))).attachPath, path(QStringLiteral("plain.jpg")));
    // A name ending in ".JPEG" is passed through although a turn is set.
    CAttachmentInfo other(path(QStringLiteral("upper.JPEG")));
    other.rotation = 90;
    EXPECT_EQ(process(other).attachPath, path(QStringLiteral("upper.JPEG")));
    CAttachmentInfo broken(path(QStringLiteral("broken.jpg")));
    broken.rotation = 90;
    EXPECT_EQ(process(broken).attachPath, path(QStringLiteral("broken.jpg")));
    CAttachmentInfo empty(path(QStringLiteral("plain.jpg")));
    // A margin wider than the 40 pixel picture leaves nothing to send, so the original goes out
    // instead.
    empty.marginLeft = 5000;
    EXPECT_EQ(process(empty).attachPath, path(QStringLiteral("plain.jpg")));
    // None of the four cases may leave a file behind, not even those that started work and gave
    // up.
    EXPECT_TRUE(QDir(m_processor.Folder()).isEmpty());
}

TEST_F(EmailAttachmentTest, TemporaryFilesArePrivateUniqueAndRemoved)
{
    struct stat info{};
    ASSERT_EQ(::stat(QFile::encodeName(m_processor.Folder()).constData(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: full access for the owner and
    // none for others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const QString folder = m_processor.Folder() + u'/';
    const auto first = m_processor.MakeTempJpegPath(QStringLiteral("IMG_1"), QStringLiteral("{photo}"));
    // The same two names again must give a different path, here with something added after
    // "IMG_1_photo_".
    const auto second = m_processor.MakeTempJpegPath(QStringLiteral("IMG_1"), QStringLiteral("{photo}"));
    // The parts are joined by "_" and the braces dropped. Dots, slashes, the backslash, the colon
    // and the star each become "_", so "..a/b\c" turns into "__a_b_c" and cannot lead out of the
    // folder.
    const auto odd = m_processor.MakeTempJpegPath(QStringLiteral("..a/b\\c"), QStringLiteral("{x:y*}"));
    ASSERT_TRUE(first && second && odd);
    EXPECT_EQ(*first, folder + QStringLiteral("IMG_1_photo.jpg"));
    EXPECT_NE(*second, *first);
    EXPECT_TRUE(second->startsWith(folder + QStringLiteral("IMG_1_photo_")));
    EXPECT_EQ(*odd, folder + QStringLiteral("__a_b_c_x_y_.jpg"));

    std::vector<CAttachmentInfo> records(3);
    records[0].attachPath = *first;
    records[1].attachPath = *second;
    records[2].attachPath = *odd;
    // Removal is a static call that works from attachPath alone, so the records need nothing else
    // filled in.
    AttachmentProcessor::RemoveTemporaryFiles(records);
    EXPECT_TRUE(QDir(m_processor.Folder()).isEmpty());
}

TEST_F(EmailAttachmentTest, AVideoPreviewIsAStillOfTheAskedPosition)
{
    const QString clip = path(QStringLiteral("clip.mp4"));
    QByteArray output;
    // Builds a two-second clip of 160 x 120 at 25 frames a second, one second red and then one
    // second blue, so the colour of a still tells which end it was taken from.
    ASSERT_EQ(TestEnvironment::runProgram(
                  QStringLiteral("ffmpeg"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                   QStringLiteral("-i"), QStringLiteral("color=c=red:s=160x120:r=25:d=1"), QStringLiteral("-f"),
                   QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("color=c=blue:s=160x120:r=25:d=1"),
                   QStringLiteral("-filter_complex"), QStringLiteral("[0][1]concat=n=2:v=1"), QStringLiteral("-c:v"),
                   QStringLiteral("mpeg4"), QStringLiteral("-q:v"), QStringLiteral("2"), clip},
                  &output),
              0)
        << output.constData();
    writeFile(path(QStringLiteral("broken.mov")), "not a video");

    CAttachmentInfo start(clip);
    start.preview = QStringLiteral("first");
    // A width limit without a height limit is enough for a preview: 160 x 120 shrinks to 80 x 60
    // with its proportions kept.
    start.maxWidth = 80;
    const QImage first(process(start).attachPath);
    EXPECT_EQ(first.size(), QSize(80, 60));
    // Both the video and the JPEG are lossy, so the colour is tested against a threshold, at the
    // middle of the picture.
    EXPECT_GT(qRed(first.pixel(40, 30)), 200);

    CAttachmentInfo end(clip);
    // The position is recognised in capitals too.
    end.preview = QStringLiteral("END");
    end.name = QStringLiteral("{clip}");
    const CAttachmentInfo processed = process(end);
    // The file name joins the clip's base name and the record's name without its braces: "clip"
    // and "clip".
    EXPECT_EQ(QFileInfo(processed.attachPath).fileName(), QStringLiteral("clip_clip.jpg"));
    const QImage last(processed.attachPath);
    EXPECT_EQ(last.size(), QSize(160, 120));
    EXPECT_GT(qBlue(last.pixel(80, 60)), 200);

    CAttachmentInfo broken(path(QStringLiteral("broken.mov")));
    broken.preview = QStringLiteral("middle");
    EXPECT_EQ(process(broken).attachPath, path(QStringLiteral("broken.mov")));
    // The log holds this one line for the whole test, so the two successful previews logged
    // nothing. The failed one keeps the movie itself as the attachment.
    EXPECT_EQ(m_log, QStringList{QStringLiteral("Error creating preview of movie file: ") + path(QStringLiteral("broken.mov"))});
}

} // namespace
