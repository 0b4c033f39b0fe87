#pragma once

#include "pages/ControlStates.h"

#include <QString>
#include <QStringList>

class CPhotoboothSettings;

/** The start choices of the preset effect, in list order; the last one takes the seconds typed beside it. */
QStringList VideoEffectStarts();
inline constexpr int kEffectStartInSeconds = 5;

/** What the effects dialog shows of the preset effect's timing. */
struct VideoEffectsValues
{
    int start = 0;
    double startSeconds = 0;
    /** The effect's duration as shown: the stored one plus 2 seconds. */
    double shownDuration = 6;
    int border = 1;

    bool operator==(const VideoEffectsValues&) const = default;
};

/** The values shown for the settings: a start time in seconds when one is set, else the nearest fraction. */
VideoEffectsValues LoadVideoEffects(const CPhotoboothSettings& settings);
/** Stores the values shown: the start as a fraction or as seconds, the duration less 2 (4 below 2), a border of 0 or more. */
void StoreVideoEffects(CPhotoboothSettings& settings, const VideoEffectsValues& values);

/** The effects dialog's rule: timing only with an effect, the seconds only when the start takes them. */
ControlStates VideoEffectsRule(const QString& effect, int start);
