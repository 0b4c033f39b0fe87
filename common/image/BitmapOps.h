#pragma once

#include <QImage>
#include <QRect>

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
