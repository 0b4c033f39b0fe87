/*
 * Checks the helpers that load, turn, resize and centre bitmaps. Loading only reports a picture's
 * EXIF orientation and turning is a second call, so the main test runs both and compares the
 * result with Pillow's for each of the eight values. The others use small drawn pictures to pin
 * down rounding, null pictures, unchanged pictures and palette formats.
 */
#include "image/BitmapOps.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Four solid quadrants, none like another, so every turn and mirror shows.
QImage quadrants(int width, int height)
{
    // With an odd size the right and bottom quadrants take the extra pixel, so the whole picture
    // is covered.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(255, 0, 0));
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(0, 255, 0));
    painter.fillRect(0, height / 2, width / 2, height - height / 2, QColor(0, 0, 255));
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(255, 255, 0));
    return image;
}

int channelDistance(QRgb a, QRgb b)
{
    // Takes the largest difference over the three channels, so an error in one is not averaged
    // away.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

int columnsOfColour(const QImage& image, int row, QRgb colour)
{
    int count = 0;
    // Alpha is masked off, since only the colour matters here; each match adds 1.
    for (int x = 0; x < image.width(); ++x)
        count += (image.pixel(x, row) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

} // namespace

TEST(ScreenBitmapsTest, OrientationMatchesPillowOnTaggedJpegs)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(text("plain.jpg"));
    ASSERT_TRUE(quadrants(64, 48).save(plain, "JPEG", 100));
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const QString tagged = dir.filePath(QStringLiteral("tagged%1.jpg").arg(orientation));
        const QString turned = dir.filePath(QStringLiteral("turned%1.png").arg(orientation));
        // Every orientation starts from a new copy of the untagged file, so no tag builds on an
        // earlier one.
        ASSERT_TRUE(QFile::copy(plain, tagged));
        QByteArray output;
        // The # makes exiftool take the value as a plain number instead of a description.
        ASSERT_EQ(TestEnvironment::runProgram(text("exiftool"),
                                              {text("-q"), QStringLiteral("-Orientation#=%1").arg(orientation),
                                               text("-overwrite_original"), tagged},
                                              &output),
                  0)
            << output.constData();
        ASSERT_EQ(TestEnvironment::runProgram(
                      text("python3"),
                      {text(QUILLON_SOURCE_DIR "/tests/Loomwright/exif_transpose.py"), tagged, turned}, &output),
                  0)
            << output.constData();

        int read = 0;
        QImage ours = LoadBitmapFile(tagged, &read);
        EXPECT_EQ(read, orientation);
        ApplyExifOrientation(ours, read);
        const QImage pillow(turned);
        // Orientations 5 to 8 swap the sides, turning 64 x 48 into 48 x 64. Stopping at a mismatch
        // keeps the loops below inside both pictures.
        ASSERT_EQ(ours.size(), pillow.size());
        int worst = 0;
        for (int y = 0; y < ours.height(); ++y) {
            for (int x = 0; x < ours.width(); ++x)
                worst = std::max(worst, channelDistance(ours.pixel(x, y), pillow.pixel(x, y)));
        }
        // Leaves room for small differences between two JPEG decoders; a wrong turn would miss by
        // up to 255.
        EXPECT_LE(worst, 8);
    }
}

TEST(ScreenBitmapsTest, UntaggedImagesAndOtherValuesStayAsTheyAre)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(text("screen.png"));
    ASSERT_TRUE(quadrants(40, 30).save(png));
    // Starts at 0 so that the 1 checked below must have been written by the loader.
    int orientation = 0;
    const QImage loaded = LoadBitmapFile(png, &orientation);
    EXPECT_EQ(orientation, 1);
    // 1 means upright, and the rest lie outside 1 to 8; all must leave the pixels alone.
    for (int value : {0, 1, 9, -3}) {
        QImage image = loaded;
        ApplyExifOrientation(image, value);
        EXPECT_EQ(image, loaded) << value;
    }
    EXPECT_TRUE(LoadBitmapFile(dir.filePath(text("missing.png"))).isNull());
}

TEST(ScreenBitmapsTest, ResizeStretchesAndKeepsAPictureOfTheRightSize)
{
    QImage held = quadrants(40, 30);
    // constBits() does not detach the image, so an equal address later proves that nothing was
    // copied.
    const uchar* pixels = held.constBits();
    ResizeBitmap(held, 40, 30);
    EXPECT_EQ(held.constBits(), pixels); // the very same picture

    // The shape is not kept: red now fills the 50 x 5 pixels at the top left and yellow those at
    // the bottom right, with both points well inside.
    ResizeBitmap(held, 100, 10);
    ASSERT_EQ(held.size(), QSize(100, 10));
    EXPECT_EQ(held.pixel(10, 2) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(held.pixel(90, 8) & 0xFFFFFF, 0xFFFF00u);

    QImage empty;
    ResizeBitmap(empty, 10, 10);
    EXPECT_TRUE(empty.isNull());
}

TEST(ScreenBitmapsTest, CenteringCutsAndLeavesColumnsLikeIntegerHalves)
{
    // The offset is (100 - 103) / 2 = -1, as integer division rounds toward zero.
    QImage wide(103, 10, QImage::Format_RGB32);
    wide.fill(Qt::white);
    CenterBitmapOnCanvas(wide, 100, 10);
    ASSERT_EQ(wide.size(), QSize(100, 10));
    EXPECT_EQ(columnsOfColour(wide, 5, 0xFFFFFF), 100); // one column cut on the left, two on the right

    // The offset is (100 - 97) / 2 = 1, so the picture fills columns 1 to 97, with one black
    // column to its left and two to its right.
    QImage narrow(97, 10, QImage::Format_RGB32);
    narrow.fill(Qt::white);
    CenterBitmapOnCanvas(narrow, 100, 10);
    EXPECT_EQ(narrow.pixel(0, 5) & 0xFFFFFF, 0u);
    EXPECT_EQ(narrow.pixel(1, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(narrow.pixel(97, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(narrow.pixel(98, 5) & 0xFFFFFF, 0u);
    EXPECT_EQ(narrow.pixel(99, 5) & 0xFFFFFF, 0u);
}

TEST(ScreenBitmapsTest, PalettePicturesAreDrawnNotBlank)
{
    QTemporaryDir dir;
    // QPainter cannot paint on an indexed image, so a helper that kept this format would produce a
    // blank result. Entry 1 is 0xC81E3C and entry 0 is black, which tells the two apart.
    QImage palette(20, 20, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(0, 0, 0), qRgb(200, 30, 60)});
    palette.fill(1);
    const QString path = dir.filePath(text("palette.png"));
    ASSERT_TRUE(palette.save(path));

    QImage loaded = LoadBitmapFile(path);
    ASSERT_FALSE(loaded.isNull());
    QImage resized = loaded;
    ResizeBitmap(resized, 40, 40);
    EXPECT_EQ(resized.pixel(20, 20) & 0xFFFFFF, 0xC81E3Cu);

    // Even when handed over in palette form.
    QImage held = palette;
    // The 20 x 20 picture lands at offset 5, so (15, 15) lies inside it and not on the black
    // border.
    CenterBitmapOnCanvas(held, 30, 30);
    EXPECT_EQ(held.pixel(15, 15) & 0xFFFFFF, 0xC81E3Cu);
    QImage turned = palette;
    ApplyExifOrientation(turned, 6);
    EXPECT_EQ(turned.pixel(5, 5) & 0xFFFFFF, 0xC81E3Cu);
}
