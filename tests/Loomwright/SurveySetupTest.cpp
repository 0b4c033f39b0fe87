/*
 * Checks the decisions made before a survey screen is generated: whether an id is acceptable and
 * how it is tidied, which survey number comes next, how large the screen is and which folder it
 * goes into. Each test runs through a table of cases, and those that need files build them in a
 * temporary folder, so one case cannot affect the next. The file helpers write plain bytes, real
 * images and PNGs that stop before their pixel data, which lets the size lookup be tested with
 * readable, unreadable and half-readable pictures.
 */
#include "survey/SurveyIds.h"
#include "survey/SurveyScreenSetup.h"

#include "model/PhotoboothSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <optional>
#include <vector>

// Inline because another test source defines the same function, and both may be linked into one
// program.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The ASSERT leaves only this helper, not the calling test, which goes on with the file missing.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

void writeImage(const QString& path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// A PNG cut where its pixel data begins: it gives its size but no pixels.
void writePngHeaderOnly(const QString& path, QSize size)
{
    const QString whole = path + text(".whole.png");
    writeImage(whole, size);
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The whole picture has to go: its name also begins with "ready" and ends in ".png", so the
    // size lookup could pick it instead of the cut file.
    file.remove();
    // A PNG states its width and height in its first chunk, well before IDAT. Keeping everything
    // up to and including these four letters preserves the size and drops the pixels.
    const qsizetype data = bytes.indexOf("IDAT");
    ASSERT_GT(data, 0);
    writeFile(path, bytes.left(data + 4));
    ASSERT_TRUE(QImage(path).isNull()) << "the cut file still decodes";
}

} // namespace

TEST(SurveySetupTest, IdsAreLettersDigitsAndUnderscores)
{
    struct Case
    {
        const char* id;
        bool valid;
        const char* normal;
    };
    // Tidying trims white space, then shrinks runs of underscores to one, then removes one at
    // either end. A valid id can thus become empty, as "___" does. U+1D400 is a letter stored as
    // two UTF-16 units, neither of which is a letter alone, so the check must go by whole
    // characters.
    const Case cases[] = {
        {"chkbox1", true, "chkbox1"},
        {"_my__box_", true, "my_box"},
        {"a b", false, "a b"},
        {"", false, ""},
        {"caf\u00e9_\u00fcber", true, "caf\u00e9_\u00fcber"}, // letters as Unicode counts them
        {"a-b", false, "a-b"},
        {"___", true, ""},
        {" _x_ ", false, "x"},   // white space goes before the underscores
        {"_ x", false, " x"},    // but only once, at the ends of the whole text
        {"a____b", true, "a_b"}, // every run of underscores becomes one
        {"\U0001D400", true, "\U0001D400"},
        {"\U0001F600", false, "\U0001F600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidSurveyId(text(c.id)), c.valid) << c.id;
        EXPECT_EQ(NormalizeSurveyId(text(c.id)), text(c.normal)) << c.id;
    }
}

TEST(SurveySetupTest, TheNextSurveyNumberFollowsTheKeyboardFilesInAnyCase)
{
    struct Case
    {
        std::vector<const char*> files;
        int next;
    };
    // The result is one more than the highest number found, so the gap at 2 between 1 and 3 is not
    // filled. Only 1 to 99 without a leading zero count: 05, 100 and 0 are ignored.
    const std::vector<Case> cases = {
        {{}, 1},
        {{"survey1_keyboard.xml", "Survey3_Keyboard.XML"}, 4},
        {{"survey05_keyboard.xml"}, 1},
        {{"survey100_keyboard.xml"}, 1},
        {{"survey0_keyboard.xml", "survey2_keyboard.xml.bak", "survey4_keyboard_lowercase.png"}, 1},
        {{"survey9_keyboard.xml", "survey2_keyboard.xml"}, 10},
        {{"survey99_keyboard.xml"}, 100},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const char* name : c.files)
            writeFile(dir.filePath(text(name)), "<x/>");
        EXPECT_EQ(NextSurveyNumber(dir.path()), c.next) << (c.files.empty() ? "none" : c.files.front());
    }
    EXPECT_EQ(NextSurveyNumber(text("/nonexistent/screens")), 1);
    EXPECT_EQ(NextSurveyNumber(QString()), 1);
}

TEST(SurveySetupTest, OnlySurveyNumbersTheBoothAppKnowsAreAccepted)
{
    // The next number can be as high as 100, so it has to pass this separate check before use.
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(IsKnownSurveyNumber(n)) << n;
    EXPECT_FALSE(IsKnownSurveyNumber(0));
    EXPECT_FALSE(IsKnownSurveyNumber(11));
    EXPECT_FALSE(IsKnownSurveyNumber(100));
    EXPECT_EQ(UnknownSurveyNumberMessage(11),
              text("Survey screen 11 cannot be added: the tablet knows survey screens 1 to 10 only. Remove a survey "
                   "keyboard file (surveyN_keyboard.xml) from the screen folder to use its number again."));
    EXPECT_EQ(SurveyBaseName(3), text("survey3"));
    EXPECT_EQ(SurveyScreenName(10), text("survey10_keyboard"));
}

TEST(SurveySetupTest, TheScreenSizeComesFromTheFirstReadyScreenElseTheSettings)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, QSize>> images; // an empty size: bytes that are no image
        std::vector<const char*> headerOnly;               // PNGs of 1668 x 2388 cut after their header
        int aspect;
        bool landscape;
        QSize expected;
    };
    // A picture counts if its name starts with "ready" or "_ready" in any case and it is a JPG or
    // PNG. Where none qualifies, aspect and orientation decide: 3 in landscape gives 2436 x 1125.
    const std::vector<Case> cases = {
        {"ready.jpg", {{"ready.jpg", {1668, 2388}}}, {}, 1, true, {1668, 2388}},
        {"upper case", {{"READY_Normal.PNG", {300, 200}}}, {}, 1, true, {300, 200}},
        {"neither gif_ready nor bmp", {{"gif_ready.png", {300, 200}}, {"ready.bmp", {300, 200}}}, {}, 2, false,
         {1080, 1920}},
        {"unreadable skipped", {{"ready.png", {}}, {"ready_b.jpg", {640, 480}}}, {}, 1, true, {640, 480}},
        {"header alone", {}, {"ready_normal.png"}, 0, true, {1668, 2388}},
        {"_ready.", {{"_ready.png", {400, 300}}}, {}, 1, true, {400, 300}},
        {"hidden title", {{".ready.png", {400, 300}}}, {}, 3, true, {2436, 1125}},
        {"name order", {{"ready_z.png", {800, 600}}, {"Ready_a.png", {400, 300}}}, {}, 1, true, {400, 300}},
        {"nothing", {}, {}, 4, false, {1640, 2360}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        for (const auto& [name, size] : c.images) {
            if (size.isEmpty())
                writeFile(dir.filePath(text(name)), "not an image");
            else
                writeImage(dir.filePath(text(name)), size);
        }
        for (const char* name : c.headerOnly)
            writePngHeaderOnly(dir.filePath(text(name)), {1668, 2388});
        CPhotoboothSettings settings;
        settings.screenAspectRatio = c.aspect;
        settings.isLandscape = c.landscape;
        EXPECT_EQ(SurveyScreenSize(settings, dir.path()), c.expected) << c.what;
    }
}

TEST(SurveySetupTest, TheScreenFolderStaysBelowTheSettingsFolder)
{
    QTemporaryDir dir;
    const QString profile = dir.filePath(text("Party/portrait"));
    ASSERT_TRUE(QDir().mkpath(profile + text("/screens/inner")));
    // This folder really exists, so "../../x" is turned down for lying outside the profile, not
    // for being missing.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(text("x"))));
    struct Case
    {
        const char* setting;
        QString expected;
    };
    // Either slash separates folders and a trailing one is dropped. A path that leaves the
    // profile, or an absolute one, falls back to the profile itself.
    const Case cases[] = {
        {".", profile},
        {"screens", profile + text("/screens")},
        {"screens\\inner\\", profile + text("/screens/inner")},
        {"..\\..\\x", profile},
        {"../../x", profile},
        {"/etc", profile},
    };
    for (const Case& c : cases) {
        CPhotoboothSettings settings;
        settings.settingsPath = profile + text("/settings.xml");
        settings.screenFolder = text(c.setting);
        EXPECT_EQ(SurveyScreenFolder(settings), c.expected) << c.setting;
    }
    EXPECT_EQ(SurveyScreenFolder(CPhotoboothSettings()), QString());
}
