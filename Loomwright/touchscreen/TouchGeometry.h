#pragma once

#include "model/GRect.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>

/**
 * The geometry of the touchscreen editor. Touch areas are in percent of the screen (x and w of its
 * width, y and h of its height); the window shows the screen in the display rectangle.
 */

/** The window rectangle of an area; contains() counts left and top in, right and bottom out. */
struct WindowRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(QPoint point) const
    {
        return point.x() >= left && point.x() < right && point.y() >= top && point.y() < bottom;
    }
};

WindowRect WindowRectOf(const CGRect& area, const QRect& display);

enum class Corner { TopLeft, TopRight, BottomRight, BottomLeft };

/** The first corner, in the order of the enum, closer than tolerance to point in both directions. */
std::optional<Corner> CornerNear(const WindowRect& rect, QPoint point, int tolerance);

/** A window-pixel movement in percent of the display rectangle. */
QPointF PercentDelta(QPoint delta, const QRect& display);

/** An area moved by delta percent, kept on the screen; its size stays. */
CGRect MovedArea(const CGRect& start, QPointF delta);

/** An area resized by dragging one corner by delta percent: the opposite edges stay, at least 2 percent. */
CGRect ResizedArea(const CGRect& start, Corner corner, QPointF delta);

/** The area after a nudge or size key (TouchscreenCommand ids); other ids leave it. */
CGRect NudgedArea(const CGRect& area, int command);

CGRect CenteredHorizontally(const CGRect& area);
CGRect CenteredVertically(const CGRect& area);

/** Where a new item goes for a click: its percent position, each limited to 0..90. */
QPointF NewItemPosition(QPoint click, const QRect& display);

/**
 * The display rectangle: left of it the controls, as wide as the client area leaves but never wider
 * than the canvas, with the canvas's aspect ratio, and never higher than the client area.
 */
QRect DisplayRectFor(const QSize& client, int left, const QSize& canvas);

/** The handle radius in canvas pixels, 7 window pixels; previous when the display has no height. */
int HandleRadiusFor(int canvasHeight, int displayHeight, int previous);

/** The size an image is scaled to so that it covers the screen, keeping its aspect ratio. */
QSize CoverSize(const QSize& image, const QSize& screen);
