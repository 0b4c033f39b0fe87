/*
 * Draws print layouts and checks single pixels of the result against known colours. The fixture's
 * render builds a new PrintLayoutEditor for the given settings, lets the test change it, and
 * returns the drawing at one pixel per page unit, so positions in the settings are also pixel
 * positions. The editor finds pictures saved in the temporary folder beside the settings path: the
 * background and overlay by fixed names, logos by the name in the photo. Many samples sit a few
 * pixels inside or outside an expected edge. The last test covers effectsNote, which needs no
 * drawing.
 */
#include "printlayout/CaptionMetrics.h"
#include "printlayout/EffectsNote.h"
#include "printlayout/PrintLayoutEditor.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>

namespace {

// The photo number counts from 0, and x and y are the centre of the slot.
CPhoto slot(int number, double x, double y, double w, double h)
{
    CPhoto photo;
    photo.photoNumber = number;
    photo.rect = {x, y, w, h};
    return photo;
}

QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

::testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance = 0)
{
    // Red, green and blue are compared one by one; alpha is left out. The default tolerance of 0
    // asks for an exact match, which colours that went through a JPEG cannot promise.
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not " << expected.name().toStdString();
}

// The colour type byte of a PNG's header: 3 for a palette image.
int pngColourType(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // A PNG begins with 8 signature bytes, then 4 for the chunk length and 4 for its type. Width
    // and height take 8 more, so the bit depth sits at offset 24 and the colour type at 25. A file
    // shorter than 26 bytes gives -1.
    const QByteArray head = file.read(26);
    return head.size() == 26 ? int(quint8(head[25])) : -1;
}

// fill is an index into colours, not a colour: in this format a pixel is one byte that points into
// the table.
QImage palettePicture(QSize size, const QList<QRgb>& colours, int fill)
{
    QImage image(size, QImage::Format_Indexed8);
    image.setColorTable(colours);
    image.fill(fill);
    return image;
}

// The test framework makes a new fixture for each test, so pictures saved by one test are gone in
// the next.
class PrintLayoutRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings file itself is not written here; the path matters because its folder is
        // where the tests put their pictures.
        m_settings.settingsPath = m_dir.filePath(QStringLiteral("settings.xml"));
        m_settings.printSize = {1800, 1200};
        m_settings.printBackgroundColor = {1, 1, 1, 1};
    }

    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    // The settings are const, so what the callback changes stays in this temporary editor and does
    // not reach m_settings. The callback runs once the page is laid out and before the final
    // drawing.
    QImage render(const CPhotoboothSettings& settings, const std::function<void(PrintLayoutEditor&)>& change = {})
    {
        PrintLayoutEditor editor(settings);
        editor.setPageRect({0, 0, 1800, 1200});
        if (change)
            change(editor);
        return editor.render();
    }

    QTemporaryDir m_dir;
    CPhotoboothSettings m_settings;
};

} // namespace

// The eight colours repeat, so photo 9, with number 8, is green like photo 1. Once a photo is
// selected, the others are drawn at half brightness: 100, 200, 100 becomes 50, 100, 50.
TEST_F(PrintLayoutRenderTest, SlotsTakeTheirPhotoNumbersColourAndDimWhenOthersAreSelected)
{
    // Photo 1 green, 2 red, 3 yellow, 4 blue, 5 cyan, 6 magenta, 7 light grey, 8 dark grey, then again.
    const QColor bright[] = {{100, 200, 100}, {200, 100, 100}, {200, 200, 100}, {100, 100, 200}, {100, 200, 200},
                             {200, 100, 200}, {200, 200, 200}, {100, 100, 100}, {100, 200, 100}};
    // Slots are 160 wide and 180 apart, so they do not touch, and the ninth ends at 1670, still on
    // the page. A sample 70 left of the centre and 50 above it lies 10 pixels inside the slot's
    // top left corner.
    for (int i = 0; i < 9; ++i)
        m_settings.print_layout.append(slot(i, 150 + i * 180, 300, 160, 120));
    const QImage plain = render(m_settings);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(near(pixel(plain, 150 + i * 180 - 70, 250), bright[i])) << "photo " << i + 1;

    const QImage selected = render(m_settings, [](PrintLayoutEditor& editor) {
        editor.live().selectedPhotos.Insert(1);
    });
    EXPECT_TRUE(near(pixel(selected, 150 + 180 - 70, 250), bright[1]));
    EXPECT_TRUE(near(pixel(selected, 150 - 70, 250), QColor(50, 100, 50)));
    EXPECT_TRUE(near(pixel(selected, 150 + 3 * 180 - 70, 250), QColor(50, 50, 100)));
}

TEST_F(PrintLayoutRenderTest, APageWithoutPicturesShowsItsColour)
{
    // Of 255, these fractions are 51, 102 and 153.
    m_settings.printBackgroundColor = {0.2, 0.4, 0.6, 1};
    const QImage page = render(m_settings);
    EXPECT_EQ(page.size(), QSize(1800, 1200));
    for (const QPoint at : {QPoint(0, 0), QPoint(900, 600), QPoint(1799, 1199)})
        EXPECT_TRUE(near(pixel(page, at.x(), at.y()), QColor(51, 102, 153)));
    // A new colour, and its undo, show at the next drawing.
    const QImage changed = render(m_settings, [](PrintLayoutEditor& editor) {
        // Drawn once before the change, so that the editor already has a page in the old colour
        // that it must not show again. After the undo, the fixture's final render has to bring the
        // first colour back.
        editor.render();
        editor.setPageColour(QColor(250, 10, 10));
        EXPECT_TRUE(near(editor.render().pixelColor(900, 600), QColor(250, 10, 10)));
        editor.undo();
    });
    EXPECT_TRUE(near(pixel(changed, 900, 600), QColor(51, 102, 153)));
}

// The scale is the smaller of the two side ratios, with 1 as its ceiling: for 4000 x 3000 it is
// the smaller of 0.45 and 0.4. The page colour shows in the margins that are left.
TEST_F(PrintLayoutRenderTest, BackgroundsShrinkToFitAndCentreButNeverGrow)
{
    QImage large(4000, 3000, QImage::Format_RGB32);
    large.fill(QColor(30, 120, 200));
    ASSERT_TRUE(large.save(path("background.jpg"), "JPEG", 95));
    const QImage fitted = render(m_settings);
    // 4000 x 3000 fits as 1600 x 1200, from x 100 to 1700.
    EXPECT_TRUE(near(pixel(fitted, 98, 600), Qt::white));
    EXPECT_TRUE(near(pixel(fitted, 102, 600), QColor(30, 120, 200), 3));
    EXPECT_TRUE(near(pixel(fitted, 1697, 5), QColor(30, 120, 200), 3));
    EXPECT_TRUE(near(pixel(fitted, 1701, 600), Qt::white));

    // This picture could grow four times before it filled the height, but it keeps its size and
    // sits at x 700 to 1100 and y 450 to 750. It replaces the first file under the same name, so
    // the new editor has to draw the new content.
    QImage small(400, 300, QImage::Format_RGB32);
    small.fill(QColor(200, 40, 40));
    ASSERT_TRUE(small.save(path("background.jpg"), "JPEG", 95));
    const QImage centred = render(m_settings);
    EXPECT_TRUE(near(pixel(centred, 702, 452), QColor(200, 40, 40), 3));
    EXPECT_TRUE(near(pixel(centred, 1097, 747), QColor(200, 40, 40), 3));
    EXPECT_TRUE(near(pixel(centred, 697, 452), Qt::white));
    EXPECT_TRUE(near(pixel(centred, 702, 753), Qt::white));
}

TEST_F(PrintLayoutRenderTest, TheOverlayCoversPhotosButNotQrPlaceholders)
{
    // A palette overlay: transparent but for a red band along the top.
    QImage overlay = palettePicture({1800, 1200}, {qRgba(0, 0, 0, 0), qRgba(255, 0, 0, 255)}, 0);
    // Index 1 is the opaque red, written as one byte per pixel across the row.
    for (int y = 0; y < 200; ++y)
        std::fill_n(overlay.scanLine(y), 1800, uchar(1));
    ASSERT_TRUE(overlay.save(path("overlay.png")));
    // Confirms that the saved file still uses a palette; otherwise the test would cover an
    // ordinary colour PNG.
    ASSERT_EQ(pngColourType(path("overlay.png")), 3);
    // The slot spans y 125 to 275, so the band's lower edge at 200 cuts through it. The QR square
    // below spans y 50 to 150, wholly inside the band.
    m_settings.print_layout = {slot(0, 300, 200, 200, 150)};
    CQRCode code;
    code.rect = {900, 100, 100, 100};
    m_settings.print_QR_codes = {code};

    const QImage page = render(m_settings);
    EXPECT_TRUE(near(pixel(page, 250, 150), Qt::red));           // the photo under the band
    EXPECT_TRUE(near(pixel(page, 250, 260), QColor(100, 200, 100))); // the photo below it
    EXPECT_TRUE(near(pixel(page, 860, 90), QColor(200, 200, 200)));  // the placeholder over it
    EXPECT_TRUE(near(pixel(page, 500, 600), Qt::white));
}

// A zero width, a zero height and a negative width all count as nothing to draw. One such slot and
// the empty QR code are selected too, so no selection mark may show either.
TEST_F(PrintLayoutRenderTest, ItemsWithoutWidthOrHeightAreInvisible)
{
    m_settings.print_layout = {slot(0, 500, 500, 0, 300), slot(1, 900, 500, 300, 0), slot(2, 1300, 500, -50, 300)};
    CQRCode code;
    code.rect = {500, 1000, 0, 0};
    m_settings.print_QR_codes = {code};
    const QImage page = render(m_settings, [](PrintLayoutEditor& editor) {
        editor.live().selectedPhotos.Insert(0);
        editor.live().selectedQRCodes.Insert(0);
    });
    // The point (500, 400) is off the first slot's centre but on the vertical line that a slot
    // without width could leave behind.
    for (const QPoint at : {QPoint(500, 500), QPoint(500, 400), QPoint(900, 500), QPoint(1300, 450), QPoint(500, 1000)})
        EXPECT_TRUE(near(pixel(page, at.x(), at.y()), Qt::white)) << at.x() << "," << at.y();
}

TEST_F(PrintLayoutRenderTest, PaletteLogosAndCropsAreDrawn)
{
    ASSERT_TRUE(palettePicture({100, 80}, {qRgb(10, 200, 30)}, 0).save(path("logo_palette.png")));
    ASSERT_EQ(pngColourType(path("logo_palette.png")), 3);
    // Covers x 1450 to 1550 and y 260 to 340; the samples lie near both upper corners.
    CPhoto logo = slot(0, 1500, 300, 100, 80);
    logo.overlayFile = QStringLiteral("logo_palette.png");
    // The right half of a slot only: a crop from 50% across, 50% wide.
    CPhoto cropped = slot(1, 300, 800, 200, 150);
    cropped.crop = true;
    // Crop values are percentages of the slot. This slot spans x 200 to 400, so the kept part is
    // 300 to 400: x 360 shows the slot's red and x 240 the white page.
    cropped.cropRect = {50, 0, 50, 100};
    m_settings.print_layout = {logo, cropped};

    const QImage page = render(m_settings);
    EXPECT_TRUE(near(pixel(page, 1460, 270), QColor(10, 200, 30)));
    EXPECT_TRUE(near(pixel(page, 1540, 270), QColor(10, 200, 30)));
    EXPECT_TRUE(near(pixel(page, 360, 760), QColor(200, 100, 100)));
    EXPECT_TRUE(near(pixel(page, 240, 760), Qt::white));
}

// A logo name can be an absolute path, climb out with "..", or be a link inside the folder that
// points elsewhere. In these cases the photo falls back to its numbered slot. The logo is green
// and slot number 3 is blue, so one pixel tells which was drawn.
TEST_F(PrintLayoutRenderTest, ItemNamesThatLeaveTheFolderAreNeverRead)
{
    QTemporaryDir outside;
    ASSERT_TRUE(palettePicture({100, 80}, {qRgb(10, 200, 30)}, 0).save(outside.filePath(QStringLiteral("logo.png"))));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("logo.png")), path("logo_link.png")));
    const QString names[] = {outside.filePath(QStringLiteral("logo.png")), QStringLiteral("../logo.png"),
                             QStringLiteral("logo_link.png")};
    for (const QString& name : names) {
        CPhoto logo = slot(3, 1500, 300, 100, 80);
        logo.overlayFile = name;
        m_settings.print_layout = {logo};
        const QImage page = render(m_settings);
        // Drawn as a blue slot, its file never loaded.
        EXPECT_TRUE(near(pixel(page, 1460, 270), QColor(100, 100, 200))) << name.toStdString();
    }
    // The screen folder follows the same rule: a value that climbs out leaves the editor with an
    // empty images folder.
    m_settings.screenFolder = QStringLiteral("../elsewhere");
    PrintLayoutEditor editor(m_settings);
    EXPECT_TRUE(editor.imagesFolder().isEmpty());
}

// A caption's size is a measured result: drawing replaces the 0 given here in the editor's own
// settings, and captionBounds holds the matching box.
TEST_F(PrintLayoutRenderTest, CaptionSizesFollowTheirFontAfterDrawing)
{
    // Metric-compatible fonts make measurements the same everywhere.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Arial"))).family(), QStringLiteral("Liberation Sans"));
    CCaption caption;
    caption.text = QStringLiteral("Happy birthday");
    caption.size = 0;
    m_settings.print_captions = {caption};
    PrintLayoutEditor editor(m_settings);
    editor.render();
    const int size18 = editor.settings().print_captions[0].size;
    const double width18 = editor.captionBounds().value(0).w;
    EXPECT_GT(size18, 20);
    EXPECT_LT(size18, 32);

    // The copy carries the old measured size along with the new point size, so the next drawing
    // has to measure again. Both results should be about twice the first ones, with a little room
    // for rounding.
    CCaption larger = editor.settings().print_captions[0];
    larger.pointSize = 36;
    editor.applyCaption(0, larger);
    editor.render();
    EXPECT_NEAR(editor.settings().print_captions[0].size, 2 * size18, 2);
    EXPECT_NEAR(editor.captionBounds().value(0).w, 2 * width18, 4);
}

// An editor that has drawn, is changed and draws again must give the same pixels as a new editor
// that starts from the changed settings. This breaks when a kept drawing is reused although
// something it depends on has changed.
TEST_F(PrintLayoutRenderTest, KeptDrawingsOfTurnedItemsAndCaptionsFollowTheirChanges)
{
    QImage logoPicture(120, 60, QImage::Format_ARGB32);
    logoPicture.fill(QColor(200, 30, 30, 180));
    ASSERT_TRUE(logoPicture.save(path("logo_turned.png")));
    CPhoto logo = slot(0, 600, 400, 240, 120);
    logo.overlayFile = QStringLiteral("logo_turned.png");
    logo.angle = 20;
    CCaption caption;
    caption.text = QStringLiteral("Anna & Ben, 12 June");
    caption.x = 900;
    caption.y = 800;
    caption.pointSize = 48;
    caption.angle = 10;
    m_settings.print_layout = {logo};
    m_settings.print_captions = {caption};

    // One value changes per entry. Turning 12 into 21 keeps the length and the characters of the
    // text, and the move by 0.5 is less than a pixel, so both would slip past a comparison that is
    // too coarse.
    const std::function<void(CPhotoboothSettings&)> changes[] = {
        [](CPhotoboothSettings& s) { s.print_captions[0].text = QStringLiteral("Anna & Ben, 21 June"); },
        [](CPhotoboothSettings& s) { s.print_captions[0].pointSize = 30; },
        [](CPhotoboothSettings& s) { s.print_captions[0].red = 1; },
        [](CPhotoboothSettings& s) { s.print_captions[0].angle = 45; },
        [](CPhotoboothSettings& s) { s.print_captions[0].x += 3; },
        [](CPhotoboothSettings& s) { s.print_layout[0].angle = 33; },
        [](CPhotoboothSettings& s) { s.print_layout[0].rect.x += 0.5; },
        [](CPhotoboothSettings& s) { s.print_layout[0].rect.w = 200; },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        PrintLayoutEditor editor(m_settings);
        editor.setPageRect({0, 0, 1800, 1200});
        // copy() takes its own pixels, so later drawing cannot touch them. The pixel checked next
        // lies inside the turned logo: its red at alpha 180 over white has a green of about 96,
        // where the slot colour would have 200.
        const QImage before = editor.render().copy();
        // The logo's picture, not a slot's colour.
        EXPECT_LT(pixel(before, 538, 335).green(), 150);
        // Written straight into the live settings, without an editor method that could announce
        // the change, so render has to notice it by itself.
        changes[i](editor.live().settings);
        const QImage after = editor.render().copy();
        CPhotoboothSettings changed = m_settings;
        changes[i](changed);
        // Guards the comparison below: a change without visible effect would match even if a stale
        // drawing was used.
        EXPECT_NE(after, before) << i;
        EXPECT_EQ(after, render(changed)) << i;
    }
}

// A default photo gives an empty note. "original" and "cropped" share the first line, joined by a
// comma when both apply; other effects get a line each, without a line break at the end. Vibrance
// is listed at 0, so 0 is not its neutral value.
TEST(PrintLayoutEffectsNoteTest, OneLinePerEffectAwayFromItsNeutralValue)
{
    EXPECT_EQ(effectsNote(CPhoto()), QString());
    CPhoto photo;
    photo.original = true;
    photo.crop = true;
    photo.alpha = 0.5;
    photo.blendMode = QStringLiteral("multiply");
    photo.blur = true;
    photo.motionBlur = true;
    photo.motionBlurAngle = 45;
    photo.saturation = 1.25;
    photo.vibrance = 0;
    photo.contrast = 2;
    photo.colorize = true;
    photo.color = {1, 0.5, 0, 1};
    photo.filter = 3;
    photo.mirror = true;
    // The colour's 0.5 is 127.5 of 255 and is written as 128.
    EXPECT_EQ(effectsNote(photo), QStringLiteral("original, cropped\nopacity=0.5\nblend: multiply\nblur=10\n"
                                                 "motion blur r=20, a=45\nsaturation=1.25\nvibrance=0\ncontrast=2\n"
                                                 "colorize (255,128,0)\nfilter3\nmirror"));
    CPhoto cropped;
    cropped.crop = true;
    EXPECT_EQ(effectsNote(cropped), QStringLiteral("cropped"));
    cropped.crop = false;
    cropped.original = true;
    EXPECT_EQ(effectsNote(cropped), QStringLiteral("original"));
}
