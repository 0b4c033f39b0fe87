#pragma once

#include "texting/MediaAttachment.h"

#include <QImage>

/**
 * The picture a text links to, from the photo as loaded: turned upright by its EXIF
 * orientation, cut by the margins (when any is above 0), cropped (when x and y are 0 or more and
 * w and h above 0), shrunk to fit the largest size, and turned clockwise by 90, 180 or 270
 * degrees. A margin or crop that would leave no picture is not applied.
 */
QImage PrepareMediaPhoto(QImage picture, int exifOrientation, const MediaAttachment& attachment);
