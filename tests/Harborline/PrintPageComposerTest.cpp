#include "printing/PageComposer.h"

#include <gtest/gtest.h>

#include <QColor>

namespace {

using namespace PageComposer;

constexpr QRgb kWhite = 0xFFFFFFFF;

// A picture whose every pixel tells where it came from: red = x, green = y (both below 256).
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 128));
    return image;
}

QImage page(const QImage& image, QSize printable, QSize physical, const PageOptions& options)
{
    const PagePlan plan = PlanPage(image.size(), printable, physical, options);
    return ComposePage(PreparePicture(image, plan), plan);
}

} // namespace

TEST(PageComposer, PlacesFitsAndRotatesAsTheWorkedExamplesSay)
{
    struct Case {
        const char* name;
        QSize image;
        QSize printable;
        QSize physical;
        PageOptions options;
        bool rotate;
        QSize output;
        QPoint offset;
    };
    const Case cases[] = {
        {"400x500 unfitted", {400, 500}, {1200, 1800}, {1200, 1800}, {}, false, {400, 500}, {400, 650}},
        {"400x500 fitted", {400, 500}, {1200, 1800}, {1200, 1800}, {false, true, false}, false, {1200, 1500}, {0, 150}},
        {"landscape on portrait turns", {1800, 1200}, {1200, 1800}, {1200, 1800}, {}, true, {1200, 1800}, {0, 0}},
        {"6x2 strip on 4x6 turns, then doubles", {1800, 600}, {1200, 1800}, {1200, 1800}, {true, false, false}, true,
         {1200, 1800}, {0, 0}},
        {"square image never turns", {500, 500}, {1200, 1800}, {1200, 1800}, {}, false, {500, 500}, {350, 650}},
        {"square page never turns", {600, 400}, {1000, 1000}, {1000, 1000}, {}, false, {600, 400}, {200, 300}},
        {"fit by height", {1000, 1000}, {1200, 800}, {1240, 840}, {false, true, false}, false, {800, 800}, {220, 20}},
        {"fit enlarges a small picture", {40, 60}, {1200, 1800}, {1200, 1800}, {false, true, false}, false,
         {1200, 1800}, {0, 0}},
        {"larger than the page is cut evenly", {1400, 2000}, {1200, 1800}, {1200, 1800}, {}, false, {1400, 2000},
         {-100, -100}},
        {"odd difference truncates toward zero", {1401, 2001}, {1200, 1800}, {1200, 1800}, {}, false, {1401, 2001},
         {-100, -100}},
        {"printable smaller than the sheet", {600, 900}, {1100, 1700}, {1200, 1800}, {false, true, false}, false,
         {1100, 1650}, {50, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PagePlan plan = PlanPage(c.image, c.printable, c.physical, c.options);
        EXPECT_EQ(plan.rotate, c.rotate);
        EXPECT_EQ(plan.output, c.output);
        EXPECT_EQ(plan.offset, c.offset);
    }
}

TEST(PageComposer, StripsAreTurnedUprightThenDoubledSideBySide)
{
    // A 6 by 2 strip (landscape) on a 4 by 6 portrait page, at 100 pixels per inch.
    QImage strip = gradient(60, 20);
    const PagePlan plan = PlanPage(strip.size(), {40, 60}, {40, 60}, {true, false, false});
    const QImage picture = PreparePicture(strip, plan);
    ASSERT_EQ(picture.size(), QSize(40, 60));
    // Turned a quarter clockwise: the strip's bottom-left corner is now the top-left.
    EXPECT_EQ(picture.pixel(0, 0), strip.pixel(0, 19));
    EXPECT_EQ(picture.pixel(19, 0), strip.pixel(0, 0));
    EXPECT_EQ(picture.pixel(0, 59), strip.pixel(59, 19));
    // The second copy sits to the right of the first.
    EXPECT_EQ(picture.pixel(20, 0), picture.pixel(0, 0));
    EXPECT_EQ(picture.pixel(39, 59), picture.pixel(19, 59));
}

TEST(PageComposer, StretchesByRepeatingPixelsOntoAWhitePage)
{
    const QImage image = gradient(4, 5);
    const QImage result = page(image, {12, 18}, {12, 18}, {false, true, false});
    ASSERT_EQ(result.size(), QSize(12, 18));
    // 4x5 fitted into 12x18 becomes 12x15 at (0, 1): each source pixel covers 3 by 3 pixels.
    EXPECT_EQ(result.pixel(0, 0), kWhite);
    EXPECT_EQ(result.pixel(11, 17), kWhite);
    for (int y = 1; y < 16; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(result.pixel(x, y), image.pixel(x / 3, (y - 1) / 3)) << x << "," << y;

    // Shrinking drops pixels and never blends two of them.
    const QImage shrunk = page(gradient(8, 8), {4, 4}, {4, 4}, {false, true, false});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(shrunk.pixel(x, y), gradient(8, 8).pixel(2 * x + 1, 2 * y + 1));
}

TEST(PageComposer, AutoBleedRepeatsTheEdgesIntoTheMargins)
{
    const QImage image = gradient(4, 6);
    const QImage result = page(image, {10, 12}, {10, 12}, {false, false, true});
    // Unfitted 4x6 at (3, 3); right edge r = 7, bottom edge b = 9.
    for (int y = 0; y < 12; ++y) {
        const int sourceY = y < 3 ? 0 : y >= 8 ? 4 : y - 3; // rows b-1 and below repeat row b-2
        for (int x = 0; x < 10; ++x) {
            const int sourceX = x < 3 ? 0 : x >= 6 ? 2 : x - 3; // columns r-1 and right repeat column r-2
            ASSERT_EQ(result.pixel(x, y), image.pixel(sourceX, sourceY)) << x << "," << y;
        }
    }

    // A picture that fills the width exactly (10x10 at (0, 1)) only bleeds into the top and bottom margins.
    const QImage wide = gradient(10, 10);
    const QImage filled = page(wide, {10, 12}, {10, 12}, {false, false, true});
    EXPECT_EQ(filled.pixel(9, 1), wide.pixel(9, 0)) << "the last column keeps its own pixels";
    EXPECT_EQ(filled.pixel(0, 0), wide.pixel(0, 0));
    EXPECT_EQ(filled.pixel(9, 10), wide.pixel(9, 8)) << "the last row is overwritten by the one before";
    EXPECT_EQ(filled.pixel(9, 11), wide.pixel(9, 8));

    // Without bleed the margins stay white.
    const QImage plain = page(image, {10, 12}, {10, 12}, {});
    EXPECT_EQ(plain.pixel(0, 0), kWhite);
    EXPECT_EQ(plain.pixel(9, 5), kWhite);
}

TEST(PageComposer, BandsHoldTheRowsOfTheWholePage)
{
    const QImage image = gradient(37, 53);
    for (const PageOptions& options : {PageOptions{}, PageOptions{true, true, true}, PageOptions{false, false, true}}) {
        const PagePlan plan = PlanPage(image.size(), {90, 130}, {100, 140}, options);
        const QImage picture = PreparePicture(image, plan);
        const QImage whole = ComposePage(picture, plan);
        for (int top = 0; top < 140; top += 17) {
            const int rows = std::min(17, 140 - top);
            EXPECT_EQ(ComposeBand(picture, plan, top, rows), whole.copy(0, top, 100, rows)) << top;
        }
    }
}

TEST(PageComposer, TransparencyComesOutBlack)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(1, 1, qRgba(0, 0, 255, 255));
    const QImage result = page(image, {2, 2}, {2, 2}, {});
    EXPECT_EQ(result.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(result.pixel(1, 1), qRgb(0, 0, 255));
}
