/*
 * Covers reading a booth's XML summary into fields and adding a printed status to its text. The
 * reading tests send bytes through ParseDocument and then Read, and compare the resulting fields.
 * The status tests call WithPrintedStatus for bytes in memory and AppendPrintStatus for a file on
 * disk, and compare whole contents, so a change anywhere else also fails. One test joins the two
 * sides by parsing a file after it has been marked twice.
 */
#include "printing/PhotoboothSummary.h"
#include "printing/PrintStatus.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <pugixml.hpp>

namespace {

// A fixed local time lets the tests spell out the status as literal text: 2016/05/10 with
// 09:20:30, or 09:21:30 after adding sixty seconds.
const QDateTime kPrintedAt(QDate(2016, 5, 10), QTime(9, 20, 30));

// A file that can't be opened gives empty bytes and no failure here, so a missing fixture shows up
// only in the caller's parse or comparison.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE leaves the function with a plain return. A failed open
// therefore ends only this helper, and the calling test carries on. Opening with WriteOnly drops
// the old content, and the destructor closes the file before the caller reads it back.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// EXPECT_TRUE is used because a function that returns a value can't hold an ASSERT. Read therefore
// runs even after a failed parse, with the offending bytes already in the failure message.
PhotoboothSummary parse(const QByteArray& bytes)
{
    pugi::xml_document document;
    EXPECT_TRUE(PhotoboothSummary::ParseDocument(bytes, document)) << bytes.constData();
    return PhotoboothSummary::Read(document);
}

QByteArray photo(const QByteArray& session)
{
    return "<quillon_systems_photobooth name=\"T\" id=\"I\" app=\"A\"><photo_information>" + session
        + "</photo_information></quillon_systems_photobooth>";
}

} // namespace

// The expected values contain characters such as & and < that XML can't hold literally in plain
// text, so this checks decoding as well as finding the elements.
TEST(PhotoboothSummary, ReadsEveryElementOfARealFile)
{
    const PhotoboothSummary summary = parse(readFile(TestEnvironment::fixture(QStringLiteral("Harborline/printing/summary_photo.xml"))));
    EXPECT_TRUE(summary.IsBoothFile());
    EXPECT_EQ(summary.name.toStdString(), "iPad & Co");
    EXPECT_EQ(summary.id.toStdString(), "A1B2-C3");
    EXPECT_EQ(summary.app.toStdString(), "Booth 5.2");
    EXPECT_EQ(summary.kind, SummaryKind::Photo);
    EXPECT_EQ(summary.prints, 2);
    EXPECT_FALSE(summary.printAsDoubleStrip);
    EXPECT_TRUE(summary.printerId.isEmpty());
    EXPECT_EQ(summary.date, QStringLiteral("2016/05/10"));
    EXPECT_EQ(summary.time, QStringLiteral("09:15:02"));
    // ASSERT stops the test here, because dereferencing an empty optional below would be
    // undefined. The same goes for the size checks before indexing.
    ASSERT_TRUE(summary.output);
    EXPECT_EQ(summary.output->name.toStdString(), "print_0001.jpg") << "the first output only";
    EXPECT_EQ(summary.output->md5.toStdString(), "0123456789ABCDEF0123456789abcdef");
    // A status is present but is not a printed one, so the count and the flag must be kept apart.
    EXPECT_EQ(summary.output->statusCount, 1);
    EXPECT_FALSE(summary.output->printed);

    ASSERT_EQ(summary.surveyData.size(), 3u);
    EXPECT_EQ(summary.surveyData[0].question.toStdString(), "question1");
    EXPECT_EQ(summary.surveyData[0].id.toStdString(), "q1");
    EXPECT_EQ(summary.surveyData[0].answer, QString::fromUtf8("Café é <yes>"));
    EXPECT_EQ(summary.surveyData[1].answer.toStdString(), "a </output> b");
    // Outside CDATA, pugixml by default discards text made only of white space, so the three
    // blanks would be lost if such an answer were parsed with the default options.
    EXPECT_EQ(summary.surveyData[2].answer.toStdString(), "   ") << "an answer of blanks is kept";
    ASSERT_EQ(summary.qrStrings.size(), 1u);
    // The entry is at position 0 but has index 2, so the index is not the position in the list.
    EXPECT_EQ(summary.qrStrings[0].index, 2);
    EXPECT_EQ(summary.qrStrings[0].text.toStdString(), "https://example.com/?a=1&b=2");
}

TEST(PhotoboothSummary, SessionKindAndPrintValues)
{
    struct Case {
        const char* name;
        QByteArray xml;
        SummaryKind kind;
        // An absent prints element gives nullopt, while one whose text has no number gives 0; the
        // two must stay distinct.
        std::optional<int> prints;
        bool doubleStrip;
        const char* printerId;
    };
    // Numbers are read from the front: " 12 copies" gives 12, "many" gives 0, and 99999999999 is
    // held at 2147483647, the largest 32-bit int. The double strip flag ignores blanks around the
    // word but needs lower-case "true". In the case with both kinds, gif_information comes first
    // in the document and photo still wins.
    const Case cases[] = {
        {"photo", photo("<prints>3</prints><printerId>KIOSK-7</printerId>"), SummaryKind::Photo, 3, false, "KIOSK-7"},
        {"prints not a number", photo("<prints>many</prints>"), SummaryKind::Photo, 0, false, ""},
        {"prints leading number", photo("<prints> 12 copies</prints>"), SummaryKind::Photo, 12, false, ""},
        {"prints huge", photo("<prints>99999999999</prints>"), SummaryKind::Photo, 2147483647, false, ""},
        {"first prints counts", photo("<prints>1</prints><prints>5</prints>"), SummaryKind::Photo, 1, false, ""},
        {"strip with blanks", photo("<prints>1</prints><printAsDoubleStrip>\n true \t</printAsDoubleStrip>"),
         SummaryKind::Photo, 1, true, ""},
        {"strip is case-sensitive", photo("<printAsDoubleStrip>True</printAsDoubleStrip>"), SummaryKind::Photo,
         std::nullopt, false, ""},
        {"gif", "<quillon_systems_photobooth><gif_information/></quillon_systems_photobooth>", SummaryKind::Gif,
         std::nullopt, false, ""},
        {"photo wins over gif",
         "<quillon_systems_photobooth><gif_information/><photo_information/></quillon_systems_photobooth>",
         SummaryKind::Photo, std::nullopt, false, ""},
        {"email file", "<quillon_systems_photobooth><email_info/></quillon_systems_photobooth>", SummaryKind::None,
         std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhotoboothSummary summary = parse(c.xml);
        EXPECT_EQ(summary.kind, c.kind);
        EXPECT_EQ(summary.prints, c.prints);
        EXPECT_EQ(summary.printAsDoubleStrip, c.doubleStrip);
        EXPECT_EQ(summary.printerId.toStdString(), c.printerId);
    }

    // Kept out of the table because only a video session sets an expectation for videoHasPhotos.
    const PhotoboothSummary video = parse(
        "<quillon_systems_photobooth><video_information><photos/></video_information></quillon_systems_photobooth>");
    EXPECT_EQ(video.kind, SummaryKind::Video);
    EXPECT_TRUE(video.videoHasPhotos);
}

TEST(PhotoboothSummary, PrintedStatusIsFoundInAnyCase)
{
    // The match is "Printed" with a capital, and it comes second after an error, so neither case
    // nor position may matter. The name must be just "p.jpg", without the text of the nested
    // status elements.
    const PhotoboothSummary summary = parse(photo(
        "<photos><output md5=\"x\">p.jpg<status>error</status><status>Printed</status></output></photos>"));
    ASSERT_TRUE(summary.output);
    EXPECT_EQ(summary.output->statusCount, 2);
    EXPECT_TRUE(summary.output->printed);
    EXPECT_EQ(summary.output->name.toStdString(), "p.jpg");
}

TEST(PrintStatus, AddsTheStatusAndKeepsEveryOtherByte)
{
    const QString fixtures = TestEnvironment::fixture(QStringLiteral("Harborline/printing/"));
    // The fixture is copied into a temporary folder, which deletes itself at the end, so marking
    // never alters the original.
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("summary.xml"));
    const QByteArray original = readFile(fixtures + QStringLiteral("summary_photo.xml"));
    writeFile(path, original);

    ASSERT_TRUE(PrintStatus::AppendPrintStatus(path, kPrintedAt));
    const QByteArray written = readFile(path);
    EXPECT_EQ(written, readFile(fixtures + QStringLiteral("summary_photo.printed.xml")));

    // Python's parser agrees that only the status was added.
    QByteArray output;
    // Needs python3 on the machine. The script gets the original and the marked file, and its
    // output is shown if the exit code isn't 0.
    const int exitCode = TestEnvironment::runProgram(
        QStringLiteral("python3"), {fixtures + QStringLiteral("status_added.py"), fixtures + QStringLiteral("summary_photo.xml"), path},
        &output);
    EXPECT_EQ(exitCode, 0) << output.constData();

    // A second status goes after the first, and the reader sees the file as printed.
    ASSERT_TRUE(PrintStatus::AppendPrintStatus(path, kPrintedAt.addSecs(60)));
    const PhotoboothSummary summary = parse(readFile(path));
    ASSERT_TRUE(summary.output);
    // One status was in the original file and two were appended, which makes 3.
    EXPECT_EQ(summary.output->statusCount, 3);
    EXPECT_TRUE(summary.output->printed);
    EXPECT_TRUE(readFile(path).contains(
        "<status date=\"2016/05/10\" time=\"09:20:30\">printed</status>"
        "<status date=\"2016/05/10\" time=\"09:21:30\">printed</status></output>"));
}

TEST(PrintStatus, FindsTheEndOfOutputWhateverItHolds)
{
    // Checked first because every expected value below is built from this text.
    const QByteArray status = PrintStatus::StatusElement(kPrintedAt);
    ASSERT_EQ(status, "<status date=\"2016/05/10\" time=\"09:20:30\">printed</status>");
    struct Case {
        const char* name;
        QByteArray output;
        QByteArray expected;
    };
    // A self-closing output has to be opened up: its slash goes, the status follows, and a new end
    // tag closes it. A "/>" inside quotes doesn't end a tag, a nested output doesn't end the outer
    // one, and end tags inside a comment, CDATA or a processing instruction don't count. Blanks
    // inside the original tags are kept.
    const Case cases[] = {
        {"plain", "<output md5=\"a\">p.jpg</output>", "<output md5=\"a\">p.jpg" + status + "</output>"},
        {"empty element", "<output md5=\"a\"/>", "<output md5=\"a\">" + status + "</output>"},
        {"empty element with a blank", "<output md5='a/' />", "<output md5='a/' >" + status + "</output>"},
        {"nested and self-closing children", "<output md5=\"a\">p<x><output/><y a=\"/>\"/></x></output>",
         "<output md5=\"a\">p<x><output/><y a=\"/>\"/></x>" + status + "</output>"},
        {"markup hiding an end tag",
         "<output>p<!-- </output> --><![CDATA[</output>]]><?pi </output>?></output>",
         "<output>p<!-- </output> --><![CDATA[</output>]]><?pi </output>?>" + status + "</output>"},
        {"end tag with blanks", "<output>p</output  >", "<output>p" + status + "</output  >"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = "<?xml version=\"1.0\"?>\n<quillon_systems_photobooth><photo_information><photos>";
        // A second output follows the tested one and must come through unmarked, so only the first
        // may receive the status.
        const QByteArray after = "<output>second</output></photos></photo_information></quillon_systems_photobooth>\n";
        const std::optional<QByteArray> result = PrintStatus::WithPrintedStatus(before + c.output + after, kPrintedAt);
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, before + c.expected + after);
    }
}

TEST(PrintStatus, RefusesFilesItCannotMarkAndLeavesThemAlone)
{
    // An array rather than a pointer, so that sizeof gives the length of the text in bytes; the
    // terminating zero is subtracted below.
    static const char16_t kUtf16Text[] =
        u"<quillon_systems_photobooth><photo_information><photos><output>p</output></photos>"
        u"</photo_information></quillon_systems_photobooth>";
    // The mark FF FE announces little-endian UTF-16, which matches the in-memory text on a
    // little-endian machine. The explicit length keeps the mark at exactly two bytes.
    const QByteArray utf16 = QByteArray("\xFF\xFE", 2)
        + QByteArray(reinterpret_cast<const char*>(kUtf16Text), sizeof(kUtf16Text) - sizeof(char16_t));
    // In order: an output that is never closed, a wrong root element, a gif session, no output at
    // all, and a well-formed document in the wrong encoding.
    const QByteArray refused[] = {
        "<quillon_systems_photobooth><photo_information><photos><output>p</photos>",
        "<other><photo_information><photos><output>p</output></photos></photo_information></other>",
        "<quillon_systems_photobooth><gif_information><photos><output>p</output></photos></gif_information>"
        "</quillon_systems_photobooth>",
        "<quillon_systems_photobooth><photo_information><photos/></photo_information></quillon_systems_photobooth>",
        utf16,
    };
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("summary.xml"));
    for (const QByteArray& bytes : refused) {
        EXPECT_FALSE(PrintStatus::WithPrintedStatus(bytes, kPrintedAt)) << bytes.constData();
        writeFile(path, bytes);
        EXPECT_FALSE(PrintStatus::AppendPrintStatus(path, kPrintedAt));
        // A refusal must leave the file byte for byte as it was, not just return false.
        EXPECT_EQ(readFile(path), bytes);
    }
    // The missing file must not be created either, which the folder listing below confirms.
    EXPECT_FALSE(PrintStatus::AppendPrintStatus(folder.filePath(QStringLiteral("missing.xml")), kPrintedAt));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("summary.xml")})
        << "no temporary file is left behind";
}
