/*
 * Forces the two video playback settings into their ranges in place.
 */
#include "model/VideoClamps.h"

#include "model/PhotoboothSettings.h"

#include <algorithm>
#include <cmath>

void ClampVideoPlayback(CPhotoboothSettings& settings)
{
    settings.videoLoops = std::clamp(settings.videoLoops, 1, 10);
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    if (std::isnan(settings.videoPlaybackSpeed))
        settings.videoPlaybackSpeed = 10;
    settings.videoPlaybackSpeed = std::clamp(settings.videoPlaybackSpeed, 0.1, 10.0);
}
