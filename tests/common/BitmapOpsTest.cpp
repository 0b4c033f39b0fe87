/*
 * Checks the picture operations that change a QImage in place (shrinking, doubling into a strip,
 * cropping), the ones that return a copy, and the lookup of an image writer by MIME type. One
 * table drives the size rules, and small pictures with marked pixels show where the content ends
 * up. Results are expected in Format_RGB32, even when the source has an alpha channel.
 */
#include "image/BitmapOps.h"
#include "image/ImageWriterLookup.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>

namespace {

QImage picture(int width, int height, QColor colour = Qt::red)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(BitmapOps, ShrinkAndDoubleStripSizes)
{
    struct Case {
        QSize source;
        QSize box;
        QSize shrunk;
        QSize strip;
    };
    // Shrinking keeps the aspect ratio and uses the tighter side: 4000x3000 in a 1000x1000 box is
    // scaled by 1/4 to 1000x750. Pictures that already fit are not enlarged. A strip doubles the
    // height of a wide picture and the width of a high or square one, so 500x500 becomes 1000x500.
    const Case cases[] = {
        {{4000, 3000}, {1000, 1000}, {1000, 750}, {4000, 6000}},
        {{3000, 4000}, {1000, 1000}, {750, 1000}, {6000, 4000}},
        {{800, 600}, {1000, 1000}, {800, 600}, {800, 1200}},
        {{600, 400}, {600, 400}, {600, 400}, {600, 800}},
        {{400, 600}, {300, 300}, {200, 300}, {800, 600}},
        {{500, 500}, {100, 50}, {50, 50}, {1000, 500}},
        {{10000, 1}, {100, 100}, {100, 1}, {10000, 2}}, // height would round to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.source.width() << "x" << c.source.height());
        QImage shrunk = picture(c.source.width(), c.source.height());
        ShrinkBitmapToFit(shrunk, c.box.width(), c.box.height());
        EXPECT_EQ(shrunk.size(), c.shrunk);
        QImage strip = picture(c.source.width(), c.source.height());
        MakeDoubleStrip(strip);
        EXPECT_EQ(strip.size(), c.strip);
        EXPECT_EQ(strip.format(), QImage::Format_RGB32);
    }
}

TEST(BitmapOps, DoubleStripAndCropCopyPixels)
{
    QImage source = picture(4, 2, Qt::blue);
    source.setPixelColor(0, 0, Qt::green);
    MakeDoubleStrip(source); // wider than high: stacked
    EXPECT_EQ(source.pixelColor(0, 0), QColor(Qt::green));
    // The strip is 4x4 and its second copy starts at row 2, so the green corner shows up again
    // there.
    EXPECT_EQ(source.pixelColor(0, 2), QColor(Qt::green));
    EXPECT_EQ(source.pixelColor(3, 3), QColor(Qt::blue));

    QImage argb(3, 3, QImage::Format_ARGB32);
    argb.fill(Qt::transparent);
    argb.setPixelColor(1, 1, Qt::white);
    // The rectangle covers columns 1 to 3 of a picture that ends at column 2. It is not clipped:
    // the result keeps the requested 3x2 size, and source pixel (1,1) moves to (0,0).
    CropBitmap(argb, QRect(1, 1, 3, 2));
    EXPECT_EQ(argb.size(), QSize(3, 2));
    EXPECT_EQ(argb.format(), QImage::Format_RGB32);
    EXPECT_EQ(argb.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(argb.pixelColor(2, 1), QColor(Qt::black)) << "outside the source is black";
}

TEST(BitmapOps, EmptyInputsLeaveThePictureAlone)
{
    QImage held = picture(20, 10);
    // A rectangle or box with a zero side is ignored and does not empty the picture.
    CropBitmap(held, QRect(0, 0, 0, 5));
    ShrinkBitmapToFit(held, 0, 100);
    EXPECT_EQ(held.size(), QSize(20, 10));
    QImage none;
    CropBitmap(none, QRect(0, 0, 5, 5));
    ShrinkBitmapToFit(none, 5, 5);
    MakeDoubleStrip(none);
    EXPECT_TRUE(none.isNull());
    // The copying variant has no picture to leave alone, so it answers a negative width with a
    // null image.
    EXPECT_TRUE(CopyBitmapRect(held, QRect(0, 0, -1, 4)).isNull());
}

TEST(BitmapOps, CopyHoldsItsOwnPixels)
{
    QImage source = picture(5, 4, Qt::yellow);
    const QImage copy = CopyBitmap(source);
    // Painting over the source afterwards must not reach the copy.
    source.fill(Qt::black);
    EXPECT_EQ(copy.size(), QSize(5, 4));
    EXPECT_EQ(copy.format(), QImage::Format_RGB32);
    EXPECT_EQ(copy.pixelColor(4, 3), QColor(Qt::yellow));
}

TEST(ImageWriterLookup, FindsWritersByExactMimeType)
{
    QByteArray format;
    // The result is an index, zero or higher, or -1 when nothing matches. The format name comes
    // back through the pointer.
    EXPECT_GE(GetEncoderClsid(QStringLiteral("image/png"), &format), 0);
    EXPECT_EQ(format, "png");
    EXPECT_GE(GetEncoderClsid(QStringLiteral("image/jpeg"), &format), 0);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Uses the name stored by the JPEG lookup just above, which shows that QImageWriter accepts
    // it.
    EXPECT_TRUE(QImageWriter(&buffer, format).write(picture(8, 8)));
    EXPECT_TRUE(buffer.data().startsWith("\xff\xd8")) << "a JPEG was written";

    format = "untouched";
    // The match is case-sensitive, and a failed lookup leaves the caller's format as it was.
    EXPECT_EQ(GetEncoderClsid(QStringLiteral("image/PNG"), &format), -1);
    EXPECT_EQ(GetEncoderClsid(QStringLiteral("image/none"), &format), -1);
    EXPECT_EQ(format, "untouched");
}
