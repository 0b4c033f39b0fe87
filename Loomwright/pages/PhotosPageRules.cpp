/*
 * Decides which photo controls are enabled, checks whole-number ranges and trims the print layout.
 */
#include "pages/PhotosPageRules.h"

#include "model/PhotoboothSettings.h"

#include <cmath>

PhotosEnables PhotosEnableRule(const PhotosTicks& ticks)
{
    // The unsharp values serve both kinds of photo, so either use enables them.
    return {ticks.sharpenPhotos || (ticks.saveProcessedPhotos && ticks.sharpenProcessedPhotos), ticks.printPreview,
            ticks.saveProcessedPhotos, ticks.photoPostprocessing};
}

bool ProcessedPhotoSizeEnabled(bool saveProcessedPhotos, bool resizeProcessedPhotos)
{
    return saveProcessedPhotos && resizeProcessedPhotos;
}

bool WholePartInRange(double value, int minimum, int maximum)
{
    // With limits 0 and 10, both -0.5 and 10.9 pass.
    const double whole = std::trunc(value);
    return whole >= minimum && whole <= maximum;
}

void RemoveSurplusLayoutPhotos(CPhotoboothSettings& settings)
{
    // Numbers count from 0: three photos keep 0 to 2.
    settings.print_layout.removeIf(
        [&](const CPhoto& photo) { return photo.photoNumber >= settings.numberOfPhotos; });
}
