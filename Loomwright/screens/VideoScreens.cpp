#include "screens/VideoScreens.h"

#include "screens/ClipScreens.h"
#include "screens/OptionOverlays.h"
#include "screens/ScreenComposer.h"
#include "screens/ScreenCopies.h"
#include "wizard/SetupAnswers.h"

using namespace Qt::StringLiterals;

namespace {

void makeReadyOverlays(ScreenComposer& screens, const SetupAnswers& answers)
{
    screens.PlaceButton(u"video_start"_s, {u"videoStart"_s});
    if (answers.addGallery)
        screens.PlaceButton(u"gallery"_s, {u"showGallery"_s});
    screens.PlaceButton(u"exit"_s, {u"exitFromReady"_s});
    if (answers.menuForOptions && (answers.addStyles || answers.addMirroring))
        screens.PlaceButton(u"menu"_s, {u"menu1OpenVideo"_s});

    // Videos offer styles only.
    const OptionCase optionCase = ChooseOptionCase(answers.menuForOptions, answers.addStyles, false);
    SaveOptionOverlays(screens, optionCase, true, [](OptionCombination combination) -> QStringList {
        return {OptionOverlayName(QLatin1StringView("video_ready_"), combination)};
    });
    for (const QString& animation : OptionAnimationNames(QLatin1StringView("video_ready"), optionCase))
        screens.CopyScreenAnimation(animation);
    screens.CopyScreenAnimation(u"video_ready"_s);
}

void makeCaptureScreens(ScreenComposer& screens)
{
    CopyVideoOrAnimation(screens, u"video_countdown"_s);
    screens.CopyScreenAnimation(u"video_capture"_s);
    screens.ClearOverlay();
    screens.SaveScreen(u"video_capture.png"_s);
    screens.CopyScreenAnimation(u"video_processing"_s);
}

} // namespace

void MakeVideoScreens(ScreenComposer& screens, const SetupAnswers& answers)
{
    const ClipNames names{u"video"_s, u"Video"_s};
    screens.ClearOverlay();
    makeReadyOverlays(screens, answers);
    makeCaptureScreens(screens);
    if (answers.displayVideoConfirmation)
        MakeClipConfirmation(screens, names);
    if (answers.email || answers.text || answers.airdrop)
        MakeClipShare(screens, answers, names);
}
