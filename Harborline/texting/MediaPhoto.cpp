/*
 * Applies a text request's picture settings in a fixed order. Margins are measured on the upright
 * picture, the crop on what the margins left, and the size limit on what the crop left.
 */
#include "texting/MediaPhoto.h"

#include "image/BitmapOps.h"

#include <QTransform>

#include <algorithm>

namespace {

void cutMargins(QImage& picture, const MediaAttachment& a)
{
    if (a.marginTop <= 0 && a.marginLeft <= 0 && a.marginBottom <= 0 && a.marginRight <= 0)
        return;
    // An absent margin of -1 counts as 0: 800 x 600 with left 20, right 30 and top 10 leaves 750 x
    // 590.
    const int x = std::max(a.marginLeft, 0);
    const int y = std::max(a.marginTop, 0);
    const QRect rect(x, y, picture.width() - x - std::max(a.marginRight, 0),
                     picture.height() - y - std::max(a.marginBottom, 0));
    if (!rect.isEmpty())
        CropBitmap(picture, rect);
}

void crop(QImage& picture, const MediaAttachment& a)
{
    if (a.cropX < 0 || a.cropY < 0 || a.cropWidth <= 0 || a.cropHeight <= 0)
        return;
    // Parts beyond the edge are cut off: x 300 and w 200 in a picture 400 wide keep 100.
    const QRect rect = QRect(a.cropX, a.cropY, std::min(a.cropWidth, picture.width()),
                             std::min(a.cropHeight, picture.height()))
        & picture.rect();
    if (!rect.isEmpty())
        CropBitmap(picture, rect);
}

} // namespace

QImage PrepareMediaPhoto(QImage picture, int exifOrientation, const MediaAttachment& attachment)
{
    if (picture.isNull())
        return picture;
    ApplyExifOrientation(picture, exifOrientation);
    cutMargins(picture, attachment);
    crop(picture, attachment);
    if (picture.width() > attachment.maxWidth || picture.height() > attachment.maxHeight)
        ShrinkBitmapToFit(picture, attachment.maxWidth, attachment.maxHeight);
    // The limits apply before this turn, so 500 x 300 comes out as 300 x 500 at 90 degrees.
    if (attachment.rotate == 90 || attachment.rotate == 180 || attachment.rotate == 270)
        picture = picture.transformed(QTransform().rotate(attachment.rotate));
    return picture;
}
