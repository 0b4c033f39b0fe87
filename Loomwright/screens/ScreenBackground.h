#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include <cstdint>

class ScreenComposer;
struct SetupAnswers;

/** The wizard's background colour answer (0x00BBGGRR) as an opaque colour. */
QColor BackgroundColour(uint32_t colourRef);

/**
 * The size that covers a width x height canvas with an image of imageSize, keeping its shape:
 * the canvas width when the height that follows reaches the canvas height, else the canvas height.
 */
QSize CoverSize(const QSize& imageSize, int width, int height);

/**
 * Draws the background canvas: without the use-background-image answer the colour; with it the
 * chosen JPEG (turned by its EXIF orientation, scaled to cover and cut to its middle), else the
 * theme's tiled, cropped or stretched background, else the colour. Files that do not load are
 * passed over.
 */
void DrawScreenBackground(ScreenComposer& screens, const SetupAnswers& answers);
