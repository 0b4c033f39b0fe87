/*
 * Reads pictures from one folder, converts them to a quickly drawn format and keeps them in
 * memory, so drawing a page needs no file access. The background and overlay are fitted to a
 * canvas size on first use, and item pictures are cropped and scaled to the size drawn. Each
 * derived picture is remembered by what it was made for, so replacing a source must also discard
 * what came from it. Returned references and pointers lead to members or hash entries and hold
 * only until a later call changes those.
 */
#include "printlayout/LayoutImages.h"

#include "fs/SafePath.h"
#include "image/BitmapOps.h"

#include <QPainter>

#include <algorithm>

const QString LayoutImages::kBackgroundName = QStringLiteral("background.jpg");
const QString LayoutImages::kOverlayName = QStringLiteral("overlay.png");

namespace {

bool isPlainName(const QString& name)
{
    // Both separators and the two dot names are refused before the path is resolved: "a/b.png" and
    // ".." fail, while "a..b.png" passes.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..";
}

// Premultiplied pixels draw fastest under a transform and over other pixels.
QImage drawable(QImage image)
{
    if (image.isNull())
        return image;
    // Both formats use 32 bits per pixel, which visibleParts needs to read scan lines as QRgb.
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

void LayoutImages::setFolder(const QString& folder)
{
    // Pictures already loaded are kept; they change only when reloaded, released or cleared.
    m_folder = folder;
}

QString LayoutImages::pathOf(const QString& name) const
{
    if (m_folder.isEmpty() || !isPlainName(name))
        return {};
    return ResolveSafePath(m_folder, name).value_or(QString());
}

QImage LayoutImages::load(const QString& name) const
{
    const QString path = pathOf(name);
    if (path.isEmpty())
        return {};
    QImage image = LoadBitmapFile(path);
    // A failed decode has no size either, so callers need only test for a null image.
    if (image.width() == 0 || image.height() == 0)
        return {};
    return image;
}

void LayoutImages::reloadBackground()
{
    m_background = drawable(load(kBackgroundName));
    // An invalid size matches no canvas in place(), which forces a new placement even when the
    // canvas is unchanged.
    m_backgroundFor = {};
    // The page base has the old background painted into it, so it must be rebuilt too.
    m_baseStale = true;
}

void LayoutImages::reloadOverlay()
{
    m_overlay = drawable(load(kOverlayName));
    m_overlayFor = {};
}

void LayoutImages::releaseBackground()
{
    m_background = {};
    m_backgroundFor = {};
    m_baseStale = true;
}

void LayoutImages::releaseOverlay()
{
    m_overlay = {};
    m_overlayFor = {};
}

void LayoutImages::place(const QImage& source, const QSize& canvas, Placed& placed, QSize& placedFor)
{
    // Only the size is compared, so code that replaces source must reset placedFor. The empty test
    // stops an empty canvas from counting as already placed.
    if (placedFor == canvas && !placedFor.isEmpty())
        return;
    // The size is noted before the null test, so a missing picture is also remembered and costs
    // nothing at later drawings.
    placedFor = canvas;
    placed = {};
    if (source.isNull() || canvas.isEmpty())
        return;
    const QSize size = FitSize(source.width(), source.height(), canvas.width(), canvas.height());
    placed.image = size == source.size() ? source
                                         : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Integer division puts an odd spare pixel on the right or bottom: a picture 1200 wide on a
    // canvas of 1801 starts at 300 and leaves 301 after it.
    placed.at = {(canvas.width() - size.width()) / 2, (canvas.height() - size.height()) / 2};
    placed.parts = visibleParts(placed.image);
}

// Finds the rectangles worth blending, in the image's own coordinates, so that large transparent
// areas can be skipped. A fully transparent image gives an empty list.
QList<QRect> LayoutImages::visibleParts(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return {image.rect()};
    // Tiles with a visible pixel, joined along each row of tiles and cut to the rows with one.
    constexpr int tile = 64;
    QList<QRect> parts;
    for (int top = 0; top < image.height(); top += tile) {
        const int bottom = std::min(top + tile, image.height());
        // These starting values leave last below first when no row of the strip has a visible
        // pixel.
        int first = bottom;
        int last = top - 1;
        for (int y = top; y < bottom; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            if (std::any_of(row, row + image.width(), [](QRgb pixel) { return qAlpha(pixel) != 0; })) {
                first = std::min(first, y);
                last = y;
            }
        }
        if (last < first)
            continue;
        // Neighbouring visible tiles become one rectangle. In an image 200 wide with only the
        // tiles at 64 and 128 visible, the run starts at 64 and closes at 192, giving a width of
        // 128.
        int runStart = -1;
        for (int left = 0; left < image.width(); left += tile) {
            const int right = std::min(left + tile, image.width());
            bool visible = false;
            for (int y = top; y < bottom && !visible; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                visible = std::any_of(row + left, row + right, [](QRgb pixel) { return qAlpha(pixel) != 0; });
            }
            if (visible && runStart < 0)
                runStart = left;
            if (!visible && runStart >= 0) {
                parts.append(QRect(runStart, first, left - runStart, last + 1 - first));
                runStart = -1;
            }
        }
        // A run that reaches the right edge meets no empty tile to close it, and the last tile may
        // be narrower than 64.
        if (runStart >= 0)
            parts.append(QRect(runStart, first, image.width() - runStart, last + 1 - first));
    }
    return parts;
}

const LayoutImages::Placed& LayoutImages::placedBackground(const QSize& canvas)
{
    place(m_background, canvas, m_placedBackground, m_backgroundFor);
    return m_placedBackground;
}

const LayoutImages::Placed& LayoutImages::placedOverlay(const QSize& canvas)
{
    place(m_overlay, canvas, m_placedOverlay, m_overlayFor);
    return m_placedOverlay;
}

const QImage& LayoutImages::pageBase(const QSize& canvas, QRgb colour)
{
    if (!m_baseStale && m_base.size() == canvas && m_baseColour == colour)
        return m_base;
    m_base = QImage(canvas, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the background need not cover the whole canvas.
    m_base.fill(colour);
    const Placed& background = placedBackground(canvas);
    if (!background.image.isNull()) {
        // The painter's scope ends before m_base is returned, so nothing is still painting on it.
        QPainter painter(&m_base);
        painter.drawImage(background.at, background.image);
    }
    m_baseColour = colour;
    m_baseStale = false;
    return m_base;
}

const QImage* LayoutImages::bitmap(const QString& name) const
{
    const auto found = m_bitmaps.constFind(name);
    return found == m_bitmaps.constEnd() ? nullptr : &found.value();
}

bool LayoutImages::loadBitmap(const QString& name, const QSize& page)
{
    QImage image = load(name);
    if (image.isNull())
        return false;
    if (image.width() > page.width() || image.height() > page.height()) {
        // The lower limit of 1 keeps a page without width or height from passing a zero to the
        // fit.
        const QSize size = FitSize(image.width(), image.height(), std::max(page.width(), 1), std::max(page.height(), 1));
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    SetCachedBitmap(name, std::move(image));
    return true;
}

void LayoutImages::SetCachedBitmap(const QString& name, QImage bitmap)
{
    m_bitmaps.insert(name, drawable(std::move(bitmap)));
    // Scaled copies are keyed by name and not by content, so the old picture would otherwise still
    // be shown under this name.
    m_drawnBitmaps.clear();
}

void LayoutImages::ClearBitmapCache()
{
    m_bitmaps.clear();
    m_drawnBitmaps.clear();
}

// Gives the named picture cropped to part and scaled to size. An empty size returns the unscaled
// source, so the caller must compare sizes before drawing. Use the pointer before the next call,
// which may empty or grow the hash.
const QImage* LayoutImages::drawnBitmap(const QString& name, const QRect& part, const QSize& size)
{
    const QImage* source = bitmap(name);
    if (!source || size.isEmpty())
        return source;
    // The numbers are filled in before the name is joined on, so a "%1" in a file name stays as it
    // is. The control character keeps a name ending in digits apart from the numbers.
    const QString key = name + QStringLiteral("\x1f%1 %2 %3 %4 %5 %6")
                                   .arg(part.x())
                                   .arg(part.y())
                                   .arg(part.width())
                                   .arg(part.height())
                                   .arg(size.width())
                                   .arg(size.height());
    if (const auto found = m_drawnBitmaps.constFind(key); found != m_drawnBitmaps.constEnd())
        return &found.value();
    // A drag that resizes an item makes a new size at every step.
    if (m_drawnBitmaps.size() >= 32)
        m_drawnBitmaps.clear();
    const QImage shown = part == source->rect() ? *source : source->copy(part);
    if (shown.isNull())
        return nullptr;
    return &*m_drawnBitmaps.insert(key, shown.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
