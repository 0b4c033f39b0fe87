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

void ShrinkBitmapToFit(QImage& held, int maxWidth, int maxHeight)
{
    if (held.isNull() || maxWidth <= 0 || maxHeight <= 0)
        return;
    const qint64 width = held.width();
    const qint64 height = held.height();
    qint64 newWidth = std::min<qint64>(maxWidth, width);
    qint64 newHeight = height * newWidth / width;
    if (newHeight > maxHeight) {
        newHeight = maxHeight;
        newWidth = maxHeight * width / height;
    }
    newWidth = std::max<qint64>(newWidth, 1);
    newHeight = std::max<qint64>(newHeight, 1);
    if (newWidth == width && newHeight == height)
        return;
    QImage picture = blankPicture(int(newWidth), int(newHeight));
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
