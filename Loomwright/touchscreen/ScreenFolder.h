#pragma once

#include <QSize>
#include <QString>

class CPhotoboothSettings;

/**
 * The folder of a profile's screen images: the folder of its settings file, or the screenFolder
 * sub-folder of it ("." for the folder itself). A setting that leads outside the settings folder
 * (absolute, a drive, "..", a link out) is refused, as is a settings object without a path: the
 * result is then empty and the editor lists no screens. No trailing "/".
 */
QString ScreenFolderOf(const CPhotoboothSettings& settings);

/** "Touchscreen Settings: " and the screen folder (the settings folder and setting when it was refused). */
QString TouchscreenWindowTitle(const CPhotoboothSettings& settings);

/**
 * The tablet screen in pixels: screenAspectRatio 1 gives 2388 x 1668, 2 1920 x 1080, 3 2436 x 1125,
 * 4 2360 x 1640, any other 2048 x 1536; turned to portrait (height x width) unless landscape.
 */
QSize CanvasSizeOf(int screenAspectRatio, bool landscape);
