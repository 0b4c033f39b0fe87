#pragma once

#include "themes/AssetRect.h"

#include <QSize>
#include <QString>

class QPainter;

/**
 * Reading and copying theme artwork for a canvas of canvasWidth x canvasHeight. Files are looked up
 * in the four places of ThemeFiles.h; missing files are normal and reported as false.
 */

/** Images larger than this (decoded, 4 bytes a pixel) are refused before they are decoded. */
inline constexpr qint64 kThemeImageByteLimit = qint64(256) * 1024 * 1024;

/** The natural size of an image file read from its header, or an empty size when it cannot be read. */
QSize ThemeImageSize(const QString& path);

/**
 * Finds baseName + "_{...}.png" in any place, else baseName + ".png", places it and, with a painter,
 * draws it scaled into its place. The rectangle written back covers the last column and row drawn
 * (right and bottom one less than ComputeAssetRect). False, and nothing written, when no image is
 * found or it does not decode within kThemeImageByteLimit.
 */
bool DrawThemeImage(const QString& baseFolder, const QString& baseName, int canvasWidth, int canvasHeight,
                    const QString& subFolder, AssetRect* rect, QPainter* painter);

/**
 * Copies the first baseName + "*.gif" into destFolder, its name's baseName replaced by newBaseName
 * (ignoring case) when that is not empty; rect, when asked for, gets its placement unless its size
 * cannot be read. True when a GIF was found.
 */
bool CopyThemeGif(const QString& baseFolder, const QString& baseName, const QString& destFolder, int canvasWidth,
                  int canvasHeight, const QString& subFolder, const QString& newBaseName, AssetRect* rect);

/** The same for baseName + "*.mov", without a placement. */
bool CopyThemeVideo(const QString& baseFolder, const QString& baseName, const QString& destFolder, int canvasWidth,
                    int canvasHeight, const QString& subFolder, const QString& newBaseName);

/**
 * Copies the keyboard layout of kind ("email" or "text"): every "keyboard_<kind>*" .xml/.png file of
 * the folder holding "keyboard_<kind>.xml", the shared keyboard background as
 * "keyboard_<kind>_background.png" and the rejected-entry image. The background may lie one folder
 * above the layout, but never outside baseFolder. True when the layout was found.
 */
bool CopyKeyboardLayouts(const QString& kind, const QString& destFolder, const QString& baseFolder, int canvasWidth,
                         int canvasHeight, const QString& subFolder);
