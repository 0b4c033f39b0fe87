#include "screens/ScreenBackground.h"

#include <climits>

#include <QImageReader>
#include <QPainter>

#include "image/BitmapOps.h"
#include "screens/ScreenComposer.h"
#include "themes/ThemeAssets.h"
#include "themes/ThemeFiles.h"
#include "wizard/SetupAnswers.h"

namespace {

using Canvas = ScreenComposer::Canvas;

constexpr int kAllocationLimitMb = int(kThemeImageByteLimit / (1024 * 1024));

bool turnsSideways(const QImageReader& reader)
{
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

// Decodes a picture, at the given size (stretched) when one is asked for; JPEGs are then decoded
// at that size directly, so a large photo never lies in memory at its full size.
QImage readPicture(QImageReader& reader, const QSize& size = {})
{
    reader.setAllocationLimit(kAllocationLimitMb);
    if (!size.isEmpty())
        reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.width() <= 0)
        return {};
    return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
               ? image
               : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage userPicture(const QString& path, int width, int height)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.isEmpty())
        return {};
    // The reader turns the picture after decoding it; the cover size is that of the turned picture.
    const bool sideways = turnsSideways(reader);
    if (sideways)
        size.transpose();
    QSize cover = size == QSize(width, height) ? size : CoverSize(size, width, height);
    if (cover.isEmpty())
        return {};
    if (sideways)
        cover.transpose();
    QImage picture = readPicture(reader, cover == reader.size() ? QSize() : cover);
    if (picture.isNull())
        return {};
    if (sideways)
        cover.transpose();
    ResizeBitmap(picture, cover.width(), cover.height());
    if (picture.width() > width || picture.height() > height)
        CenterBitmapOnCanvas(picture, width, height);
    return picture;
}

QString themeFile(const ScreenComposer& screens, const QString& name)
{
    return FindThemeFile(name, screens.Portrait(), screens.ThemeFolder(), screens.DeviceFamily());
}

bool drawUserPicture(ScreenComposer& screens, QPainter& painter, const QString& path)
{
    if (path.isEmpty())
        return false;
    const QImage picture = userPicture(path, screens.Width(), screens.Height());
    if (picture.isNull())
        return false;
    painter.drawImage(0, 0, picture);
    return true;
}

bool drawTiled(ScreenComposer& screens, QPainter& painter)
{
    const QString path = themeFile(screens, QStringLiteral("background_tiled.jpg"));
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    const QImage tile = readPicture(reader);
    if (tile.isNull())
        return false;
    // One brush fill however small the tile, rows and columns from the top-left corner.
    painter.setBrushOrigin(0, 0);
    painter.fillRect(0, 0, screens.Width(), screens.Height(), QBrush(tile));
    return true;
}

bool drawCropped(ScreenComposer& screens, QPainter& painter)
{
    const QString path = themeFile(screens, QStringLiteral("background_cropped.jpg"));
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isEmpty())
        return false;
    const QSize cover = CoverSize(size, screens.Width(), screens.Height());
    const QImage picture = readPicture(reader, cover);
    if (picture.isNull())
        return false;
    painter.drawImage(QRect(QPoint(0, 0), cover), picture);
    return true;
}

// The stretched background is the last theme choice: when it is found but does not load, the
// colour is used, not the plain background.jpg.
bool drawStretched(ScreenComposer& screens, QPainter& painter)
{
    QString path = themeFile(screens, QStringLiteral("background_stretched.jpg"));
    if (path.isEmpty())
        path = themeFile(screens, QStringLiteral("background.jpg"));
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    const QImage picture = readPicture(reader, QSize(screens.Width(), screens.Height()));
    if (picture.isNull())
        return false;
    painter.drawImage(QRect(0, 0, screens.Width(), screens.Height()), picture);
    return true;
}

} // namespace

QColor BackgroundColour(uint32_t colourRef)
{
    return QColor(int(colourRef & 0xff), int((colourRef >> 8) & 0xff), int((colourRef >> 16) & 0xff), 255);
}

QSize CoverSize(const QSize& imageSize, int width, int height)
{
    const qint64 w = imageSize.width();
    const qint64 h = imageSize.height();
    if (w <= 0 || h <= 0)
        return {};
    const qint64 newHeight = h * width / w;
    const qint64 newWidth = newHeight >= height ? width : w * height / h;
    const qint64 coverHeight = newHeight >= height ? newHeight : height;
    // A picture of extreme shape would need a canvas no reader may allocate: none is made.
    if (newWidth > INT_MAX || coverHeight > INT_MAX)
        return {};
    return QSize(int(newWidth), int(coverHeight));
}

void DrawScreenBackground(ScreenComposer& screens, const SetupAnswers& answers)
{
    const QColor colour = BackgroundColour(answers.backgroundColor);
    if (!answers.useDefaultBackground) {
        screens.Clear(Canvas::Background, colour);
        return;
    }
    QPainter painter(&screens.Image(Canvas::Background));
    screens.PreparePainter(painter, Canvas::Background);
    if (drawUserPicture(screens, painter, answers.backgroundImage) || drawTiled(screens, painter)
        || drawCropped(screens, painter) || drawStretched(screens, painter))
        return;
    painter.fillRect(0, 0, screens.Width(), screens.Height(), colour);
}
