/*
 * Translates between the stored timing of the preset effect and what the effects dialog shows. The
 * start is stored in two fields, and a seconds value of 0 or more takes precedence over the
 * fraction; loading and storing both depend on that. The rule function then derives the control
 * states from the effect's name and the chosen start.
 */
#include "pages/VideoEffectsChoice.h"

#include "model/PhotoboothSettings.h"
#include "pages/VideoPageRules.h"

#include <algorithm>

QStringList VideoEffectStarts()
{
    return {QStringLiteral("start of video"),     QStringLiteral("1/3 video duration"), QStringLiteral("1/2 video duration"),
            QStringLiteral("2/3 video duration"), QStringLiteral("end of video"),       QStringLiteral("time from start (secs):")};
}

VideoEffectsValues LoadVideoEffects(const CPhotoboothSettings& settings)
{
    VideoEffectsValues values;
    if (settings.videoPresetEffectStartInSecs >= 0) {
        values.start = kEffectStartInSeconds;
        values.startSeconds = settings.videoPresetEffectStartInSecs;
    } else {
        const double fraction = settings.videoPresetEffectStart;
        // The limits lie between the stored fractions, so rounded values still find their entry:
        // 0.33 gives 1, 0.5 gives 2, 0.667 gives 3, and anything above 0.7 is the end.
        values.start = fraction <= 0.1 ? 0 : fraction <= 0.4 ? 1 : fraction <= 0.55 ? 2 : fraction <= 0.7 ? 3 : 4;
    }
    values.shownDuration = std::max(settings.videoPresetEffectDuration + 2, 2.0);
    values.border = std::max(settings.videoPresetEffectBorder, 0);
    return values;
}

void StoreVideoEffects(CPhotoboothSettings& settings, const VideoEffectsValues& values)
{
    static const double kFractions[] = {0, 1.0 / 3.0, 0.5, 2.0 / 3.0, 1.0};
    // Clears the seconds first, since a leftover value of 0 or more would hide the fraction at the
    // next load. A start outside the list leaves the stored fraction as it was.
    settings.videoPresetEffectStartInSecs = -1;
    if (values.start == kEffectStartInSeconds)
        settings.videoPresetEffectStartInSecs = std::max(values.startSeconds, 0.0);
    else if (values.start >= 0 && values.start < kEffectStartInSeconds)
        settings.videoPresetEffectStart = kFractions[values.start];
    // Undoes the 2 seconds added on loading: a stored 4 is shown as 6 and stored as 4 again.
    settings.videoPresetEffectDuration = values.shownDuration < 2 ? 4 : values.shownDuration - 2;
    settings.videoPresetEffectBorder = std::max(values.border, 0);
}

ControlStates VideoEffectsRule(const QString& effect, int start)
{
    const bool effective = HasVideoEffect(effect);
    ControlStates states;
    states.enable({1220, 1169}, effective);
    states.show({1106}, effective && start == kEffectStartInSeconds);
    return states;
}
