/*
 * Paints one GIF frame per call from a plan. The constructor reads the shared images once at their
 * drawn size, and Compose stacks the layers, later ones covering earlier ones. DrawFitted uses a
 * shared image when it is given one and otherwise reads the file for that frame. Compose changes
 * no member, so frames can be requested in any order.
 */
#include "gif/GifFrameComposer.h"

#include "gif/GifFrameGeometry.h"

#include <QFont>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace {

// Frames are drawn at 96 dots per inch, so that the 20-point text has the tablet's size.
constexpr int kDotsPerMeter96 = 3780;

const QColor kPhotoBoxColor(150, 150, 150, 128);
const QColor kPlaceholderColor(200, 120, 120);

QImage readScaled(const QString& path, QSize size)
{
    QImageReader reader(path);
    if (reader.size() != size)
        reader.setScaledSize(size);
    QImage image = reader.read();
    // The target size is already computed by the caller, so the aspect ratio is not applied a
    // second time.
    if (!image.isNull() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

GifFrameComposer::GifFrameComposer(const GifFramePlan& plan)
    : m_plan(plan)
{
    if (!m_plan.DefaultBackground().isEmpty())
        m_defaultBackground = ReadFitted(m_plan.FilePath(m_plan.DefaultBackground()));
    if (!m_plan.DefaultOverlay().isEmpty())
        m_defaultOverlay = ReadFitted(m_plan.FilePath(m_plan.DefaultOverlay()));
    if (!m_plan.LogoOverlay().isEmpty())
        m_logoOverlay = ReadFitted(m_plan.FilePath(m_plan.LogoOverlay()));
    if (!m_plan.SilhouettePath().isEmpty()) {
        const QRect at = SilhouetteRect(QImageReader(m_plan.SilhouettePath()).size(), m_plan.Placement());
        if (!at.isEmpty())
            m_silhouette = readScaled(m_plan.SilhouettePath(), at.size());
    }
}

GifFrameComposer::Fitted GifFrameComposer::ReadFitted(const QString& path) const
{
    const QSize frame = m_plan.FrameSize();
    // The size is asked for first, so that the image can be read directly at its drawn size. An
    // empty rectangle gives a null image, which draws nothing.
    const QRect at = FitImageRect(QImageReader(path).size(), frame.width(), frame.height());
    if (at.isEmpty())
        return {};
    return {readScaled(path, at.size()), at.topLeft()};
}

void GifFrameComposer::DrawFitted(QPainter& painter, const QString& name, const Fitted& cached) const
{
    // Null means that the caller passed no shared image or that the shared one could not be read;
    // either way the file is read now.
    if (cached.image.isNull()) {
        const Fitted own = ReadFitted(m_plan.FilePath(name));
        painter.drawImage(own.at, own.image);
        return;
    }
    painter.drawImage(cached.at, cached.image);
}

QImage GifFrameComposer::Compose(int index) const
{
    const QSize size = m_plan.FrameSize();
    if (size.width() <= 0 || size.height() <= 0 || index < 0 || index >= m_plan.FrameCount())
        return {};
    QImage frame(size, QImage::Format_ARGB32);
    if (frame.isNull())
        return {};
    // Point sizes follow the image's resolution: 3780 dots per meter are 96 per inch, so 20 points
    // become about 27 pixels.
    frame.setDotsPerMeterX(kDotsPerMeter96);
    frame.setDotsPerMeterY(kDotsPerMeter96);
    frame.fill(Qt::white);

    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const GifFrameInfo info = m_plan.FrameAt(index);
    if (info.kind != GifFrameInfo::Kind::Photo) {
        DrawFitted(painter, info.image, {});
        return frame;
    }

    if (!info.background.isEmpty()) {
        // The cached image belongs to the default name; a frame with its own background must not
        // get it.
        const bool isDefault = info.background == m_plan.DefaultBackground();
        DrawFitted(painter, info.background, isDefault ? m_defaultBackground : Fitted{});
    }
    // Drawn between background and overlays, so the first cannot hide the box and the others can
    // lie over it.
    DrawPhotoBox(painter, info);
    if (!info.overlay.isEmpty()) {
        const bool isDefault = info.overlay == m_plan.DefaultOverlay();
        DrawFitted(painter, info.overlay, isDefault ? m_defaultOverlay : Fitted{});
    }
    if (info.logoOverlay)
        DrawFitted(painter, m_plan.LogoOverlay(), m_logoOverlay);
    return frame;
}

void GifFrameComposer::DrawPhotoBox(QPainter& painter, const GifFrameInfo& frame) const
{
    const QPen outline(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    const QRect box = m_plan.PhotoBox();
    if (m_plan.FillPhotoBox())
        painter.fillRect(box, kPhotoBoxColor);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    // Qt's one-pixel outline reaches one pixel past the fill at the right and bottom: a box at 10
    // with width 100 fills 10 to 109, and its line lies on 110.
    painter.drawRect(box);

    const QRect placement = m_plan.Placement();
    // The image is already scaled; the rectangle is computed again just for its top left corner.
    if (!m_silhouette.isNull())
        painter.drawImage(SilhouetteRect(m_silhouette.size(), placement).topLeft(), m_silhouette);
    else
        painter.fillRect(placement, kPlaceholderColor);
    // The black pen and empty brush are still set, so this frames the placement without covering
    // it.
    painter.drawRect(placement);

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int middle = placement.y() + placement.height() / 2;
    // The two texts meet at the middle line. With y 100 and height 80, middle is 140 and tall is
    // 200: the first rectangle spans -60 to 140 with its text at the bottom, the second starts at
    // 140 with its text at the top.
    const int tall = std::max(placement.height(), 200);
    const int flags = Qt::AlignHCenter | Qt::TextDontClip | Qt::TextSingleLine;
    painter.drawText(QRect(placement.x(), middle - tall, placement.width(), tall), flags | Qt::AlignBottom,
                     QStringLiteral("Photo %1 of %2").arg(frame.shownPhoto).arg(m_plan.Counts().photosPerCycle));
    painter.drawText(QRect(placement.x(), middle, placement.width(), tall), flags | Qt::AlignTop,
                     QStringLiteral("GIF frame %1 of %2").arg(frame.gifFrame).arg(m_plan.TotalFrames()));
}
