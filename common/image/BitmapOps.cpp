/*
 * Makes changed pictures by building a new one and then moving it over the held one, so refused
 * arguments leave the held picture as it was. Cropping, shrinking and doubling draw on a black
 * RGB32 picture and lose alpha; resizing and centring draw on a cleared canvas in the source's
 * drawable format and keep it. Orientation takes two steps: LoadBitmapFile reports it, and
 * ApplyExifOrientation turns the pixels.
 */
#include "image/BitmapOps.h"

#include <QImageReader>
#include <QPainter>
#include <QTransform>

namespace {

QImage blankPicture(int width, int height)
{
    // QImage leaves new pixels uninitialised, so the fill is what makes uncovered parts black.
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}


// QPainter cannot draw on palette, grey or packed formats: such a picture would stay blank.
QImage drawable(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
    }
}

// Maps Qt's transformation flags to EXIF numbers, the reverse of what ApplyExifOrientation takes;
// no transformation gives 1.
int exifOrientationOf(QImageIOHandler::Transformations transformation)
{
    switch (transformation) {
    case QImageIOHandler::TransformationMirror:
        return 2;
    case QImageIOHandler::TransformationRotate180:
        return 3;
    case QImageIOHandler::TransformationFlip:
        return 4;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return 5;
    case QImageIOHandler::TransformationRotate90:
        return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return 7;
    case QImageIOHandler::TransformationRotate270:
        return 8;
    default:
        return 1;
    }
}

QImage blankCanvas(int width, int height, QImage::Format format)
{
    QImage canvas(width, height, format);
    // Zero is transparent in the alpha formats and black in RGB32.
    canvas.fill(0);
    return canvas;
}

} // namespace

QImage CopyBitmapRect(const QImage& source, const QRect& rect)
{
    if (source.isNull() || rect.width() <= 0 || rect.height() <= 0)
        return {};
    QImage picture = blankPicture(rect.width(), rect.height());
    QPainter painter(&picture);
    // The source is shifted so that the rectangle's corner lands on the origin: for a corner at
    // (100, 50) it is drawn at (-100, -50), and the painter clips the rest.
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
    // For 4000 x 3000 in a 1000 x 600 box, the width gives 1000 x 750; that is too high, so the
    // height becomes 600 and the width 600 * 4000 / 3000 = 800. The products are 64-bit so that
    // large sizes do not overflow.
    qint64 newWidth = std::min(maxWidth, width);
    qint64 newHeight = qint64(height) * newWidth / width;
    if (newHeight > maxHeight) {
        newHeight = maxHeight;
        newWidth = qint64(maxHeight) * width / height;
    }
    // A very flat picture can round to nothing: 5000 x 2 in a 100 x 100 box gives a height of 2 *
    // 100 / 5000 = 0, raised to 1.
    return {int(std::max<qint64>(newWidth, 1)), int(std::max<qint64>(newHeight, 1))};
}

void ShrinkBitmapToFit(QImage& held, int maxWidth, int maxHeight)
{
    if (held.isNull() || maxWidth <= 0 || maxHeight <= 0)
        return;
    const QSize size = FitSize(held.width(), held.height(), maxWidth, maxHeight);
    // A picture that already fits keeps its format and alpha, since it is not redrawn.
    if (size == held.size())
        return;
    QImage picture = blankPicture(size.width(), size.height());
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(picture.rect(), held);
    // The painter still refers to the local picture, so it has to end before the pixels are moved
    // out.
    painter.end();
    held = std::move(picture);
}

void MakeDoubleStrip(QImage& held)
{
    if (held.isNull())
        return;
    // A square picture goes side by side: 600 x 600 becomes 1200 x 600, while 600 x 400 becomes
    // 600 x 800.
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
    // Plain assignment would share the pixels until one side changes; copy() separates them at
    // once.
    return image.copy();
}

QImage LoadBitmapFile(const QString& path, int* exifOrientation)
{
    QImageReader reader(path);
    // With automatic turning on, a caller applying the reported orientation would turn the picture
    // twice.
    reader.setAutoTransform(false);
    if (exifOrientation)
        *exifOrientation = exifOrientationOf(reader.transformation());
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return drawable(image);
}

void ApplyExifOrientation(QImage& image, int orientation)
{
    if (image.isNull() || orientation < 2 || orientation > 8)
        return;
    QImage turned = drawable(image);
    // Mirroring first, then a clockwise turn, as the orientations are defined.
    switch (orientation) {
    case 2:
        turned = turned.mirrored(true, false);
        break;
    case 3:
        turned = turned.transformed(QTransform().rotate(180));
        break;
    case 4:
        turned = turned.mirrored(false, true);
        break;
    case 5:
        // The turn takes pixel (x, y) to (height - 1 - y, x), and the mirroring takes that to (y,
        // x): a transpose.
        turned = turned.transformed(QTransform().rotate(90)).mirrored(true, false);
        break;
    case 6:
        turned = turned.transformed(QTransform().rotate(90));
        break;
    case 7:
        // Here the turn gives (y, width - 1 - x) and the mirroring (height - 1 - y, width - 1 -
        // x), the transverse.
        turned = turned.transformed(QTransform().rotate(270)).mirrored(true, false);
        break;
    case 8:
        turned = turned.transformed(QTransform().rotate(270));
        break;
    }
    image = std::move(turned);
}

void ResizeBitmap(QImage& held, int width, int height)
{
    if (held.isNull() || width <= 0 || height <= 0 || held.size() == QSize(width, height))
        return;
    const QImage source = drawable(held);
    QImage resized = blankCanvas(width, height, source.format());
    QPainter painter(&resized);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Source mode writes the alpha values as they are instead of blending them with the empty
    // canvas.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(resized.rect(), source);
    painter.end();
    held = std::move(resized);
}

void CenterBitmapOnCanvas(QImage& held, int width, int height)
{
    if (held.isNull() || width <= 0 || height <= 0)
        return;
    const QImage source = drawable(held);
    QImage canvas = blankCanvas(width, height, source.format());
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // An offset may be negative: a source 151 wide on a canvas of 100 starts at -51 / 2 = -25,
    // losing 25 columns on the left and 26 on the right.
    painter.drawImage(QPoint((width - source.width()) / 2, (height - source.height()) / 2), source);
    painter.end();
    held = std::move(canvas);
}
