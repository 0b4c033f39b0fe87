/*
 * Makes the screens of a video event one after another on the composer's single overlay canvas.
 * Ready, capture, confirmation and share each place their buttons, save the overlay and copy the
 * matching animations. Since the canvas is reused, it is cleared before each group, or buttons of
 * the previous screen would show in the next.
 */
#include "screens/VideoScreens.h"

#include "screens/OptionOverlays.h"
#include "screens/ScreenComposer.h"
#include "screens/ScreenCopies.h"
#include "screens/ShareButtons.h"
#include "wizard/SetupAnswers.h"

using namespace Qt::StringLiterals;

namespace {

void makeReadyOverlays(ScreenComposer& screens, const SetupAnswers& answers)
{
    screens.PlaceButton(u"video_start"_s, {u"videoStart"_s});
    if (answers.addGallery)
        screens.PlaceButton(u"gallery"_s, {u"showGallery"_s});
    screens.PlaceButton(u"exit"_s, {u"exitFromReady"_s});
    // Offered only when the options live in the menu; ChooseOptionCase then gives Plain, so style
    // buttons and menu button do not appear together.
    if (answers.menuForOptions && (answers.addStyles || answers.addMirroring))
        screens.PlaceButton(u"menu"_s, {u"menu1OpenVideo"_s});

    // Videos offer styles only.
    const OptionCase optionCase = ChooseOptionCase(answers.menuForOptions, answers.addStyles, false);
    SaveOptionOverlays(screens, optionCase, true, [](OptionCombination combination) -> QStringList {
        // Sepia without a mirror gives "video_ready_sepia_overlay.png"; the plain case gives
        // "video_ready_overlay.png".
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
    // Removes the ready buttons, since the capture overlay is saved empty. Ready images still
    // waiting to be encoded keep their pixels, because the fill detaches the canvas from them.
    screens.ClearOverlay();
    screens.SaveScreen(u"video_capture.png"_s);
    screens.CopyScreenAnimation(u"video_processing"_s);
}

void makeConfirmation(ScreenComposer& screens)
{
    screens.ClearOverlay();
    PlaceButtonOr(screens, u"video_confirm"_s, u"accept"_s, {u"videoAccept"_s});
    PlaceButtonOr(screens, u"video_reject"_s, u"reject"_s, {u"videoReject"_s});
    screens.SaveScreen(u"video_playback.png"_s);
    screens.CopyScreenAnimation(u"video_playback"_s);
}

void makeShare(ScreenComposer& screens, const SetupAnswers& answers)
{
    screens.ClearOverlay();
    // The text actions keep their "Local" names; reading the settings back renames them.
    PlaceShareButtons(screens,
                      {
                          {u"email"_s, answers.email, u"videoShareEmail"_s, u"galleryVideoEmail"_s, {}},
                          {u"airdrop"_s, answers.airdrop, u"videoShareAirDrop"_s, u"galleryVideoAirDrop"_s, {}},
                          {u"mms"_s, answers.text, u"videoShareTextLocal"_s, u"galleryVideoTextLocal"_s, {}},
                          {u"share_cancel"_s, true, u"videoShareClose"_s, u"galleryVideoExit"_s, {}},
                      },
                      answers.addGallery, false);
    // Both names receive the same picture; which screen a touch belongs to is told by the action
    // names placed above.
    QStringList screenNames{u"video_share"_s};
    if (answers.addGallery)
        screenNames.append(u"gallery_video_share"_s);
    SaveShareScreens(screens, screenNames);
}

} // namespace

void MakeVideoScreens(ScreenComposer& screens, const SetupAnswers& answers)
{
    screens.ClearOverlay();
    makeReadyOverlays(screens, answers);
    makeCaptureScreens(screens);
    if (answers.displayVideoConfirmation)
        makeConfirmation(screens);
    // One sharing method is enough to need the screen; with none, only the cancel button would be
    // left on it.
    if (answers.email || answers.text || answers.airdrop)
        makeShare(screens, answers);
}
