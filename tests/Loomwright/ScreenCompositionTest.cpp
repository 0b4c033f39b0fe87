/*
 * Lets ScreenComposer draw small theme images and checks both of its results: the PNG files it
 * writes and the touch actions it adds to the settings. The fixture writes artwork below theme/,
 * the composer reads it there and saves to out/, and a Python process reads the pixels back.
 * Saving may still be under way when a save call returns, so a test calls WaitForSaves or Release
 * before it opens a file.
 */
#include "model/PhotoboothSettings.h"
#include "screens/ScreenComposer.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Rgba = std::array<int, 4>;

// Pixels read back by PIL, an independent PNG/JPEG decoder.
std::vector<Rgba> samplePixels(const QString& path, const std::vector<std::pair<int, int>>& points)
{
    // With -c, sys.argv[1] is the image path and the rest is a flat list of coordinates, x before
    // y. The script prints one line of four numbers per point, in the order asked.
    QStringList arguments{u"-c"_s,
                          u"import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGBA')\n"
                          "p = sys.argv[2:]\nfor i in range(0, len(p), 2):\n"
                          "    print(*im.getpixel((int(p[i]), int(p[i + 1]))))\n"_s,
                          path};
    for (const auto& [x, y] : points)
        arguments << QString::number(x) << QString::number(y);
    QByteArray output;
    EXPECT_EQ(TestEnvironment::runProgram(u"python3"_s, arguments, &output), 0) << output.toStdString();
    std::vector<Rgba> pixels;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        // Skips the empty piece after the last newline and any other line without four fields.
        // Lost points show up in the size check below, which does not stop the test, so callers
        // assert the size before they index.
        if (parts.size() == 4)
            pixels.push_back({parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()});
    }
    EXPECT_EQ(pixels.size(), points.size()) << output.toStdString();
    return pixels;
}

class ScreenCompositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(u"theme"_s);
        QDir(m_dir.path()).mkpath(u"out"_s);
    }

    QString path(const QString& relative) const { return QDir(m_dir.path()).filePath(relative); }

    // The file name may carry a placement in braces, and a subfolder in it is created first. qRgb
    // gives alpha 255, so the image is opaque and stands out from the transparent canvas.
    void themePng(const QString& relative, QRgb colour, int width, int height) const
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(colour);
        QDir().mkpath(QFileInfo(path(u"theme/"_s + relative)).path());
        ASSERT_TRUE(image.save(path(u"theme/"_s + relative), "PNG"));
    }

    ScreenComposer composer(int width = 200, int height = 300)
    {
        return ScreenComposer(width, height, path(u"theme"_s), u"iPad"_s, path(u"out"_s), m_settings);
    }

    QTemporaryDir m_dir;
    CPhotoboothSettings m_settings;
};

TEST_F(ScreenCompositionTest, PlacedButtonIsDrawnInItsRectangleAndBecomesTouchActions)
{
    // The indices below count from zero, whatever actions a new settings object starts with.
    m_settings.touch_screen_settings.clear();
    themePng(u"iPad/portrait/start_{W50%B10%}.png"_s, qRgb(200, 30, 40), 40, 20);
    ScreenComposer screens = composer();
    screens.ClearOverlay();
    ASSERT_TRUE(screens.PlaceButton(u"start"_s, {u"first"_s, u"second"_s}));
    EXPECT_FALSE(screens.PlaceButton(u"missing"_s, {u"never"_s}));
    screens.SaveScreen(u"screen.png"_s);
    screens.WaitForSaves();

    // 40 x 20 scaled to half of 200 wide: (50, 245) to (150, 295), the last column and row 149 and 294.
    const CGRect expected{25.0, 100.0 * 245 / 300, 49.5, 100.0 * 49 / 300};
    // Both action names get the same rectangle, in the order given, and the missing image adds
    // none. Width is last column minus first: (149 - 50) of 200 is 49.5 percent, not 50.
    ASSERT_EQ(m_settings.touch_screen_settings.size(), 2);
    EXPECT_EQ(m_settings.touch_screen_settings[0], (CTouchscreenAction{expected, u"first"_s}));
    EXPECT_EQ(m_settings.touch_screen_settings[1], (CTouchscreenAction{expected, u"second"_s}));

    // The first three points are two opposite corners and the middle of the button. Four of the
    // others lie one pixel beyond an edge or in a canvas corner, so a shift or a size off by one
    // shows up.
    const auto pixels = samplePixels(path(u"out/screen.png"_s), {{50, 245}, {149, 294}, {100, 270}, {49, 270},
                                                                  {100, 244}, {150, 270}, {0, 0}, {199, 299}});
    ASSERT_EQ(pixels.size(), 8u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pixels[i], (Rgba{200, 30, 40, 255})) << i;
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(pixels[i][3], 0) << i;
}

// Uses sides that do not divide evenly: 1151 - 384 = 767 of 1536 is 49.934895 percent. Going
// through float or whole percents would miss the tolerance of EXPECT_DOUBLE_EQ, which is four
// units in the last place.
TEST_F(ScreenCompositionTest, PercentRectangleKeepsDoublePrecision)
{
    const ScreenComposer screens = composer(1536, 2048);
    const CGRect rect = screens.PercentRect(AssetRect{384, 1651, 1151, 2034});
    EXPECT_DOUBLE_EQ(rect.x, 25.0);
    EXPECT_DOUBLE_EQ(rect.w, 100.0 * 767 / 1536);
    EXPECT_NEAR(rect.w, 49.934895, 1e-6);
    EXPECT_DOUBLE_EQ(rect.y, 100.0 * 1651 / 2048);
    EXPECT_DOUBLE_EQ(rect.h, 100.0 * 383 / 2048);
}

TEST_F(ScreenCompositionTest, ScreenSavedUnderTwoNamesIsOneEncodingAndCanvasesStaySeparate)
{
    themePng(u"mark.png"_s, qRgb(0, 0, 255), 10, 10);
    ScreenComposer screens = composer(60, 40);
    screens.ClearOverlay();
    ASSERT_TRUE(screens.DrawImage(u"mark"_s, ScreenComposer::Canvas::SecondOverlay));
    screens.SaveScreen(QStringList{u"a.png"_s, u"b.png"_s});
    screens.SaveCanvas(ScreenComposer::Canvas::SecondOverlay, {u"second.png"_s});
    // Drawing on after a save never reaches the saved image.
    ASSERT_TRUE(screens.DrawImage(u"mark"_s, ScreenComposer::Canvas::Overlay));
    // Nothing else waits for the saves in this test, so Release has to finish them before the
    // files are opened.
    screens.Release();

    QFile a(path(u"out/a.png"_s));
    QFile b(path(u"out/b.png"_s));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    const auto empty = samplePixels(path(u"out/a.png"_s), {{30, 20}});
    const auto marked = samplePixels(path(u"out/second.png"_s), {{30, 20}, {0, 0}});
    ASSERT_EQ(empty.size(), 1u);
    ASSERT_EQ(marked.size(), 2u);
    // Transparent for two reasons: the first mark went to the other canvas, and the second was
    // drawn after the save.
    EXPECT_EQ(empty[0][3], 0);
    // The mark has no placement in its name and must cover the middle of the 60 x 40 canvas, while
    // the corner stays clear.
    EXPECT_EQ(marked[0], (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(marked[1][3], 0);
}

} // namespace
