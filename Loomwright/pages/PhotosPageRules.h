#pragma once

class CPhotoboothSettings;

/** The rules of the Photos page of the profile settings and of its processed photo settings. */

/** Which controls of the Photos page are enabled for the ticks of its check boxes. */
struct PhotosEnables
{
    /** Unsharp mask radius and intensity. */
    bool unsharpMask = false;
    /** Print preview timeout, "Accept prints after timeout" and "Print payment mode". */
    bool printPreviewOptions = false;
    /** "Sharpen processed photos" and the processed photo "Settings...". */
    bool processedPhotoOptions = false;
    /** Post processing URL, password and maximum image size. */
    bool postprocessing = false;
};

struct PhotosTicks
{
    bool printPreview = false;
    bool sharpenPhotos = false;
    bool saveProcessedPhotos = false;
    bool sharpenProcessedPhotos = false;
    bool photoPostprocessing = false;
};

PhotosEnables PhotosEnableRule(const PhotosTicks& ticks);

/** Whether the maximum width and height of processed photos are enabled. */
bool ProcessedPhotoSizeEnabled(bool saveProcessedPhotos, bool resizeProcessedPhotos);

/** True when the value, truncated toward zero, lies within [minimum, maximum]. */
bool WholePartInRange(double value, int minimum, int maximum);

/**
 * Removes every print layout photo whose photo number is numberOfPhotos or more, keeping the
 * order of the others; the layout editor is never given a photo the profile does not take.
 */
void RemoveSurplusLayoutPhotos(CPhotoboothSettings& settings);
