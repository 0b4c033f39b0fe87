/*
 * Checks the layout arithmetic with plain numbers and no window: fitting the page, hit tests,
 * resizing, turning and the sizes of new items. An item is given by its centre, its size and an
 * angle in degrees that turns clockwise, since y grows downwards. Hit tests and presses are
 * expressed in the item's own unturned frame, which ToItemFrame produces, while the pointer of a
 * running drag stays in page coordinates. Expected values are mostly exact; tolerances appear
 * where whole-pixel positions or trigonometry add an error.
 */
#include "model/ColorRGBA.h"
#include "printlayout/LayoutGeometry.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QtMath>

#include <cmath>

namespace {

// A page point of an item's frame, rounded as a pointer position is.
QPoint pagePoint(const ItemGeometry& item, QPointF local)
{
    // At 90 degrees the local point (200, 0) lands 200 below the centre, so a positive angle turns
    // clockwise on the page.
    const double a = qDegreesToRadians(item.angle);
    return {int(std::lround(item.x + local.x() * std::cos(a) - local.y() * std::sin(a))),
            int(std::lround(item.y + local.x() * std::sin(a) + local.y() * std::cos(a)))};
}

// Gives the corner as an offset from the centre, with left and top negative. It is meant for the
// four resize modes; another mode would come out as bottom right.
QPointF cornerOf(DragMode corner, double w, double h)
{
    const bool left = corner == DragMode::ResizeTopLeft || corner == DragMode::ResizeBottomLeft;
    const bool top = corner == DragMode::ResizeTopLeft || corner == DragMode::ResizeTopRight;
    return {left ? -w / 2 : w / 2, top ? -h / 2 : h / 2};
}

// Where a corner of an item lies on the page, unrounded.
QPointF pageCorner(const ItemGeometry& item, QPointF local)
{
    const double a = qDegreesToRadians(item.angle);
    return {item.x + local.x() * std::cos(a) - local.y() * std::sin(a),
            item.y + local.x() * std::sin(a) + local.y() * std::cos(a)};
}

const DragMode kCorners[] = {DragMode::ResizeTopLeft, DragMode::ResizeTopRight, DragMode::ResizeBottomLeft,
                             DragMode::ResizeBottomRight};

} // namespace

// The scale is the smallest of the free width over 1800, the height over 1200, and 1. In the first
// case the width allows 1200/1800 and the height 700/1200, so the height decides and the page is
// 1050 x 700. In the second the width decides, giving 1200 x 800. A client without height gives an
// empty page.
TEST(PrintLayoutGeometryTest, PageRectangleFitsTheClientWithoutEnlarging)
{
    const struct
    {
        QSize client;
        // The width taken by the controls; the page starts there, at the top of the client.
        int left;
        QSize canvas;
        QRect page;
    } cases[] = {
        {{1500, 700}, 300, {1800, 1200}, {300, 0, 1050, 700}},
        {{1500, 2000}, 300, {1800, 1200}, {300, 0, 1200, 800}},
        {{5000, 4000}, 300, {1800, 1200}, {300, 0, 1800, 1200}},
        // Narrower than the controls: the full width, limited by the client height only.
        {{200, 700}, 300, {1800, 1200}, {300, 0, 1050, 700}},
        {{200, 5000}, 300, {1800, 1200}, {300, 0, 1800, 1200}},
        {{1500, 0}, 300, {1800, 1200}, {300, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageRectFor(c.client, c.left, c.canvas), c.page) << c.client.width() << "x" << c.client.height();
}

TEST(PrintLayoutGeometryTest, WindowPointsMapToWholePagePixels)
{
    // Half the canvas width, so one window pixel is two page pixels: (301, 1) maps to (2, 2).
    // Points outside the page are not clamped and become negative, and an empty page gives (0, 0)
    // where a division by its width would fail. The handle tolerance of 14 is 7 window pixels at
    // this scale.
    const QRect page(300, 0, 900, 600);
    EXPECT_EQ(WindowToPage({300, 0}, page, 1800), QPoint(0, 0));
    EXPECT_EQ(WindowToPage({750, 300}, page, 1800), QPoint(900, 600));
    EXPECT_EQ(WindowToPage({301, 1}, page, 1800), QPoint(2, 2));
    EXPECT_EQ(WindowToPage({290, -5}, page, 1800), QPoint(-20, -10));
    EXPECT_EQ(WindowToPage({500, 500}, QRect(300, 0, 0, 0), 1800), QPoint(0, 0));
    EXPECT_DOUBLE_EQ(HandleTolerance(1800, page), 14);
}

TEST(PrintLayoutGeometryTest, HitsIncludeTheEdgesOfTurnedItems)
{
    // 400 x 300 about (500, 400); turned 90 degrees it covers 300 across and 400 down.
    const struct
    {
        double angle;
        QPoint page;
        bool inside;
    } cases[] = {
        {0, {300, 250}, true},  {0, {700, 550}, true},  {0, {701, 400}, false}, {0, {500, 551}, false},
        {90, {650, 400}, true}, {90, {500, 600}, true}, {90, {651, 400}, false}, {90, {500, 601}, false},
        {37, {500, 400}, true}, {37, {700, 400}, true}, {37, {500, 640}, false},
    };
    // At 37 degrees the point 200 right of the centre is about (160, -120) in the item's frame and
    // inside. The point 240 below it is about (144, 192), beyond the half height of 150.
    for (const auto& c : cases) {
        EXPECT_EQ(InsideItem(ToItemFrame(c.page, 500, 400, c.angle), 400, 300), c.inside)
            << c.angle << " " << c.page.x() << "," << c.page.y();
    }
    // Without a size only the centre itself is on the item.
    EXPECT_TRUE(InsideItem(ToItemFrame(QPoint(500, 400), 500, 400, 0), 0, 0));
    // The edges count as inside, so with a size of zero a distance of 0 still hits and a distance
    // of 1 does not.
    EXPECT_FALSE(InsideItem(ToItemFrame(QPoint(501, 400), 500, 400, 0), 0, 0));
}

TEST(PrintLayoutGeometryTest, CaptionsAreHitByTheirAlignmentAndAngle)
{
    // The first two numbers are the anchor, and the alignment decides where the text lies around
    // it: left covers 100 to 300, center 0 to 200, right -100 to 100. Turning is about the anchor
    // too, so at 90 degrees the left-aligned caption covers 70 to 100 across and 100 to 300 down.
    const CGRect bounds{100, 100, 200, 30};
    const struct
    {
        const char* alignment;
        double angle;
        QPoint page;
        bool hit;
    } cases[] = {
        {"left", 0, {100, 100}, true},    {"left", 0, {300, 130}, true},   {"left", 0, {99, 100}, false},
        {"left", 0, {150, 131}, false},   {"center", 0, {1, 110}, true},   {"center", 0, {-1, 110}, false},
        {"center", 0, {199, 110}, true},  {"right", 0, {-100, 110}, true}, {"right", 0, {101, 110}, false},
        {"left", 90, {90, 150}, true},    {"left", 90, {110, 150}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CaptionContains(bounds, c.angle, QLatin1String(c.alignment), c.page), c.hit)
            << c.alignment << " " << c.angle << " " << c.page.x() << "," << c.page.y();
    }
}

// The last argument of both functions is the tolerance. A corner 6 away on both axes is still
// caught, even outside the item, while 7 away is not. Handles come before the inside test, since a
// corner lies on the item as well. The rotation handle is at (150, 0), half the height from the
// centre.
TEST(PrintLayoutGeometryTest, PressesStartTheDragOfTheHandleUnderThem)
{
    const struct
    {
        QPoint local;
        std::optional<DragMode> mode;
        std::optional<LayoutCursor> hover;
    } cases[] = {
        {{-200, -150}, DragMode::ResizeTopLeft, LayoutCursor::SizeAll},
        {{-195, 144}, DragMode::ResizeBottomLeft, LayoutCursor::SizeAll},
        {{206, -156}, DragMode::ResizeTopRight, LayoutCursor::SizeAll},
        {{200, 150}, DragMode::ResizeBottomRight, LayoutCursor::SizeAll},
        {{150, 0}, DragMode::Rotate, LayoutCursor::Rotate},
        {{144, -6}, DragMode::Rotate, LayoutCursor::Rotate},
        {{0, 0}, DragMode::Move, LayoutCursor::Hand},
        // On the left edge between the corners: inside, no handle.
        {{-200, 0}, DragMode::Move, LayoutCursor::Hand},
        {{-207, -150}, std::nullopt, std::nullopt},
        {{250, 0}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PressModeAt(c.local, 400, 300, 7), c.mode) << c.local.x() << "," << c.local.y();
        EXPECT_EQ(HoverCursorAt(c.local, 400, 300, 7), c.hover) << c.local.x() << "," << c.local.y();
    }
}

TEST(PrintLayoutGeometryTest, CornerResizesKeepTheOppositeCornerAndTheAspect)
{
    // Each corner of a 400 x 300 item at three angles, dragged three quarters of the way back.
    for (const double angle : {0.0, 90.0, 37.0}) {
        for (const DragMode corner : kCorners) {
            const ItemGeometry origin{500, 400, 400, 300, angle};
            const QPointF dragged = cornerOf(corner, 400, 300);
            const QPointF opposite = -dragged;
            // The press is passed in the item's frame and the pointer in page coordinates;
            // swapping them would go unnoticed only for an unturned item at the origin.
            const QPoint press = ToItemFrame(pagePoint(origin, dragged), origin.x, origin.y, angle);
            const QPoint pointer = pagePoint(origin, opposite + (dragged - opposite) * 0.75);
            const std::optional<ItemGeometry> resized = ResizedGeometry(origin, corner, press, pointer);
            const std::string what = std::to_string(angle) + " corner " + std::to_string(int(corner));
            ASSERT_TRUE(resized) << what;
            // Three quarters of the diagonal from the fixed corner leaves 300 x 225. The press and
            // the pointer are both rounded to whole pixels, hence the tolerance of 3, while the
            // aspect has to hold almost exactly.
            EXPECT_NEAR(resized->w, 300, 3) << what;
            EXPECT_NEAR(resized->w / resized->h, 4.0 / 3.0, 1e-9) << what;
            EXPECT_EQ(resized->angle, angle) << what;
            const QPointF stayed = pageCorner(*resized, -cornerOf(corner, resized->w, resized->h));
            const QPointF before = pageCorner(origin, opposite);
            EXPECT_NEAR(stayed.x(), before.x(), 2) << what;
            EXPECT_NEAR(stayed.y(), before.y(), 2) << what;
        }
    }
    // The exact numbers at 0 degrees: offsets truncated, the centre in whole pixels.
    const std::optional<ItemGeometry> exact =
        ResizedGeometry({500, 400, 400, 300, 0}, DragMode::ResizeTopLeft, {-200, -150}, {400, 325});
    // The fixed corner is (700, 550) and the pointer is 300 and 225 away from it, a factor of
    // 0.75. Half the new size back from that corner gives a centre of (550, 437.5), stored as 437.
    ASSERT_TRUE(exact);
    EXPECT_EQ(*exact, (ItemGeometry{550, 437, 300, 225, 0}));
}

TEST(PrintLayoutGeometryTest, CornerResizesStopAtTheFloorAndTheStopLines)
{
    const ItemGeometry origin{500, 400, 400, 300, 0};
    const struct
    {
        DragMode corner;
        QPoint press;
        // For the bottom-right corner the centre lines themselves, x = 500 and y = 400, already
        // refuse the drag. The top-right corner can be pulled further down, to just above the
        // bottom edge at y = 550.
        QPoint pointer;
        bool applies;
    } cases[] = {
        // 0.09 of the size leaves 36 x 27: still above 25 both ways.
        {DragMode::ResizeTopLeft, {-200, -150}, {500 + 200 - 36, 400 + 150 - 27}, true},
        // 0.08 leaves 32 x 24: the height would be 25 or less.
        {DragMode::ResizeTopLeft, {-200, -150}, {500 + 200 - 32, 400 + 150 - 24}, false},
        // Past the opposite corner.
        {DragMode::ResizeTopLeft, {-200, -150}, {720, 570}, false},
        // A bottom-right drag stops once the pointer crosses a centre line.
        {DragMode::ResizeBottomRight, {200, 150}, {501, 401}, true},
        {DragMode::ResizeBottomRight, {200, 150}, {500, 450}, false},
        {DragMode::ResizeBottomRight, {200, 150}, {550, 400}, false},
        {DragMode::ResizeTopRight, {200, -150}, {600, 549}, true},
        {DragMode::ResizeTopRight, {200, -150}, {600, 550}, false},
        // A press on the opposite corner divides by nothing: no change.
        {DragMode::ResizeTopLeft, {200, 150}, {400, 300}, false},
        {DragMode::Move, {0, 0}, {600, 500}, false},
    };
    for (const auto& c : cases) {
        const std::optional<ItemGeometry> resized = ResizedGeometry(origin, c.corner, c.press, c.pointer);
        // A refused resize returns no value instead of a limited size, so a caller has to keep the
        // geometry it had.
        EXPECT_EQ(resized.has_value(), c.applies) << int(c.corner) << " to " << c.pointer.x() << "," << c.pointer.y();
        if (resized) {
            EXPECT_GT(resized->w, 25);
            EXPECT_GT(resized->h, 25);
        }
    }
}

TEST(PrintLayoutGeometryTest, RotationFollowsThePointerAndSnapsWithShift)
{
    // Dragged from the rotation handle, the item points where the pointer is, seen from its centre.
    const QPoint handle(150, 0);
    // Gives a pointer 200 pixels from the item's centre in the wanted direction, rounded to whole
    // pixels: 37 degrees becomes (660, 520).
    const auto towards = [](double degrees) {
        return QPoint(int(std::lround(500 + 200 * std::cos(qDegreesToRadians(degrees)))),
                      int(std::lround(400 + 200 * std::sin(qDegreesToRadians(degrees)))));
    };
    const struct
    {
        double start;
        QPoint pointer;
        // Snapping goes to the nearest multiple of 15: 37 is 2.47 steps and becomes 30, 53 is 3.53
        // steps and becomes 60.
        bool snap;
        double angle;
        bool pressedThere = false;  // pressed where the pointer is: the start angle stays
    } cases[] = {
        {0, {500, 600}, false, 90},
        {0, {500, 200}, false, 270},
        {0, {300, 400}, false, 180},
        {90, {300, 400}, false, 180},
        {355, {700, 420}, false, qRadiansToDegrees(std::atan2(20.0, 200.0))},
        {0, towards(37), false, 37},
        {0, towards(37), true, 30},
        {0, towards(53), true, 60},
        // 7.5 rounds up; 360 stays.
        {7.5, towards(7.5), true, 15, true},
        {352.5, towards(352.5), true, 360, true},
        {352.5, towards(352.5), false, 352.5, true},
    };
    for (const auto& c : cases) {
        const ItemGeometry origin{500, 400, 400, 300, c.start};
        // The result is the start angle plus the turn from the press to the pointer. With both at
        // the same place the turn is zero, which is how the exact ties at 7.5 and 352.5 are
        // reached.
        const QPoint press = c.pressedThere ? ToItemFrame(c.pointer, origin.x, origin.y, origin.angle) : handle;
        const std::optional<double> angle = RotatedAngle(origin, press, c.pointer, c.snap);
        ASSERT_TRUE(angle) << c.start;
        // Rounding the pointer at a distance of 200 shifts its direction by up to about 0.2
        // degrees, so free angles get half a degree of room. Snapped angles must match exactly.
        EXPECT_NEAR(*angle, c.angle, c.snap ? 0 : 0.5) << c.start << " to " << c.pointer.x() << "," << c.pointer.y();
        EXPECT_GE(*angle, 0);
        EXPECT_LE(*angle, 360);
    }
    // A pointer or a press exactly on the centre has no direction, so there is no angle to return.
    EXPECT_FALSE(RotatedAngle({500, 400, 400, 300, 0}, handle, {500, 400}, false));
    EXPECT_FALSE(RotatedAngle({500, 400, 400, 300, 0}, {0, 0}, {700, 400}, false));
}

TEST(PrintLayoutGeometryTest, BoundingBoxesOfTurnedItems)
{
    // Each is half the extent of the upright box around the turned item. At 90 degrees width and
    // height change places; at 45 degrees both halves contribute, (200 + 150) / sqrt(2), about
    // 247.5.
    EXPECT_DOUBLE_EQ(HalfAcross(400, 300, 0), 200);
    EXPECT_DOUBLE_EQ(HalfDown(400, 300, 0), 150);
    EXPECT_NEAR(HalfAcross(400, 300, 90), 150, 1e-9);
    EXPECT_NEAR(HalfDown(400, 300, 90), 200, 1e-9);
    EXPECT_NEAR(HalfAcross(400, 300, 45), 350 / std::sqrt(2.0), 1e-9);
}

// The limit is 900 x 600. For 16:9 in landscape the width decides and the height is 900 * 9 / 16 =
// 506.25; in portrait the height decides and the width is 337.5. An unknown ratio gives an empty
// size.
TEST(PrintLayoutGeometryTest, NewSlotsTakeHalfThePageAtThePhotoAspect)
{
    const struct
    {
        const char* ratio;
        bool landscape;
        QSizeF size;
    } cases[] = {
        {"normal", true, {800, 600}},     {"normal", false, {450, 600}},    {"square", true, {600, 600}},
        {"square", false, {600, 600}},    {"dslr3to2", true, {900, 600}},   {"dslr3to2", false, {400, 600}},
        {"video16to9", true, {900, 506.25}}, {"video16to9", false, {337.5, 600}}, {"cinema", true, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewSlotSize(QLatin1String(c.ratio), c.landscape, 1800, 1200), c.size) << c.ratio << c.landscape;
}

// One side is kept and the other reduced. At 4:3, 900 x 900 keeps its width and becomes 675 high,
// but 1000 x 300 is too wide and is cut to 400. An unknown ratio leaves the size alone, unlike for
// a new slot.
TEST(PrintLayoutGeometryTest, AspectRatioOnlyEverShrinksAPhoto)
{
    const struct
    {
        const char* ratio;
        bool landscape;
        QSizeF before;
        QSizeF after;
    } cases[] = {
        {"video16to9", false, {900, 900}, {506.25, 900}}, {"video16to9", true, {900, 900}, {900, 506.25}},
        {"normal", true, {900, 900}, {900, 675}},         {"normal", true, {1000, 300}, {400, 300}},
        {"normal", false, {900, 900}, {675, 900}},        {"dslr3to2", true, {900, 900}, {900, 600}},
        {"dslr3to2", false, {300, 900}, {300, 450}},      {"square", true, {400, 300}, {300, 300}},
        {"other", true, {400, 300}, {400, 300}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AspectFittedSize(QLatin1String(c.ratio), c.landscape, c.before.width(), c.before.height()), c.after)
            << c.ratio << c.landscape;
    }
}

TEST(PrintLayoutGeometryTest, ImageItemsTakeTheirOwnSizeOrHalfThePage)
{
    EXPECT_EQ(ImageItemSize({200, 100}, 1800, 1200), QSizeF(200, 100));
    EXPECT_EQ(ImageItemSize({1799, 1199}, 1800, 1200), QSizeF(1799, 1199));
    // A 4000 x 3000 logo is cached at 1600 x 1200: half the width is too high, half the height wins.
    EXPECT_EQ(ImageItemSize({1600, 1200}, 1800, 1200), QSizeF(800, 600));
    // An image keeps its own size only while both sides are smaller than the page. Here the width
    // equals it, so the image is fitted to half the page: 900 wide and 150 high.
    EXPECT_EQ(ImageItemSize({1800, 300}, 1800, 1200), QSizeF(900, 150));
}

TEST(PrintLayoutGeometryTest, ColoursAsArgbWrapTheirAlpha)
{
    EXPECT_EQ((CColorRGBA{1, 0.5, 0, 0.5}.ToArgb()), 0x80ff8000u);
    EXPECT_EQ((CColorRGBA{0, 0, 1, 1}.ToArgb()), 0xff0000ffu);
    // Red and green are limited to 0 to 1 first, giving ff and 00. Alpha is not: 2 * 255 = 510 is
    // 1fe in hexadecimal, and only the low byte fe remains.
    EXPECT_EQ((CColorRGBA{2, -1, 0, 2}.ToArgb()), 0xfeff0000u);
}
