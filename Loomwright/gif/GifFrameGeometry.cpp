/*
 * Turns settings rectangles and image sizes into whole-pixel QRects, with no state kept between
 * calls. Settings values are clamped by WholePixel before any layout, and image scaling multiplies
 * in qint64, so large sizes do not overflow int on the way.
 */
#include "gif/GifFrameGeometry.h"

#include <algorithm>

namespace {

// The shape of the photo, height over width in landscape.
double photoAspect(const QString& aspectRatio)
{
    if (aspectRatio == u"normal")
        return 0.75;
    if (aspectRatio == u"dslr3to2")
        return 2.0 / 3.0;
    if (aspectRatio == u"video16to9")
        return 0.5625;
    // "square" and any unknown name end here.
    return 1;
}

} // namespace

QRect FitImageRect(QSize image, int width, int height)
{
    qint64 w = image.width();
    qint64 h = image.height();
    if (w <= 0 || h <= 0)
        return {};
    // Each step scales from the original size, so rounding does not add up. A 4000x3000 image in a
    // 600x400 box first becomes 600x450, then 533x400, placed at x 33.
    if (width < w) {
        h = qint64(width) * image.height() / image.width();
        w = width;
    }
    if (height < h) {
        w = qint64(height) * image.width() / image.height();
        h = height;
    }
    return QRect(int((width - w) / 2), int((height - h) / 2), int(w), int(h));
}

int WholePixel(double value)
{
    // Keeps the x + width - 1 that QRect computes within int.
    constexpr double kLimit = 1e9;
    // Only NaN differs from itself; clamp would pass it on to an undefined int conversion.
    if (!(value == value))
        return 0;
    return int(std::clamp(value, -kLimit, kLimit));
}

QRect WholePixels(const CGRect& rect)
{
    return QRect(WholePixel(rect.x), WholePixel(rect.y), WholePixel(rect.w), WholePixel(rect.h));
}

QRect GifPhotoPlacement(const CGRect& box, bool cropToFit, const QString& aspectRatio, bool landscape)
{
    const QRect whole = WholePixels(box);
    if (cropToFit)
        return whole;
    const double t = photoAspect(aspectRatio);
    double width = whole.width();
    double height = landscape ? width * t : width / t;
    // Portrait "normal" in a 600x600 box starts as 600x800, so it becomes 450x600.
    if (height > whole.height()) {
        height = whole.height();
        width = landscape ? height / t : height * t;
    }
    return QRect(int(whole.x() + (whole.width() - width) / 2), int(whole.y() + (whole.height() - height) / 2),
                 int(width), int(height));
}

QRect SilhouetteRect(QSize silhouette, const QRect& placement)
{
    const QRect fitted = FitImageRect(silhouette, placement.width(), placement.height());
    // Only the fitted size is used; FitImageRect's vertical centring is dropped.
    return QRect(placement.x() + (placement.width() - fitted.width()) / 2,
                 placement.y() + placement.height() - fitted.height(), fitted.width(), fitted.height());
}

QRect GifPreviewRect(QSize area, QSize gif)
{
    if (gif.width() <= 0 || gif.height() <= 0 || area.width() <= 0 || area.height() <= 0)
        return {};
    qint64 width = std::min(area.width(), gif.width());
    qint64 height = width * gif.height() / gif.width();
    if (height > area.height()) {
        height = area.height();
        width = height * gif.width() / gif.height();
    }
    return QRect(0, 0, int(width), int(height));
}
