#pragma once

#include "model/GRect.h"
#include "model/GSize.h"

#include <QString>

class CPhotoboothSettings;

/** Which GIF the layout editor works on; the numbers are the editor's mode codes. */
enum class GifLayoutMode { Slideshow = 0, Burst = 1 };

/** The settings one mode of the GIF layout editor edits. */
CGSize& GifFrameSizeOf(CPhotoboothSettings& settings, GifLayoutMode mode);
CGRect& GifPhotoRectOf(CPhotoboothSettings& settings, GifLayoutMode mode);
bool& GifPhotoCropToFitOf(CPhotoboothSettings& settings, GifLayoutMode mode);
const CGSize& GifFrameSizeOf(const CPhotoboothSettings& settings, GifLayoutMode mode);
const CGRect& GifPhotoRectOf(const CPhotoboothSettings& settings, GifLayoutMode mode);
bool GifPhotoCropToFitOf(const CPhotoboothSettings& settings, GifLayoutMode mode);

/** How the photos of one mode are cycled through the frames. */
struct GifCycleSettings
{
    int photosPerCycle = 0;
    int loops = 1;
    int overlaysPerPhoto = 1;
    bool boomerang = false;
};
GifCycleSettings GifCycleOf(const CPhotoboothSettings& settings, GifLayoutMode mode);

double GifPlaybackIntervalOf(const CPhotoboothSettings& settings, GifLayoutMode mode);

/** What the mode's image names begin with: "" or "slideshow_". */
QString GifFilePrefix(GifLayoutMode mode);

/** The editor's title for a screen folder ("Burst GIF Layout: " ...), trailing slashes removed. */
QString GifLayoutTitle(GifLayoutMode mode, const QString& screenFolder);

/**
 * Brings the mode's counts into the ranges the editor works with: overlays per photo 1 to 50
 * (burst) or 1 to 200 and loops 1 to 20 (slideshow).
 */
void LimitGifLayoutSettings(CPhotoboothSettings& settings, GifLayoutMode mode);
