#include "printlayout/LayoutImages.h"

#include "fs/SafePath.h"
#include "image/BitmapOps.h"

const QString CLayoutImages::kBackgroundName = QStringLiteral("background.jpg");
const QString CLayoutImages::kOverlayName = QStringLiteral("overlay.png");

namespace {

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u"." && name != u"..";
}

// Premultiplied pixels draw fastest under a transform and over other pixels.
QImage drawable(QImage image)
{
    if (image.isNull())
        return image;
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

void CLayoutImages::SetFolder(const QString& folder)
{
    m_folder = folder;
}

QString CLayoutImages::PathOf(const QString& name) const
{
    if (m_folder.isEmpty() || !isPlainName(name))
        return {};
    return ResolveSafePath(m_folder, name).value_or(QString());
}

QImage CLayoutImages::load(const QString& name) const
{
    const QString path = PathOf(name);
    if (path.isEmpty())
        return {};
    QImage image = LoadBitmapFile(path);
    if (image.width() == 0 || image.height() == 0)
        return {};
    return image;
}

void CLayoutImages::ReloadBackground()
{
    m_background = drawable(load(kBackgroundName));
    m_backgroundFor = {};
}

void CLayoutImages::ReloadOverlay()
{
    m_overlay = drawable(load(kOverlayName));
    m_overlayFor = {};
}

void CLayoutImages::ReleaseBackground()
{
    m_background = {};
    m_backgroundFor = {};
}

void CLayoutImages::ReleaseOverlay()
{
    m_overlay = {};
    m_overlayFor = {};
}

void CLayoutImages::place(const QImage& source, const QSize& canvas, Placed& placed, QSize& placedFor)
{
    if (placedFor == canvas && !placedFor.isEmpty())
        return;
    placedFor = canvas;
    placed = {};
    if (source.isNull() || canvas.isEmpty())
        return;
    const QSize size = FitSize(source.width(), source.height(), canvas.width(), canvas.height());
    placed.image = size == source.size() ? source
                                         : source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    placed.at = {(canvas.width() - size.width()) / 2, (canvas.height() - size.height()) / 2};
}

const CLayoutImages::Placed& CLayoutImages::PlacedBackground(const QSize& canvas)
{
    place(m_background, canvas, m_placedBackground, m_backgroundFor);
    return m_placedBackground;
}

const CLayoutImages::Placed& CLayoutImages::PlacedOverlay(const QSize& canvas)
{
    place(m_overlay, canvas, m_placedOverlay, m_overlayFor);
    return m_placedOverlay;
}

const QImage* CLayoutImages::Bitmap(const QString& name) const
{
    const auto found = m_bitmaps.constFind(name);
    return found == m_bitmaps.constEnd() ? nullptr : &found.value();
}

bool CLayoutImages::LoadBitmap(const QString& name, const QSize& page)
{
    QImage image = load(name);
    if (image.isNull())
        return false;
    if (image.width() > page.width() || image.height() > page.height()) {
        const QSize size = FitSize(image.width(), image.height(), std::max(page.width(), 1), std::max(page.height(), 1));
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    SetCachedBitmap(name, std::move(image));
    return true;
}

void CLayoutImages::SetCachedBitmap(const QString& name, QImage bitmap)
{
    m_bitmaps.insert(name, drawable(std::move(bitmap)));
}
