#include "screens/GifScreens.h"

#include "screens/FirstScreens.h"
#include "screens/ClipScreens.h"
#include "screens/OptionOverlays.h"
#include "screens/ScreenComposer.h"
#include "screens/ScreenCopies.h"
#include "wizard/SetupAnswers.h"

using namespace Qt::StringLiterals;

namespace {

void makeReadyOverlays(ScreenComposer& screens, const SetupAnswers& answers, const CaptureModes& modes)
{
    PlaceButtonOr(screens, u"gif_start"_s, u"boomerang_start"_s, {u"gifStart"_s});
    if (modes.photos)
        screens.PlaceButton(u"photo"_s, {u"gifToStills"_s});
    if (answers.addGallery)
        screens.PlaceButton(u"gallery"_s, {u"showGallery"_s});
    screens.PlaceButton(u"exit"_s, {u"exitFromReady"_s});
    if (answers.menuForOptions && (answers.addStyles || answers.addMirroring))
        screens.PlaceButton(u"menu"_s, {u"menu1OpenGif"_s});

    // With photos the photo ready screen has appended the option actions already.
    const OptionCase optionCase = ChooseOptionCase(answers.menuForOptions, answers.addStyles, answers.addMirroring);
    SaveOptionOverlays(screens, optionCase, !modes.photos, [](OptionCombination combination) -> QStringList {
        return {OptionOverlayName(QLatin1StringView("gif_ready_"), combination)};
    });
    for (const QString& animation : OptionAnimationNames(QLatin1StringView("gif_ready"), optionCase))
        screens.CopyScreenAnimation(animation);
    screens.CopyScreenAnimation(u"gif_ready"_s);
}

// Each chain stops at the first copy that finds its source.
void copyCaptureAnimations(ScreenComposer& screens)
{
    if (!CopyVideoOrAnimation(screens, u"gif_countdown"_s) &&
        !CopyScreenVideo(screens, u"video_countdown"_s, u"gif_countdown"_s))
        CopyAnimationAs(screens, u"video_countdown"_s, u"gif_countdown"_s);
    if (!screens.CopyScreenAnimation(u"gif_capture"_s))
        CopyAnimationAs(screens, u"video_capture"_s, u"gif_capture"_s);
    if (!screens.CopyScreenAnimation(u"gif_processing"_s))
        CopyAnimationAs(screens, u"video_processing"_s, u"gif_processing"_s);
}

} // namespace

void MakeGifScreens(ScreenComposer& screens, const SetupAnswers& answers, const CaptureModes& modes)
{
    const ClipNames names{u"gif"_s, u"Gif"_s};
    screens.ClearOverlay();
    if (!modes.photos || answers.separateReadyScreens)
        makeReadyOverlays(screens, answers, modes);
    copyCaptureAnimations(screens);
    if (answers.displayGifConfirmation)
        MakeClipConfirmation(screens, names);
    if (answers.email || answers.text || answers.airdrop)
        MakeClipShare(screens, answers, names);
}
