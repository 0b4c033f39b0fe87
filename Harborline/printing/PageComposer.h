#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

/** How a print image is put on the page. */
struct PageOptions
{
    bool doubleStrip = false;
    bool resizeToFit = false;
    bool autoBleed = false;
};

/**
 * Where the picture lands on the page, in device pixels: turned a quarter clockwise when its
 * orientation differs from the printable area's, doubled into a strip when asked, scaled to
 * output (fitted into the printable size when asked, up as well as down) and centred on the
 * physical page at offset, which is negative when the picture is larger and so is cut evenly.
 */
struct PagePlan
{
    QSize printable;
    QSize physical;
    bool rotate = false;
    bool doubleStrip = false;
    QSize picture; // after turning and doubling
    QSize output;
    QPoint offset;
    bool autoBleed = false;
};

/**
 * The page as the print thread composes it, pixel for pixel: a white page of the physical size,
 * the picture stretched to its output size by repeating or dropping pixels (never blending), and
 * with auto bleed the margins filled from the picture's edges: the first column and row to the
 * left and top, the second-to-last column and row to the right and bottom (overwriting the last).
 *
 * The page can be built in bands of rows, so a page at a high resolution never needs to be held
 * whole; every band is what the same rows of the whole page hold.
 */
namespace PageComposer {

/** The plan for an image of imageSize; printable and physical must not be empty. */
PagePlan PlanPage(QSize imageSize, QSize printable, QSize physical, const PageOptions& options);

/** The image turned and doubled as planned, in 32-bit RGB on black (transparency comes out black). */
QImage PreparePicture(const QImage& image, const PagePlan& plan);

/** Rows top to top + rows - 1 of the page, from the prepared picture. */
QImage ComposeBand(const QImage& picture, const PagePlan& plan, int top, int rows);

/** The whole page. */
QImage ComposePage(const QImage& picture, const PagePlan& plan);

} // namespace PageComposer
