#pragma once

#include "pages/ControlStates.h"

#include <QStringList>

class CPhotoboothSettings;

/** The output folders a GIF or its MP4 can go to. */
QStringList GifOutputFolders();
/** The blend modes of the GIF overlays, in list order. */
QStringList GifOverlayBlendModes();

/**
 * Which controls of the Burst GIFs page are enabled: everything about making the GIF only while
 * a GIF or an MP4 is made, the output folders with their own outputs, the confirmation timeout
 * with the confirmation screen, the sharpening values while sharpening.
 */
ControlStates BurstGifPageRule(const CPhotoboothSettings& settings);

/** The same for the Slideshow GIFs page. */
ControlStates SlideshowGifPageRule(const CPhotoboothSettings& settings);
