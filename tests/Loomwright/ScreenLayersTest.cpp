/*
 * Opens screens in CScreenView the way the touchscreen settings show them, a background layer
 * below and an overlay on top, and checks layers, caption and change detection. Open picks the
 * background, looks both files up without regard to case and notes their state, which FilesChanged
 * later compares with the folder. A new Open is therefore needed before the next change can be
 * told from the last. The directory lookup behind this is also tested by itself.
 */
#include "touchscreen/ScreenView.h"

#include "fs/CaseInsensitiveLookup.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

// ScreenCatalogueTest.cpp has the same inline function. Keep the two identical: inline definitions
// that differ within one program break the one-definition rule.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Decodes UTF-8, which the accented names below need; read as Latin-1, each accented letter would
// become two characters.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

void solid(const QString& path, QSize size, QColor colour)
{
    // An opaque colour gets a format without alpha, and a translucent one needs ARGB32, since
    // RGB32 would drop the 128. The file type follows from the extension in the path.
    QImage image(size, colour.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

class ScreenLayersTest : public ::testing::Test
{
protected:
    QString path(const char* name) const { return m_dir.filePath(text(name)); }
    QString folder() const { return m_dir.path(); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ScreenLayersTest, EntriesAreFoundWithoutRegardToCase)
{
    // READY_2.jpg and Ready_2.jpg are meant to exist side by side, so the test needs a file system
    // that tells case apart.
    for (const char* name : {"Ready.JPG", "keyboard_EMAIL.xml", "READY_2.jpg", "Ready_2.jpg", "caf\xc3\x89.png"}) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // An exact match wins, so Ready_2.jpg finds itself although READY_2.jpg is there too. Without
    // an exact match the expected one of the two is READY_2.jpg. Case is also ignored beyond
    // ASCII, as the accented name shows, and a name without its extension finds nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"Ready.JPG", "Ready.JPG"},         {"ready.jpg", "Ready.JPG"},     {"READY.JPG", "Ready.JPG"},
        {"keyboard_email.xml", "keyboard_EMAIL.xml"}, {"ready_2.jpg", "READY_2.jpg"}, {"Ready_2.jpg", "Ready_2.jpg"},
        {"caf\xc3\xa9.png", "caf\xc3\x89.png"}, {"missing.jpg", nullptr},       {"Ready", nullptr},
    };
    for (const auto& [wanted, found] : cases) {
        const std::optional<QString> entry = FindEntryIgnoringCase(folder(), text(wanted));
        if (found)
            EXPECT_EQ(entry, std::optional<QString>(text(found))) << wanted;
        else
            EXPECT_FALSE(entry) << wanted;
    }
    EXPECT_FALSE(FindEntryIgnoringCase(folder() + text("/nowhere"), text("ready.jpg")));
    // The argument is an entry name and not a path, so one with a separator gives no result.
    EXPECT_FALSE(FindEntryIgnoringCase(folder(), text("../x")));
}

// Goes through the kinds of screen on one view, so every Open must also clear what the one before
// it left behind.
TEST_F(ScreenLayersTest, LayersAndCaptionsOfEachKindOfScreen)
{
    solid(path("ready.jpg"), {40, 30}, Qt::red);
    solid(path("ready_overlay.png"), {40, 30}, QColor(0, 255, 0, 128));
    solid(path("share.png"), {40, 30}, QColor(0, 0, 255, 128));
    solid(path("default_background.jpg"), {40, 30}, Qt::blue);
    solid(path("aibg_overlay.png"), {40, 30}, QColor(0, 0, 255, 128));
    QFile broken(path("broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    CScreenView view;
    view.Open(folder(), text("ready.jpg"), true);
    // A JPEG screen fills the bottom layer itself and has nothing on top.
    EXPECT_FALSE(view.bottomLayer().isNull());
    EXPECT_TRUE(view.topLayer().isNull());
    EXPECT_EQ(view.CaptionLine(), text("ready.jpg: default ready screen displayed in photo mode"));

    view.Open(folder(), text("ready_overlay.png"), true);
    EXPECT_EQ(view.backgroundName(), text("ready.jpg"));
    // JPEG is lossy, so the red is checked against a limit and not for exactly 255.
    EXPECT_GT(qRed(view.bottomLayer().pixel(1, 1)), 240);
    EXPECT_EQ(view.CaptionLine(), text("ready.jpg + ready_overlay.png: default ready screen displayed in photo mode"));

    view.Open(folder(), text("share.png"), true);
    // There is no share.jpg in the folder, so the default background steps in.
    EXPECT_EQ(view.backgroundName(), text("default_background.jpg"));
    EXPECT_EQ(view.CaptionLine(),
              text("default_background.jpg + share.png: sharing screen in photo mode (print layout)"));
    EXPECT_EQ(view.mask(), 0x80u);

    view.Open(folder(), text("aibg_overlay.png"), true);
    // The default background exists at this point but must not be used for an aibg overlay.
    EXPECT_TRUE(view.backgroundName().isEmpty());
    EXPECT_TRUE(view.bottomLayer().isNull());

    view.Open(folder(), text("share.png"), false);
    EXPECT_TRUE(view.bottomLayer().isNull());
    EXPECT_EQ(view.CaptionLine(), text("share.png: sharing screen in photo mode (print layout)"));

    view.Open(folder(), text("broken.png"), true);
    // A picture that cannot be read leaves the top layer empty, while its background is still
    // shown.
    EXPECT_TRUE(view.topLayer().isNull());
    EXPECT_FALSE(view.bottomLayer().isNull());

    QFile::remove(path("default_background.jpg"));
    view.Open(folder(), text("share.png"), true);
    // With share.jpg and the default both missing, the name must be empty too and not keep the
    // file shown earlier.
    EXPECT_TRUE(view.backgroundName().isEmpty());
    EXPECT_TRUE(view.bottomLayer().isNull());
}

// The background name derived from a screen can differ in case from the file on disk:
// Ready_Overlay.PNG asks for Ready.jpg and must find READY.JPG. backgroundName gives the spelling
// found in the folder.
TEST_F(ScreenLayersTest, AThemeMadeOnWindowsFindsItsBackgrounds)
{
    solid(path("READY.JPG"), {40, 30}, Qt::red);
    solid(path("Ready_Overlay.PNG"), {40, 30}, QColor(0, 255, 0, 128));
    solid(path("keyboard_email_lowercase.png"), {40, 30}, QColor(0, 255, 0, 128));
    solid(path("Keyboard_Email_Background.PNG"), {40, 30}, Qt::yellow);
    solid(path("Default_Background.JPG"), {40, 30}, Qt::blue);
    solid(path("share.png"), {40, 30}, QColor(0, 0, 255, 128));

    CScreenView view;
    view.Open(folder(), text("Ready_Overlay.PNG"), true);
    EXPECT_EQ(view.backgroundName(), text("READY.JPG"));
    view.Open(folder(), text("keyboard_email_lowercase.png"), true);
    EXPECT_EQ(view.backgroundName(), text("Keyboard_Email_Background.PNG"));
    EXPECT_TRUE(view.IsKeyboardScreen());
    view.Open(folder(), text("share.png"), true);
    EXPECT_EQ(view.backgroundName(), text("Default_Background.JPG"));
}

// Covers both files of a screen: a replaced overlay and a rewritten background must each be
// reported, and opening again must settle it.
TEST_F(ScreenLayersTest, TheChangeWatchSeesReplacedFiles)
{
    solid(path("ready_overlay.png"), {40, 30}, QColor(0, 255, 0, 128));
    solid(path("ready.jpg"), {40, 30}, Qt::red);
    CScreenView view;
    view.Open(folder(), text("ready_overlay.png"), true);
    EXPECT_FALSE(view.FilesChanged(folder()));

    // Replaced the way editors save: a new file renamed over the old one.
    solid(path("new.png"), {41, 30}, QColor(0, 255, 0, 128));
    // The old file goes first because QFile::rename does not overwrite an existing one. The new
    // image is a pixel wider, so the two files are not the same.
    ASSERT_TRUE(QFile::remove(path("ready_overlay.png")));
    ASSERT_TRUE(QFile::rename(path("new.png"), path("ready_overlay.png")));
    EXPECT_TRUE(view.FilesChanged(folder()));
    view.Open(folder(), text("ready_overlay.png"), true);
    EXPECT_FALSE(view.FilesChanged(folder()));

    solid(path("ready.jpg"), {50, 30}, Qt::red);
    // The overlay is untouched here, so watching the screen file alone would miss this.
    EXPECT_TRUE(view.FilesChanged(folder()));
    view.Open(folder(), text("ready_overlay.png"), true);

    // A screen gone with its background unchanged is not reloaded.
    ASSERT_TRUE(QFile::remove(path("ready_overlay.png")));
    EXPECT_FALSE(view.FilesChanged(folder()));
    ASSERT_TRUE(QFile::remove(path("ready.jpg")));
    // With both files gone there is nothing to load, so a disappearance is not reported as a
    // change.
    EXPECT_FALSE(view.FilesChanged(folder()));
}
