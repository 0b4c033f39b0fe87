#pragma once

#include "model/GRect.h"

#include <QRect>
#include <QSize>
#include <QString>

/**
 * The geometry of one GIF frame, in whole pixels.
 */

/**
 * Where an image of the given size is drawn fitted into a box of width x height at the origin:
 * scaled down to fit (never enlarged), aspect kept, centred.
 */
QRect FitImageRect(QSize image, int width, int height);

/** A value truncated toward zero to whole pixels; far-off values are held at a billion pixels, not a number is 0. */
int WholePixel(double value);

/** A rectangle of the settings with each value truncated to whole pixels. */
QRect WholePixels(const CGRect& rect);

/**
 * Where the photo lies in the photo box: the box itself when cropped, else a photo of the
 * aspect ratio's shape ("normal", "square", "dslr3to2", "video16to9") fitted into it and centred.
 */
QRect GifPhotoPlacement(const CGRect& box, bool cropToFit, const QString& aspectRatio, bool landscape);

/** Where the silhouette is drawn in the placement: fitted, centred horizontally, on its bottom edge. */
QRect SilhouetteRect(QSize silhouette, const QRect& placement);

/**
 * The preview's rectangle in an area of the given size: as wide as the GIF at most, the GIF's
 * aspect kept, no taller than the area. Empty for an empty GIF.
 */
QRect GifPreviewRect(QSize area, QSize gif);
