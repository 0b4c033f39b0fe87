/*
 * Maps window points to the page and page points to an item's own frame, and works out hits, drags
 * and sizes there. An item is a centre, a size and an angle in degrees; ToItemFrame() gives whole
 * coordinates around that centre with the rotation undone, and the press, hover, rotate and resize
 * functions expect such points. Nothing is stored here: rotating and resizing work from an origin
 * geometry, the press point and the present pointer. An empty optional means that there is no hit
 * or no usable new geometry.
 */
#include "printlayout/LayoutGeometry.h"

#include <QtMath>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kMinimumResizedSide = 25;

// A positive angle turns x towards y, which is clockwise with y pointing down: (1, 0) turned by 90
// becomes (0, 1).
QPointF turned(QPointF point, double angle)
{
    const double a = qDegreesToRadians(angle);
    return {point.x() * std::cos(a) - point.y() * std::sin(a), point.x() * std::sin(a) + point.y() * std::cos(a)};
}

// The signs point from the dragged corner towards the opposite one, which stays in place during a
// resize.
struct CornerRule
{
    int sx;  // +1 for a left corner, -1 for a right one
    int sy;  // +1 for a top corner, -1 for a bottom one
};

std::optional<CornerRule> cornerRule(DragMode mode)
{
    switch (mode) {
    case DragMode::ResizeTopLeft:
        return CornerRule{1, 1};
    case DragMode::ResizeTopRight:
        return CornerRule{-1, 1};
    case DragMode::ResizeBottomLeft:
        return CornerRule{1, -1};
    case DragMode::ResizeBottomRight:
        return CornerRule{-1, -1};
    default:
        return std::nullopt;
    }
}

} // namespace

// Fits the canvas into the client area right of left, keeping its proportions and never enlarging
// it. A client of 800 by 600 with left 200 and a canvas of 1200 by 1800 first gives 600 by 900;
// that is too high, so the result is 400 by 600.
QRect PageRectFor(const QSize& client, int left, const QSize& canvas)
{
    // Both sides are divisors below.
    if (canvas.width() <= 0 || canvas.height() <= 0)
        return {left, 0, 0, 0};
    const qint64 available = qint64(client.width()) - left;
    // A negative available width falls back to the canvas width.
    qint64 width = available >= 0 && available < canvas.width() ? available : canvas.width();
    qint64 height = qint64(canvas.height()) * width / canvas.width();
    if (height > client.height()) {
        height = std::max(client.height(), 0);
        width = qint64(canvas.width()) * height / canvas.height();
    }
    return {left, 0, int(width), int(height)};
}

QPoint WindowToPage(QPoint window, const QRect& pageRect, int canvasWidth)
{
    if (pageRect.width() <= 0)
        return {};
    // One scale serves both axes because PageRectFor() keeps the proportions: a canvas of 1200
    // shown 400 wide gives 3, so 10 window pixels become 30.
    const float scale = float(canvasWidth) / float(pageRect.width());
    return {int(std::lround(float(window.x() - pageRect.left()) * scale)),
            int(std::lround(float(window.y() - pageRect.top()) * scale))};
}

double HandleTolerance(int canvasWidth, const QRect& pageRect)
{
    // Seven window pixels expressed in page units, so handles stay equally easy to hit at any
    // zoom: 1200 shown at 400 gives 21.
    return pageRect.width() > 0 ? canvasWidth * 7.0 / pageRect.width() : 7.0;
}

QPoint ToItemFrame(QPointF page, double centreX, double centreY, double angle)
{
    const QPointF local = turned(page - QPointF(centreX, centreY), -angle);
    return {int(std::lround(local.x())), int(std::lround(local.y()))};
}

bool InsideItem(QPoint local, double w, double h)
{
    return w / 2 >= std::abs(local.x()) && h / 2 >= std::abs(local.y());
}

// Here the bounds' x and y are the text's anchor, not a centre: the text hangs below it and
// starts, centres or ends there by alignment. With right alignment and a width of 200, local x
// from -200 to 0 hits.
bool CaptionContains(const CGRect& bounds, double angle, const QString& alignment, QPoint page)
{
    const QPoint local = ToItemFrame(page, bounds.x, bounds.y, angle);
    int x = local.x();
    if (alignment == u"center")
        x = int(x + bounds.w / 2);
    else if (alignment == u"right")
        x = int(x + bounds.w);
    return x >= 0 && x <= bounds.w && local.y() >= 0 && local.y() <= bounds.h;
}

std::optional<DragMode> PressModeAt(QPoint local, double w, double h, double tolerance)
{
    const double k = w / 2;
    const double p = h / 2;
    const double l = local.x();
    const double m = local.y();
    const double e = tolerance;
    // Corners are tested before the body, so a press slightly outside a corner still resizes.
    if (std::abs(l + k) < e) {
        if (std::abs(m + p) < e)
            return DragMode::ResizeTopLeft;
        if (std::abs(m - p) < e)
            return DragMode::ResizeBottomLeft;
    } else if (std::abs(l - k) < e) {
        if (std::abs(m + p) < e)
            return DragMode::ResizeTopRight;
        if (std::abs(m - p) < e)
            return DragMode::ResizeBottomRight;
    } else if (std::abs(l - 0.75 * k) < e && std::abs(m) < e) {
        // The rotate handle sits three quarters of the way from the centre to the right edge: at x
        // = 150 for a width of 400.
        return DragMode::Rotate;
    }
    if (std::abs(l) <= k && std::abs(m) <= p)
        return DragMode::Move;
    return std::nullopt;
}

std::optional<LayoutCursor> HoverCursorAt(QPoint local, double w, double h, double tolerance)
{
    const double k = w / 2;
    const double p = h / 2;
    const double l = local.x();
    const double m = local.y();
    const double e = tolerance;
    // All four corners share one cursor, so their tests fold into one condition.
    if ((std::abs(l - k) < e || std::abs(l + k) < e) && (std::abs(m - p) < e || std::abs(m + p) < e))
        return LayoutCursor::SizeAll;
    if (std::abs(l - 0.75 * k) < e && std::abs(m) < e)
        return LayoutCursor::Rotate;
    if (std::abs(l) <= k && std::abs(m) <= p)
        return LayoutCursor::Hand;
    return std::nullopt;
}

// Adds the angle swept from the press point to the pointer, both seen in the unrotated item frame.
// From angle 0 and a press at (150, 0), a pointer at (0, 150) gives 90, and one at (0, -150) gives
// -90, which wraps to 270.
std::optional<double> RotatedAngle(const ItemGeometry& origin, QPoint pressLocal, QPoint page, bool snap)
{
    const QPoint now = ToItemFrame(page, origin.x, origin.y, origin.angle);
    const double pressLength = std::hypot(double(pressLocal.x()), double(pressLocal.y()));
    const double nowLength = std::hypot(double(now.x()), double(now.y()));
    // A point on the centre has no direction, and its length would be a zero divisor.
    if (pressLength == 0 || nowLength == 0)
        return std::nullopt;
    const double a0 = qRadiansToDegrees(std::acos(pressLocal.x() / pressLength));
    const double a1 = qRadiansToDegrees(std::acos(now.x() / nowLength));
    // acos yields 0 to 180 whichever side the pointer is on, so the sign of y decides the
    // direction of the turn.
    double angle = now.y() >= 0 ? origin.angle - a0 + a1 : origin.angle + a0 - a1;
    while (angle < 0)
        angle += 360;
    while (angle > 360)
        angle -= 360;
    // Rounds to the nearest multiple of 15: 52 becomes 45 and 53 becomes 60.
    if (snap)
        angle = std::floor((angle + 7.5) / 15) * 15;
    return angle;
}

// Scales width and height by one factor, so the proportions stay. For 400 by 200 at (500, 500),
// unturned, a bottom right press at (200, 100) and a pointer at local (100, 50) give factor 0.75:
// the item becomes 300 by 150 at (450, 475), and its top left corner stays at (300, 400).
std::optional<ItemGeometry> ResizedGeometry(const ItemGeometry& origin, DragMode corner, QPoint pressLocal,
                                            QPoint page)
{
    const std::optional<CornerRule> rule = cornerRule(corner);
    if (!rule)
        return std::nullopt;
    const QPoint now = ToItemFrame(page, origin.x, origin.y, origin.angle);
    const int hw = int(origin.w * 0.5);
    const int hh = int(origin.h * 0.5);
    // The opposite corner stays; the pointer must stay on the dragged corner's side of the stop lines.
    const QPoint opposite(rule->sx * hw, rule->sy * hh);
    // For a left or top corner the stop line is the opposite edge, for a right or bottom one the
    // line through the centre.
    const bool xApplies = rule->sx > 0 ? now.x() < hw : now.x() > 0;
    const bool yApplies = rule->sy > 0 ? now.y() < hh : now.y() > 0;
    if (!xApplies || !yApplies)
        return std::nullopt;
    // Measured from the press point rather than the exact corner, so the factor is 1 at the press
    // and the item does not jump.
    const QPoint d = opposite - pressLocal;
    const QPoint g = opposite - now;
    const qint64 lengthSquared = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
    if (lengthSquared == 0)
        return std::nullopt;
    const qint64 dot = qint64(g.x()) * d.x() + qint64(g.y()) * d.y();
    const double length = std::sqrt(double(lengthSquared));
    // Projects the pointer onto the line from the press point to the opposite corner; movement
    // across that line has no effect.
    const double s = double(dot) / (length * length);
    const double w1 = origin.w * s;
    const double h1 = origin.h * s;
    if (!(w1 > kMinimumResizedSide && h1 > kMinimumResizedSide))
        return std::nullopt;
    // Half of the lost size, towards the fixed corner. It is in the item's frame and has to be
    // turned before it is added to the centre.
    const QPointF offset(int((origin.w - w1) * 0.5 * rule->sx), int((origin.h - h1) * 0.5 * rule->sy));
    const QPointF centre = QPointF(origin.x, origin.y) + turned(offset, origin.angle);
    return ItemGeometry{double(std::lround(centre.x())), double(std::lround(centre.y())), w1, h1, origin.angle};
}

double HalfAcross(double w, double h, double angle)
{
    const double a = angle * M_PI / 180;
    // Half the width of the turned item's upright bounding box: 400 by 200 at 90 degrees gives
    // 100, and HalfDown() gives 200.
    return (std::abs(h * std::sin(a)) + std::abs(w * std::cos(a))) / 2;
}

double HalfDown(double w, double h, double angle)
{
    const double a = angle * M_PI / 180;
    return (std::abs(h * std::cos(a)) + std::abs(w * std::sin(a))) / 2;
}

// Takes half of the largest rectangle of the ratio that fits the page: "normal" in landscape on
// 1200 by 1800 gives 600 by 450, in portrait 600 by 800. An unknown ratio gives an empty size.
QSizeF NewSlotSize(const QString& aspectRatio, bool landscape, double pageWidth, double pageHeight)
{
    const double W = pageWidth;
    const double H = pageHeight;
    if (aspectRatio == u"square") {
        const double side = std::min(W, H) * 0.5;
        return {side, side};
    }
    if (aspectRatio == u"normal") {
        if (landscape) {
            const double w = std::min(W, H / 0.75) * 0.5;
            return {w, w * 0.75};
        }
        const double h = std::min(H, W / 0.75) * 0.5;
        return {h * 0.75, h};
    }
    if (aspectRatio == u"dslr3to2") {
        if (landscape) {
            const double w = std::min(W, H * 3 * 0.5) * 0.5;
            return {w, w * 2 / 3};
        }
        const double h = std::min(H, W * 3 * 0.5) * 0.5;
        return {h * 2 / 3, h};
    }
    if (aspectRatio == u"video16to9") {
        if (landscape) {
            const double w = std::min(W, H * 16 / 9) * 0.5;
            return {w, w * 9 * 0.0625};
        }
        const double h = std::min(H, W * 16 / 9) * 0.5;
        return {h * 9 * 0.0625, h};
    }
    return {0, 0};
}

QSizeF AspectFittedSize(const QString& aspectRatio, bool landscape, double w, double h)
{
    if (aspectRatio == u"square") {
        const double side = std::min(w, h);
        return {side, side};
    }
    // Each ratio as long side over short side; the landscape rules fit the width to the height,
    // the portrait ones the height to the width, whichever is too long.
    double across = 0;
    double along = 0;
    if (aspectRatio == u"normal") {
        across = 4;
        along = 3;
    } else if (aspectRatio == u"dslr3to2") {
        across = 3;
        along = 2;
    } else if (aspectRatio == u"video16to9") {
        across = 16;
        along = 9;
    } else {
        // An unknown ratio leaves the size alone, unlike NewSlotSize().
        return {w, h};
    }
    if (landscape) {
        // Compares the proportions by cross-multiplying and shortens the side that is too long:
        // 800 by 300 at 4:3 becomes 400 by 300, and 600 by 600 becomes 600 by 450.
        if (w * along > h * across)
            return {h * across / along, h};
        return {w, w * along / across};
    }
    // The same with the roles exchanged: 300 by 800 at 4:3 becomes 300 by 400.
    if (h * along > w * across)
        return {w, w * across / along};
    return {h * along / across, h};
}

QSizeF ImageItemSize(const QSize& image, double pageWidth, double pageHeight)
{
    const double iw = image.width();
    const double ih = image.height();
    // The test is strict, so an image exactly as wide or as high as the page is scaled down too.
    if (iw < pageWidth && ih < pageHeight)
        return {iw, ih};
    double w = pageWidth * 0.5;
    double h = ih * w / iw;
    // Half the page's width is tried first, then half its height: on 1200 by 1800, an image of
    // 3000 by 2000 gets 600 by 400, and one of 2000 by 6000 gets 300 by 900.
    if (h > pageHeight * 0.5) {
        h = pageHeight * 0.5;
        w = iw * h / ih;
    }
    return {w, h};
}
