/*
 * Drives the uploader of photos for text messages against a fake media server and checks the
 * requests sent, the address returned and the lines logged. A test writes a picture into its own
 * folder, builds the request XML around it and calls upload(), which loads the document and runs
 * MediaUploader. The server either names a stored file at once or sends a challenge, and a second
 * request then carries the answer and the file. Failures come back as an exception or an empty
 * address. The count in m_seen separates a test's requests from earlier ones.
 */
#include "texting/MediaUpload.h"

#include "TestPictures.h"
#include "TextServicesSuite.h"
#include "crypto/Digests.h"
#include "text/ServiceHosts.h"
#include "texting/TextRequestError.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

using nlohmann::json;
using TestPictures::Corner;

// The folder is created first, as some names lie in a subfolder such as shares/. The function
// returns void because ASSERT_TRUE leaves it with a bare return, and the bytes are on disk once
// the local QFile is destroyed.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString sha1Of(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex());
}

std::vector<std::string> fieldNames(const json& request)
{
    std::vector<std::string> names;
    for (const json& field : request["fields"])
        names.push_back(field["name"]);
    return names;
}

// The first field of that name wins; with none, the result is a null json value, which
// uploadedPicture() tests for.
json field(const json& request, const std::string& name)
{
    for (const json& f : request["fields"]) {
        if (f["name"] == name)
            return f;
    }
    return {};
}

class MediaUploadTest : public TextServicesSuite
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp leaves only that function, so it has to be checked
        // here before s_fake is used.
        ASSERT_NO_FATAL_FAILURE(TextServicesSuite::SetUp());
        // The server's list may already hold requests from before this point; the count marks
        // where this test's own begin.
        m_seen = s_fake->requests("media").size();
        // The uploader's private folder goes below this test's own temporary folder.
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    }
    // Later tests in the same process would otherwise look for a temporary folder that is deleted
    // with this fixture.
    void TearDown() override { qunsetenv("TMPDIR"); }

    QString path(const QString& name) const { return m_folder.filePath(name); }
    QString requestPath() const { return path(QStringLiteral("text_0001.xml")); }

    // The photo and a file element naming it with its MD5, in upper case as some tablets write it.
    QByteArray photo(const QString& name, const QByteArray& bytes, const QByteArray& inside = {},
                     const QByteArray& attributes = {})
    {
        // Extra attributes go into the file tag after md5; child elements such as a crop follow
        // the name, so the name is the element's first text. The MD5 is taken from the bytes
        // written here and therefore matches.
        writeFile(path(name), bytes);
        return "<attachments><file md5=\"" + BufferMd5Hex(bytes).toUpper().toLatin1() + "\"" + attributes + ">"
            + name.toUtf8() + inside + "</file></attachments>";
    }

    // The last two values passed on are times: an age of 5 gives 995 and 1000, so the age is fixed
    // and does not depend on the clock. The default of 5 stays within the period in which a wrong
    // checksum is still retried.
    QString upload(const QByteArray& inside, qint64 age = 5, TextHttpLimits limits = {})
    {
        const QByteArray xml = "<quillon_systems_photobooth><text_info><to>+15550100</to><message>Hi</message>"
            + inside + "</text_info></quillon_systems_photobooth>";
        // The parser copies the buffer, so the local xml may go away, but the nodes belong to
        // m_document and last only until the next upload() loads it again.
        EXPECT_TRUE(m_document.load_buffer(xml.constData(), size_t(xml.size())));
        const pugi::xml_node info = m_document.document_element().child("text_info");
        MediaUploader uploader([this](const QString& line) { m_log.append(line); }, limits);
        return uploader.Upload({info, requestPath(), m_folder.path(), 1000 - age, 1000});
    }

    // What the media server received during this test.
    std::vector<json> mediaRequests() const
    {
        std::vector<json> all = s_fake->requests("media");
        return {all.begin() + qsizetype(m_seen), all.end()};
    }

    QImage uploadedPicture() const
    {
        const std::vector<json> requests = mediaRequests();
        if (requests.empty())
            return {};
        // The file travels in the last request; "saved" is the path where the server put the
        // received bytes. Without a file field the picture is null.
        const json file = field(requests.back(), "fileToUpload");
        return file.is_null() ? QImage() : QImage(QString::fromStdString(file["saved"]));
    }

    QString address(const std::string& stored) const
    {
        return QStringLiteral("https://") + s_fake->mediaHost() + u'/' + QString::fromStdString(stored);
    }

    // The request's folder and the uploader's temporary folder are kept apart, so leftovers of the
    // uploader can be told from the test's own files.
    QTemporaryDir m_folder;
    QTemporaryDir m_temp;
    pugi::xml_document m_document;
    QStringList m_log;
    size_t m_seen = 0;
};

TEST_F(MediaUploadTest, TheChallengeIsAnsweredAndTheShrunkPhotoUploaded)
{
    const QByteArray bytes = TestPictures::jpegBytes(TestPictures::marked(1200, 900));
    const QString result = upload(photo(QStringLiteral("IMG_0001.jpg"), bytes));
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u'\n').toStdString();

    const std::vector<json> requests = mediaRequests();
    // The first request announces name, size and id without the file; the second repeats them and
    // adds the answer and the content, so the photo is sent only after the challenge.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(fieldNames(requests[0]), (std::vector<std::string>{"name", "size", "id"}));
    EXPECT_EQ(fieldNames(requests[1]), (std::vector<std::string>{"name", "size", "id", "auth", "fileToUpload"}));
    const std::string name = field(requests[0], "name")["value"];
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}_[0-9a-f]{64}\\.jpg$")).match(QString::fromStdString(name)).hasMatch())
        << name;
    // The size announced is that of the original file, although a smaller picture is uploaded.
    EXPECT_EQ(field(requests[0], "size")["value"], std::to_string(bytes.size()));
    EXPECT_EQ(field(requests[0], "id")["value"], "HUB");
    EXPECT_EQ(field(requests[1], "name")["value"], name);
    EXPECT_EQ(field(requests[1], "auth")["value"], sha1Of("c0ffee").toStdString());
    EXPECT_EQ(field(requests[1], "fileToUpload")["content_type"], "image/jpeg");
    EXPECT_EQ(requests[1]["user_agent"], "Quillon Systems User Agent v1.0");
    EXPECT_EQ(requests[1]["version"], "HTTP/1.1");
    EXPECT_EQ(result, address("uploads/" + name));

    const QImage uploaded = uploadedPicture();
    // The longer side is brought down to 500: 1200 to 500 is a factor of 5/12, and 900 times 5/12
    // is 375.
    EXPECT_EQ(uploaded.size(), QSize(500, 375));
    EXPECT_EQ(TestPictures::redCorner(uploaded), Corner::TopLeft);
    // The prepared copy is gone, and nothing else was left in the temporary folder.
    QDirIterator left(m_temp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // GoogleTest evaluates the streamed text only after a failure, so next() is not called on an
    // exhausted iterator.
    EXPECT_FALSE(left.hasNext()) << left.next().toStdString();
}

TEST_F(MediaUploadTest, EveryServerAnswerEndsInAnAddressOrInALoggedFailure)
{
    struct Case
    {
        const char* what;
        json media;
        const char* rule;      // the challenge answer rule of the hub and of the server
        const char* serverRule;
        std::string stored;    // the address's path; empty when none is expected
        QString log;           // the log line, or its beginning followed by "..."
        size_t requests;
    };
    const QString picture = path(QStringLiteral("IMG_0001.jpg"));
    // "first" is the server's reply to the opening request and "second" its reply once the
    // challenge is answered. A path is trimmed, so "  stored/x.jpg \r\n" gives stored/x.jpg. A
    // refusal of the first request logs the server's text as it came, while trouble after the
    // challenge logs the local path of the picture. The last case answers by one rule and is
    // judged by another, so the upload fails after two requests.
    const Case cases[] = {
        {"the server has the file", {{"first", {{"reply", "file"}, {"text", "stored/x.jpg"}}}}, "{challenge}",
         "{challenge}", "stored/x.jpg", {}, 1},
        {"the path is trimmed", {{"first", {{"reply", "file"}, {"text", "  stored/x.jpg \r\n"}}}}, "{challenge}",
         "{challenge}", "stored/x.jpg", {}, 1},
        {"a refusal", {{"first", {{"reply", "text"}, {"text", "Sorry, not today"}}}}, "{challenge}", "{challenge}", {},
         QStringLiteral("Error uploading file: Sorry, not today"), 1},
        {"a FILE reply without a path", {{"first", {{"reply", "file"}, {"text", "  "}}}}, "{challenge}", "{challenge}",
         {}, QStringLiteral("Error uploading file: FILE:   "), 1},
        {"garbage after the challenge", {{"first", {{"reply", "auth"}}}, {"second", {{"reply", "text"}, {"text", "<html>"}}}},
         "{challenge}", "{challenge}", {}, QStringLiteral("Error uploading JPEG: ") + picture, 2},
        {"no reply after the challenge", {{"first", {{"reply", "auth"}}}, {"second", {{"reply", "close"}}}},
         "{challenge}", "{challenge}", {}, QStringLiteral("Error uploading JPEG: ") + picture + QStringLiteral(", no reply: ..."), 2},
        {"an empty path after the challenge", {{"first", {{"reply", "auth"}}}, {"second", {{"reply", "file"}, {"text", ""}}}},
         "{challenge}", "{challenge}", {}, QStringLiteral("Error uploading JPEG: ") + picture, 2},
        {"slow replies", {{"first", {{"reply", "auth"}, {"drip", true}}}, {"second", {{"reply", "file"}, {"text", "slow.jpg"}, {"drip", true}}}},
         "{challenge}", "{challenge}", "slow.jpg", {}, 2},
        {"a rule of our own", {}, "hub:{challenge}:photo", "hub:{challenge}:photo", "uploads/", {}, 2},
        {"a rule the server does not share", {}, "{challenge}", "hub:{challenge}", {},
         QStringLiteral("Error uploading JPEG: ") + picture, 2},
    };
    const QByteArray bytes = TestPictures::jpegBytes(TestPictures::marked(60, 40));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServiceHosts::update([&](ServiceHosts& hosts) { hosts.mediaAnswerRule = QString::fromUtf8(c.rule); });
        json plan = {{"answer_rule", c.serverRule}};
        // Without a media entry the server keeps to its usual course of challenge and check, which
        // the two cases about rules rely on.
        if (!c.media.empty())
            plan["media"] = c.media;
        s_fake->setPlan(plan);
        m_seen = s_fake->requests("media").size();
        m_log.clear();

        const QString result = upload(photo(QStringLiteral("IMG_0001.jpg"), bytes));
        EXPECT_EQ(mediaRequests().size(), c.requests);
        if (c.stored.empty()) {
            EXPECT_TRUE(result.isEmpty()) << result.toStdString();
            ASSERT_EQ(m_log.size(), 1);
            if (c.log.endsWith(QStringLiteral("..."))) {
                // chopped(3) removes the dots, leaving the fixed beginning; the reason that
                // follows "no reply: " is not compared.
                EXPECT_TRUE(m_log[0].startsWith(c.log.chopped(3))) << m_log[0].toStdString();
            } else {
                EXPECT_EQ(m_log[0], c.log);
            }
        } else {
            EXPECT_TRUE(result.startsWith(address(c.stored))) << result.toStdString();
            EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u'\n').toStdString();
        }
    }
}

TEST_F(MediaUploadTest, NoReplyToTheFirstRequestEndsTheRequestAndASilentServerIsGivenUpOn)
{
    const QByteArray bytes = TestPictures::jpegBytes(TestPictures::marked(60, 40));
    const QByteArray inside = photo(QStringLiteral("IMG_0001.jpg"), bytes);
    // "close" ends the connection and "hang" leaves the request without an answer; before a
    // challenge has been seen, both must throw.
    for (const char* reply : {"close", "hang"}) {
        SCOPED_TRACE(reply);
        s_fake->setPlan({{"media", {{"first", {{"reply", reply}}}}}});
        try {
            upload(inside, 5, {5, 2});
            ADD_FAILURE() << "no failure";
        } catch (const TextRequestError& error) {
            EXPECT_TRUE(error.text.startsWith(QStringLiteral("Error: "))) << error.text.toStdString();
            // "Error: " is seven characters long, so a reason has to follow it.
            EXPECT_GT(error.text.size(), 7);
            EXPECT_EQ(error.outcome, TextRequestError::Outcome::Rejected);
        }
    }
    s_fake->setPlan({{"media", {{"first", {{"reply", "auth"}}}, {"second", {{"reply", "hang"}}}}}});
    m_log.clear();
    EXPECT_TRUE(upload(inside, 5, {5, 2}).isEmpty());
    ASSERT_EQ(m_log.size(), 1);
    EXPECT_TRUE(m_log[0].startsWith(QStringLiteral("Error uploading JPEG: ") + path(QStringLiteral("IMG_0001.jpg"))
                                    + QStringLiteral(", no reply: ")));
}

TEST_F(MediaUploadTest, AttachmentsAreCheckedBeforeAnythingIsSent)
{
    const QByteArray bytes = TestPictures::jpegBytes(TestPictures::marked(60, 40));
    writeFile(path(QStringLiteral("IMG_0001.jpg")), bytes);
    writeFile(m_temp.filePath(QStringLiteral("outside.jpg")), bytes);
    QDir(m_folder.path()).mkpath(QStringLiteral("folder.jpg"));
    // The link itself lies in the request's folder but its target does not, so comparing the plain
    // path is not enough to keep outside files from being sent.
    ASSERT_TRUE(QFile::link(m_temp.filePath(QStringLiteral("outside.jpg")), path(QStringLiteral("link.jpg"))));
    const QByteArray md5 = BufferMd5Hex(bytes).toLatin1();
    using Outcome = TextRequestError::Outcome;
    struct Case
    {
        QByteArray inside;
        qint64 age;
        QString error; // empty: no failure, no address, nothing sent
        Outcome outcome;
    };
    const QString request = requestPath();
    // The first element decides: a video in front gives neither a failure nor an address, even
    // with a file behind it. An attachments element without files is Refused, a missing one
    // Rejected. A wrong checksum is RetryLater up to an age of 20 and Rejected at 21. The path
    // leading up and the link get the same message about lying outside the folder.
    const Case cases[] = {
        {{}, 5, QStringLiteral("<attachments> tag not found: ") + request, Outcome::Rejected},
        {"<attachments/>", 5, QStringLiteral("<file> tag not found: ") + request, Outcome::Refused},
        {"<attachments><!-- none --></attachments>", 5, QStringLiteral("<file> tag not found: ") + request, Outcome::Refused},
        {"<attachments><video md5=\"" + md5 + "\">IMG_0001.jpg</video><file md5=\"" + md5 + "\">IMG_0001.jpg</file></attachments>",
         5, {}, Outcome::Rejected},
        {"<attachments><file md5=\"" + md5 + "\">missing.jpg</file></attachments>", 5,
         QStringLiteral("Attachment 'missing.jpg' not found, XML file: ") + request, Outcome::Rejected},
        {"<attachments><file md5=\"" + md5 + "\">..\\outside.jpg</file></attachments>", 5,
         QStringLiteral("Attachment '..\\outside.jpg' is not a file below the folder of XML file: ") + request, Outcome::Rejected},
        {"<attachments><file md5=\"" + md5 + "\">link.jpg</file></attachments>", 5,
         QStringLiteral("Attachment 'link.jpg' is not a file below the folder of XML file: ") + request, Outcome::Rejected},
        {"<attachments><file md5=\"" + md5 + "\">folder.jpg</file></attachments>", 5,
         QStringLiteral("Attachment 'folder.jpg' is not a regular file, XML file: ") + request, Outcome::Rejected},
        {"<attachments><file>IMG_0001.jpg</file></attachments>", 5,
         QStringLiteral("Error: MD5 chksum missing for IMG_0001.jpg in ") + request, Outcome::Rejected},
        {"<attachments><file md5=\"00\">IMG_0001.jpg</file></attachments>", 20,
         QStringLiteral("Retry later - attachment chksum error (IMG_0001.jpg) in ") + request, Outcome::RetryLater},
        {"<attachments><file md5=\"00\">IMG_0001.jpg</file></attachments>", 21,
         QStringLiteral("Abort - attachment chksum error (IMG_0001.jpg) in ") + request, Outcome::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inside.toStdString());
        try {
            const QString result = upload(c.inside, c.age);
            EXPECT_TRUE(c.error.isEmpty()) << "no failure";
            EXPECT_TRUE(result.isEmpty());
                } catch (const TextRequestError& error) {
            EXPECT_EQ(error.text, c.error);
            EXPECT_EQ(error.outcome, c.outcome);
        }
    }
    EXPECT_TRUE(mediaRequests().empty());
    EXPECT_TRUE(m_log.isEmpty());

    // A relative path with backslashes names a file in a subfolder.
    writeFile(path(QStringLiteral("shares/IMG_0002.jpg")), bytes);
    EXPECT_FALSE(upload("<attachments><file md5=\"" + md5 + "\">shares\\IMG_0002.jpg</file></attachments>").isEmpty());
}

TEST_F(MediaUploadTest, PhotosAreTurnedCutAndShrunkByTheirOwnRules)
{
    struct Case
    {
        const char* what;
        QSize source;
        int orientation;
        QByteArray margins;
        QByteArray inside;
        QByteArray attributes;
        QSize expected;
        Corner corner;
    };
    // Orientation 6 turns 800x600 into 600x800, which shrinks to 375x500 and moves the red corner
    // to the top right. Margins of 10 take 20 off both dimensions, leaving 380x280; a crop is then
    // cut to what remains. Margins of 300 and 200 exceed the width of 400 and are ignored, as are
    // a crop outside the picture and an angle of 45. For 1200x900 within 600x300 the height
    // decides: one third gives 400x300. A max_width below 10 falls back to the 500 limit, and
    // max_size counts only when max_width is absent.
    const Case cases[] = {
        {"no options", {1200, 900}, 0, {}, {}, {}, {500, 375}, Corner::TopLeft},
        {"upright first, then shrunk", {800, 600}, 6, {}, {}, {}, {375, 500}, Corner::TopRight},
        {"mirrored", {400, 300}, 2, {}, {}, {}, {400, 300}, Corner::TopRight},
        {"margins of 10", {400, 300}, 0, "<printer_margins top=\"10\" left=\"10\" bottom=\"10\" right=\"10\"/>", {}, {},
         {380, 280}, Corner::TopLeft},
        {"margins of -1 and 0", {400, 300}, 0, "<printer_margins top=\"-1\" left=\"0\" bottom=\"0\"/>", {}, {}, {400, 300},
         Corner::TopLeft},
        {"margins that leave nothing", {400, 300}, 0, "<printer_margins left=\"300\" right=\"200\"/>", {}, {}, {400, 300},
         Corner::TopLeft},
        {"a crop", {400, 300}, 0, {}, "<crop x=\"150\" y=\"100\" w=\"200\" h=\"100\"/>", {}, {200, 100}, Corner::TopLeft},
        {"a crop larger than what the margins left", {400, 300}, 0,
         "<printer_margins top=\"10\" left=\"10\" bottom=\"10\" right=\"10\"/>", "<crop x=\"0\" y=\"0\" w=\"1000\" h=\"1000\"/>",
         {}, {380, 280}, Corner::TopLeft},
        {"a crop outside the picture", {400, 300}, 0, {}, "<crop x=\"1000\" y=\"0\" w=\"10\" h=\"10\"/>", {}, {400, 300},
         Corner::TopLeft},
        {"a crop without a height", {400, 300}, 0, {}, "<crop x=\"0\" y=\"0\" w=\"10\"/>", {}, {400, 300}, Corner::TopLeft},
        {"a width below 10 and no height", {1200, 900}, 0, {}, {}, " max_width=\"5\"", {500, 375}, Corner::TopLeft},
        {"a largest size", {1200, 900}, 0, {}, {}, " max_width=\"600\" max_height=\"300\"", {400, 300}, Corner::TopLeft},
        {"max_size without max_width", {1200, 600}, 0, {}, "<max_size w=\"300\" h=\"100\"/>", {}, {200, 100},
         Corner::TopLeft},
        {"max_size when max_width is set", {1200, 600}, 0, {}, "<max_size w=\"300\" h=\"100\"/>", " max_width=\"1000\"",
         {1000, 500}, Corner::TopLeft},
        {"a quarter turn", {400, 300}, 0, {}, "<rotate>90</rotate>", {}, {300, 400}, Corner::TopRight},
        {"half a turn after the EXIF turn", {400, 300}, 6, {}, "<rotate>180</rotate>", {}, {300, 400}, Corner::BottomLeft},
        {"an odd angle", {400, 300}, 0, {}, "<rotate>45</rotate>", {}, {400, 300}, Corner::TopLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_seen = s_fake->requests("media").size();
        QByteArray bytes = TestPictures::jpegBytes(TestPictures::marked(c.source.width(), c.source.height()));
        if (c.orientation != 0)
            bytes = TestPictures::withOrientation(bytes, c.orientation);
        // Printer margins stand beside the attachments in the request, while crop, max_size and
        // rotate sit inside the file element and max_width is one of its attributes.
        const QString result = upload(c.margins + photo(QStringLiteral("IMG_0001.jpg"), bytes, c.inside, c.attributes));
        EXPECT_FALSE(result.isEmpty());
        const QImage uploaded = uploadedPicture();
        EXPECT_EQ(uploaded.size(), c.expected);
        if (!uploaded.isNull()) {
            EXPECT_EQ(TestPictures::redCorner(uploaded), c.corner);
        }
    }
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u'\n').toStdString();
}

TEST_F(MediaUploadTest, OtherFilesAndPicturesThatDoNotLoadAreUploadedAsTheyAre)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        TestPictures::marked(700, 700).save(&buffer, "PNG");
    }
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* type;
        QStringList log;
    };
    // A quarter turn is requested for all of these, yet the bytes stay the same. Even photo.jpeg
    // goes out at its full 900x900, unlike the .jpg photos above, and broken.jpg is logged but
    // still uploaded.
    const Case cases[] = {
        {"clip.gif", QByteArray("GIF89a") + QByteArray(300, 'x'), "image/gif", {}},
        {"photo.jpeg", TestPictures::jpegBytes(TestPictures::marked(900, 900)), "image/jpeg", {}},
        {"photo.png", png, "image/png", {}},
        {"broken.jpg", QByteArray("not a picture at all"), "image/jpeg",
         {QStringLiteral("Error loading JPEG: ") + path(QStringLiteral("broken.jpg"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_seen = s_fake->requests("media").size();
        m_log.clear();
        const QString result = upload(photo(QString::fromLatin1(c.name), c.bytes, "<rotate>90</rotate>"));
        EXPECT_FALSE(result.isEmpty());
        EXPECT_EQ(m_log, c.log);
        const std::vector<json> requests = mediaRequests();
        ASSERT_EQ(requests.size(), 2u);
        const json file = field(requests[1], "fileToUpload");
        EXPECT_EQ(file["filename"], c.name);
        EXPECT_EQ(file["content_type"], c.type);
        EXPECT_EQ(file["md5"], BufferMd5Hex(c.bytes).toStdString());
        // Takes the part from the last dot on, such as .gif from clip.gif; the address keeps the
        // ending.
        EXPECT_TRUE(result.endsWith(QString::fromLatin1(c.name).mid(QString::fromLatin1(c.name).lastIndexOf(u'.'))));
    }
}

TEST(MediaUpload, TheImageNameHoldsTheDateTheDigestOfNameAndSizeAndTheExtension)
{
    const QDateTime created(QDate(2026, 12, 26), QTime(23, 59, 59));
    const qint64 big = 5'000'000'000; // beyond 32 bits
    // Digest, size and relative path are joined without separators and with their case kept, so a
    // change of case gives another name.
    const QByteArray hashed = "ABCdef5000000000shares\\IMG_0001.JPG";
    EXPECT_EQ(MediaUploader::ImageName(QStringLiteral("ABCdef"), big, QStringLiteral("shares\\IMG_0001.JPG"), created),
              QStringLiteral("20261226_")
                  + QString::fromLatin1(QCryptographicHash::hash(hashed, QCryptographicHash::Sha256).toHex())
                  + QStringLiteral(".JPG"));
    // The dot in dir.v2 belongs to the folder, so there is no extension: nine characters for
    // "20261226_" and 64 hex digits of SHA-256 make 73.
    const QString bare = MediaUploader::ImageName(QStringLiteral("a"), 1, QStringLiteral("dir.v2\\noextension"), created);
    EXPECT_EQ(bare.size(), 9 + 64);
    EXPECT_EQ(MediaUploader::ChallengeAnswer(QStringLiteral("c0ffee"), QStringLiteral("x{challenge}y{challenge}")),
              sha1Of("xc0ffeeyc0ffee"));
}

} // namespace
