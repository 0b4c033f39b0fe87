#pragma once

#include "model/GRect.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

/**
 * The geometry of the print layout editor. Page points are pixels of the print page (the canvas);
 * photo slots, images and QR codes are placed by their centre and turned about it by their angle in
 * degrees, clockwise on the page (y grows downwards). Integer steps (truncations and roundings) are
 * those the saved layouts were made with, so the same drag gives the same numbers.
 */

enum class DragMode { None, Move, Rotate, ResizeTopLeft, ResizeTopRight, ResizeBottomLeft, ResizeBottomRight };

enum class LayoutCursor { Default, Arrow, Hand, SizeAll, Rotate };

/** Centre, size and angle of a photo or QR code. */
struct ItemGeometry
{
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    double angle = 0;

    bool operator==(const ItemGeometry&) const = default;
};

/**
 * The page's rectangle in the window: right of the controls that end at left, at the top, never
 * larger than the canvas and shrunk to fit the client area with the canvas's aspect ratio. A client
 * narrower than left shows the page at its full width, limited by the client height only.
 */
QRect PageRectFor(const QSize& client, int left, const QSize& canvas);

/** The page point shown at a window point, in whole pixels; (0, 0) while the page has no width. */
QPoint WindowToPage(QPoint window, const QRect& pageRect, int canvasWidth);

/** Seven window pixels in page pixels: the reach of the handles and their radius. */
double HandleTolerance(int canvasWidth, const QRect& pageRect);

/** A page point in an item's frame (moved by minus its centre, turned back by its angle), rounded. */
QPoint ToItemFrame(QPointF page, double centreX, double centreY, double angle);

/** Whether a point of an item's frame lies on the item, edges included. */
bool InsideItem(QPoint local, double w, double h);

/**
 * Whether a page point lies on a caption whose measured bounds are (anchor x, anchor y, text width,
 * text height), turned by angle about the anchor; the text starts at, is centred on or ends at the
 * anchor by alignment.
 */
bool CaptionContains(const CGRect& bounds, double angle, const QString& alignment, QPoint page);

/** The drag a press at a point of the single selected item's frame starts, if any. */
std::optional<DragMode> PressModeAt(QPoint local, double w, double h, double tolerance);

/** The cursor shown while hovering a point of the single selected item's frame, if any. */
std::optional<LayoutCursor> HoverCursorAt(QPoint local, double w, double h, double tolerance);

/**
 * The angle after dragging the rotation handle from pressLocal (in the item's frame at the press) to
 * a page point, kept within 0 to 360; with snap a multiple of 15 degrees. Nothing when the press or the
 * pointer lies on the centre.
 */
std::optional<double> RotatedAngle(const ItemGeometry& origin, QPoint pressLocal, QPoint page, bool snap);

/**
 * The item after dragging one corner from pressLocal to a page point: the opposite corner stays, the
 * aspect ratio is kept and the size follows the pointer's projection on the line from the opposite
 * corner through the press point. Nothing when the pointer has crossed the stop lines of that
 * corner, the new size would be 25 pixels or less, or the press lay on the opposite corner.
 */
std::optional<ItemGeometry> ResizedGeometry(const ItemGeometry& origin, DragMode corner, QPoint pressLocal,
                                            QPoint page);

/** Half the width and half the height of the bounding box of a turned item. */
double HalfAcross(double w, double h, double angle);
double HalfDown(double w, double h, double angle);

/**
 * The size of a new photo slot on a page: half the page in its limiting direction at the photo's
 * aspect ratio ("normal" 4:3, "square", "dslr3to2", "video16to9"), wide for landscape settings and
 * tall otherwise; 0 x 0 for an unknown ratio.
 */
QSizeF NewSlotSize(const QString& aspectRatio, bool landscape, double pageWidth, double pageHeight);

/** A photo's size cut down to the aspect ratio about its centre; unchanged for an unknown ratio. */
QSizeF AspectFittedSize(const QString& aspectRatio, bool landscape, double w, double h);

/** The size of a new image item: the image's own when it is smaller than the page, else half the page. */
QSizeF ImageItemSize(const QSize& image, double pageWidth, double pageHeight);
