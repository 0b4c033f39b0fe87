#pragma once

#include <QImage>
#include <QRect>
#include <QString>

/**
 * Picture operations of the print thread and the senders. New pictures are 32-bit RGB
 * without alpha (QImage::Format_RGB32); parts outside the source are black. An operation on
 * a held picture replaces it; a null picture, an empty rectangle or an empty box leaves it
 * as it is.
 */

/** A new picture of the rectangle's size holding that part of the source, 1:1. Null when empty. */
QImage CopyBitmapRect(const QImage& source, const QRect& rect);

/** Replaces the held picture by its part inside the rectangle. */
void CropBitmap(QImage& held, const QRect& rect);

/**
 * The size a picture of width x height takes in a box of maxWidth x maxHeight, keeping its
 * aspect ratio and never enlarging: the width first, then the height, in integer arithmetic,
 * at least 1 x 1. The sizes must be positive.
 */
QSize FitSize(int width, int height, int maxWidth, int maxHeight);

/** Scales the held picture down to fit the box, keeping its aspect ratio; never enlarges. */
void ShrinkBitmapToFit(QImage& held, int maxWidth, int maxHeight);

/** Replaces the held picture by two copies of it: one below the other when it is wider than high, else side by side. */
void MakeDoubleStrip(QImage& held);

/** A copy with its own pixels and the same size and format, so the source (and its file) can go. */
QImage CopyBitmap(const QImage& image);

/**
 * Loads an image file into a picture with its own pixels in a 32-bit format that can be drawn on
 * (palette and grey images are converted, alpha is kept). Null when the file cannot be decoded.
 * The file is closed on return. With exifOrientation, also reports the file's EXIF orientation
 * (1 to 8; 1 when it records none); the pixels are never turned here.
 */
QImage LoadBitmapFile(const QString& path, int* exifOrientation = nullptr);

/**
 * Turns and mirrors the picture in place as an EXIF orientation says: 2 mirrors left-right, 3 turns
 * 180 degrees, 4 mirrors top-bottom, 5 transposes, 6 turns 90 degrees clockwise, 7 transverses,
 * 8 turns 90 degrees counter-clockwise; 1 and any other value change nothing.
 */
void ApplyExifOrientation(QImage& image, int orientation);

/**
 * Stretches the held picture to exactly width x height, each direction on its own. The same
 * picture stays when it has that size already; a null picture is left alone.
 */
void ResizeBitmap(QImage& held, int width, int height);

/**
 * Replaces the held picture by a width x height one with the old picture drawn at its own size in
 * the middle, at ((width - its width) / 2, (height - its height) / 2) truncated toward zero, so a
 * larger picture is cut on all sides. What it does not cover is transparent black (black without
 * alpha).
 */
void CenterBitmapOnCanvas(QImage& held, int width, int height);
