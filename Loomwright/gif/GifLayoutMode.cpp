/*
 * Picks the burst or the slideshow fields of the settings, so that callers can work with one mode
 * without knowing the field names. Any mode other than Burst is treated as Slideshow. The
 * overloads for non-const settings return references into the object passed in: a write through
 * them changes the settings at once, and they must not outlive it.
 */
#include "gif/GifLayoutMode.h"

#include "model/PhotoboothSettings.h"

#include <algorithm>

CGSize& GifFrameSizeOf(CPhotoboothSettings& settings, GifLayoutMode mode)
{
    return mode == GifLayoutMode::Burst ? settings.gifFrameSize : settings.slideshowFrameSize;
}

CGRect& GifPhotoRectOf(CPhotoboothSettings& settings, GifLayoutMode mode)
{
    return mode == GifLayoutMode::Burst ? settings.gifPhotoRect : settings.slideshowPhotoRect;
}

bool& GifPhotoCropToFitOf(CPhotoboothSettings& settings, GifLayoutMode mode)
{
    return mode == GifLayoutMode::Burst ? settings.gifPhotoCropToFit : settings.slideshowPhotoCropToFit;
}

// The const overloads serve callers that only read, such as GifFramePlan::Scan.
const CGSize& GifFrameSizeOf(const CPhotoboothSettings& settings, GifLayoutMode mode)
{
    return mode == GifLayoutMode::Burst ? settings.gifFrameSize : settings.slideshowFrameSize;
}

const CGRect& GifPhotoRectOf(const CPhotoboothSettings& settings, GifLayoutMode mode)
{
    return mode == GifLayoutMode::Burst ? settings.gifPhotoRect : settings.slideshowPhotoRect;
}

bool GifPhotoCropToFitOf(const CPhotoboothSettings& settings, GifLayoutMode mode)
{
    return mode == GifLayoutMode::Burst ? settings.gifPhotoCropToFit : settings.slideshowPhotoCropToFit;
}

GifCycleSettings GifCycleOf(const CPhotoboothSettings& settings, GifLayoutMode mode)
{
    // The values follow the member order of GifCycleSettings: photos, loops, overlays, boomerang.
    // Loops and overlays are both int, so swapping them would still compile. A burst runs through
    // its photos once, hence the fixed 1.
    if (mode == GifLayoutMode::Burst)
        return {settings.gifFramesToCapture, 1, settings.gifOverlaysPerPhoto, settings.gifBoomerang};
    return {settings.numberOfPhotos, settings.slideshowLoops, settings.slideshowOverlaysPerPhoto,
            settings.slideshowBoomerang};
}

double GifPlaybackIntervalOf(const CPhotoboothSettings& settings, GifLayoutMode mode)
{
    return mode == GifLayoutMode::Burst ? settings.gifPlaybackInterval : settings.slideshowPlaybackInterval;
}

QString GifFilePrefix(GifLayoutMode mode)
{
    return mode == GifLayoutMode::Burst ? QString() : QStringLiteral("slideshow_");
}

QString GifLayoutTitle(GifLayoutMode mode, const QString& screenFolder)
{
    QString folder = screenFolder;
    // Handles both kinds of slash, and several in a row; a folder made only of slashes ends up
    // empty.
    while (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    return (mode == GifLayoutMode::Burst ? QStringLiteral("Burst GIF Layout: ") : QStringLiteral("Slideshow GIF Layout: "))
        + folder;
}

// Changes only the given mode's fields and leaves the photo count alone. Slideshow overlays of 0
// become 1, and 500 become 200.
void LimitGifLayoutSettings(CPhotoboothSettings& settings, GifLayoutMode mode)
{
    if (mode == GifLayoutMode::Burst) {
        settings.gifOverlaysPerPhoto = std::clamp(settings.gifOverlaysPerPhoto, 1, 50);
        return;
    }
    settings.slideshowLoops = std::clamp(settings.slideshowLoops, 1, 20);
    settings.slideshowOverlaysPerPhoto = std::clamp(settings.slideshowOverlaysPerPhoto, 1, 200);
}
