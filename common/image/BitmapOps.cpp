#include "image/BitmapOps.h"

#include <QPainter>

namespace {

QImage blankPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

} // namespace

QImage CopyBitmapRect(const QImage& source, const QRect& rect)
{
    if (source.isNull() || rect.width() <= 0 || rect.height() <= 0)
        return {};
    QImage picture = blankPicture(rect.width(), rect.height());
    QPainter painter(&picture);
    painter.drawImage(QPoint(-rect.x(), -rect.y()), source);
    return picture;
}

void CropBitmap(QImage& held, const QRect& rect)
{
    QImage cropped = CopyBitmapRect(held, rect);
    if (!cropped.isNull())
        held = std::move(cropped);
}

QSize FitSize(int width, int height, int maxWidth, int maxHeight)
{
    qint64 newWidth = std::min(maxWidth, width);
    qint64 newHeight = qint64(height) * newWidth / width;
    if (newHeight > maxHeight) {
        newHeight = maxHeight;
        newWidth = qint64(maxHeight) * width / height;
    }
    return {int(std::max<qint64>(newWidth, 1)), int(std::max<qint64>(newHeight, 1))};
}

void ShrinkBitmapToFit(QImage& held, int maxWidth, int maxHeight)
{
    if (held.isNull() || maxWidth <= 0 || maxHeight <= 0)
        return;
    const QSize size = FitSize(held.width(), held.height(), maxWidth, maxHeight);
    if (size == held.size())
        return;
    QImage picture = blankPicture(size.width(), size.height());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(picture.rect(), held);
    painter.end();
    held = std::move(picture);
}

void MakeDoubleStrip(QImage& held)
{
    if (held.isNull())
        return;
    const bool stacked = held.width() > held.height();
    QImage picture = stacked ? blankPicture(held.width(), held.height() * 2)
                             : blankPicture(held.width() * 2, held.height());
    QPainter painter(&picture);
    painter.drawImage(0, 0, held);
    painter.drawImage(stacked ? QPoint(0, held.height()) : QPoint(held.width(), 0), held);
    painter.end();
    held = std::move(picture);
}

QImage CopyBitmap(const QImage& image)
{
    return image.copy();
}
