/*
 * Converts touch areas between percent of the canvas and pixels of the displayed picture, and
 * limits them to the canvas as they are dragged, resized, nudged or centred. Areas are held in
 * percent, so they do not depend on the size of the window. PercentDelta turns a drag's pixels
 * into the delta that MovedArea and ResizedArea apply to the starting area. The functions hold no
 * state and return new values.
 */
#include "touchscreen/TouchGeometry.h"

#include "touchscreen/TouchscreenCommands.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MinimumDragSize = 2;

// The move of one edge of a resize: the start position and size along one axis and the delta.
struct Axis
{
    double position;
    double size;
};

// Moves the left or top edge while the opposite one stays put, so position and size change by the
// same delta. From 10 with size 20, a delta of 30 is cut to 18 and gives 28 with size 2.
Axis dragLowEdge(Axis start, double delta)
{
    if (start.position + delta < 0)
        delta = -start.position;
    if (start.size - delta < MinimumDragSize)
        delta = start.size - MinimumDragSize;
    return {start.position + delta, start.size - delta};
}

Axis dragHighEdge(Axis start, double delta)
{
    if (start.position + start.size + delta > 100)
        delta = 100 - start.size - start.position;
    return {start.position, std::max(start.size + delta, MinimumDragSize)};
}

} // namespace

WindowRect WindowRectOf(const CGRect& area, const QRect& display)
{
    WindowRect rect;
    rect.left = display.left() + int(std::trunc(area.x * display.width() / 100));
    rect.top = display.top() + int(std::trunc(area.y * display.height() / 100));
    // Right and bottom build on the truncated left and top, so a moved area keeps its pixel size.
    // On a display 150 wide from 0, x and w of 10.5 give left 15 and right 30.
    rect.right = int(std::trunc(rect.left + area.w * display.width() / 100));
    rect.bottom = int(std::trunc(rect.top + area.h * display.height() / 100));
    return rect;
}

std::optional<Corner> CornerNear(const WindowRect& rect, QPoint point, int tolerance)
{
    const std::pair<Corner, QPoint> corners[] = {
        {Corner::TopLeft, {rect.left, rect.top}},
        {Corner::TopRight, {rect.right, rect.top}},
        {Corner::BottomRight, {rect.right, rect.bottom}},
        {Corner::BottomLeft, {rect.left, rect.bottom}},
    };
    // The distance must be below the tolerance, and where corners of a small area overlap the
    // first in the list wins.
    for (const auto& [corner, at] : corners) {
        if (std::abs(point.x() - at.x()) < tolerance && std::abs(point.y() - at.y()) < tolerance)
            return corner;
    }
    return std::nullopt;
}

QPointF PercentDelta(QPoint delta, const QRect& display)
{
    if (display.width() <= 0 || display.height() <= 0)
        return {};
    return {delta.x() * 100.0 / display.width(), delta.y() * 100.0 / display.height()};
}

CGRect MovedArea(const CGRect& start, QPointF delta)
{
    CGRect area = start;
    area.x = std::max(0.0, start.x + delta.x());
    area.y = std::max(0.0, start.y + delta.y());
    // The size is kept and the position gives way: 85 moved by 8 with width 10 ends at 90.
    if (area.x + start.w > 100)
        area.x = 100 - start.w;
    if (area.y + start.h > 100)
        area.y = 100 - start.h;
    return area;
}

CGRect ResizedArea(const CGRect& start, Corner corner, QPointF delta)
{
    const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    const Axis horizontal = left ? dragLowEdge({start.x, start.w}, delta.x()) : dragHighEdge({start.x, start.w}, delta.x());
    const Axis vertical = top ? dragLowEdge({start.y, start.h}, delta.y()) : dragHighEdge({start.y, start.h}, delta.y());
    return {horizontal.position, vertical.position, horizontal.size, vertical.size};
}

CGRect NudgedArea(const CGRect& area, int command)
{
    namespace C = TouchscreenCommand;
    CGRect moved = area;
    switch (command) {
    case C::Up:
    case C::ShiftUp:
        moved.y = std::max(area.y - (command == C::Up ? 0.1 : 2), 0.0);
        break;
    case C::Down:
    case C::ShiftDown:
        moved.y = std::min(area.y + (command == C::Down ? 0.1 : 2), 100 - area.h);
        break;
    case C::Left:
    case C::ShiftLeft:
        moved.x = std::max(area.x - (command == C::Left ? 0.1 : 2), 0.0);
        break;
    case C::Right:
    case C::ShiftRight:
        moved.x = std::min(area.x + (command == C::Right ? 0.1 : 2), 100 - area.w);
        break;
    case C::ShorterUp:
        // Key steps may shrink an area to 0.2, below the 2 that a drag stops at.
        moved.h = std::max(area.h - 0.1, 0.2);
        break;
    case C::TallerDown:
        moved.h = std::min(area.h + 0.1, 100 - area.y);
        break;
    case C::NarrowerLeft:
        moved.w = std::max(area.w - 0.1, 0.2);
        break;
    case C::WiderRight:
        moved.w = std::min(area.w + 0.1, 100 - area.x);
        break;
    default:
        break;
    }
    return moved;
}

CGRect CenteredHorizontally(const CGRect& area)
{
    CGRect centred = area;
    if (area.w < 100) {
        centred.x = (100 - area.w) / 2;
    } else {
        centred.w = 100;
        centred.x = 0;
    }
    return centred;
}

CGRect CenteredVertically(const CGRect& area)
{
    CGRect centred = area;
    if (area.h < 100) {
        centred.y = (100 - area.h) / 2;
    } else {
        centred.h = 100;
        centred.y = 0;
    }
    return centred;
}

QPointF NewItemPosition(QPoint click, const QRect& display)
{
    if (display.width() <= 0 || display.height() <= 0)
        return {};
    const double x = (click.x() - display.left()) * 100.0 / display.width();
    const double y = (click.y() - display.top()) * 100.0 / display.height();
    // The cap of 90 leaves a new item at least 10 percent of room to the right and below.
    return {std::clamp(x, 0.0, 90.0), std::clamp(y, 0.0, 90.0)};
}

QRect DisplayRectFor(const QSize& client, int left, const QSize& canvas)
{
    if (canvas.width() <= 0 || canvas.height() <= 0)
        return {left, 0, 0, 0};
    // Fits the width first, never above the canvas width, then the height. A canvas of 1600 by
    // 1200 in a client of 1000 by 500 with left 200 gives 800 by 600, too high, and ends as 666 by
    // 500.
    qint64 width = std::min<qint64>(std::max(client.width() - left, 0), canvas.width());
    qint64 height = width * canvas.height() / canvas.width();
    if (height > client.height()) {
        height = std::max(client.height(), 0);
        width = height * canvas.width() / canvas.height();
    }
    return {left, 0, int(width), int(height)};
}

int HandleRadiusFor(int canvasHeight, int displayHeight, int previous)
{
    // Seven display pixels expressed in canvas pixels: 1200 shown at 600 gives 14.
    return displayHeight > 0 ? canvasHeight * 7 / displayHeight : previous;
}

QSize CoverSize(const QSize& image, const QSize& screen)
{
    if (image.width() <= 0 || image.height() <= 0)
        return screen;
    qint64 height = qint64(image.height()) * screen.width() / image.width();
    qint64 width = screen.width();
    // Matching the width can leave the height short: 400 by 300 on 800 by 800 gives 800 by 600, so
    // the height is set to 800 and the width grows to 1066.
    if (height < screen.height()) {
        height = screen.height();
        width = qint64(screen.height()) * image.width() / image.height();
    }
    return {int(width), int(height)};
}
