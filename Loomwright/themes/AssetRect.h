#pragma once

#include <QString>

#include <cstdint>

/** A placement in canvas pixels, origin top left; right and bottom are the edges after the image. */
struct AssetRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const AssetRect&) const = default;
};

/**
 * Places an image of natural size imageWidth x imageHeight on a canvas of canvasWidth x canvasHeight
 * from the placement code in its file name (the text after the last "{", e.g. "start_{W50%B10%}.png"),
 * or, without braces, from a trailing "_x+y" corner ("standby_100+200.gif"). Without either the image
 * keeps its natural size, centred. At least a quarter of the image always stays on the canvas.
 * Numbers of any size are accepted; results are clamped so they cannot overflow.
 */
AssetRect ComputeAssetRect(const QString& fileName, int canvasWidth, int canvasHeight, int imageWidth,
                           int imageHeight);
