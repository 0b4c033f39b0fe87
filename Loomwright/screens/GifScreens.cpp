/*
 * Produces a GIF event's ready, countdown, capture, processing, confirmation and share material.
 * MakeGifScreens decides which parts apply, and the helpers draw on the overlay canvas of one
 * ScreenComposer and save it under the GIF mode's names. When the event has photos, the photo
 * screens must have been made before, because the ready step then leaves work to them.
 */
#include "screens/GifScreens.h"

#include "screens/FirstScreens.h"
#include "screens/OptionOverlays.h"
#include "screens/ScreenComposer.h"
#include "screens/ScreenCopies.h"
#include "screens/ShareButtons.h"
#include "wizard/SetupAnswers.h"

using namespace Qt::StringLiterals;

namespace {

// Draws onto the overlay without clearing it, so the caller does that first. The buttons placed
// here form the base on which the option overlays are built, so they must come before
// SaveOptionOverlays.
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
        // In the plain case the single file is gif_ready_overlay.png.
        return {OptionOverlayName(QLatin1StringView("gif_ready_"), combination)};
    });
    for (const QString& animation : OptionAnimationNames(QLatin1StringView("gif_ready"), optionCase))
        screens.CopyScreenAnimation(animation);
    screens.CopyScreenAnimation(u"gif_ready"_s);
}

// Each chain stops at the first copy that finds its source.
void copyCaptureAnimations(ScreenComposer& screens)
{
    // The countdown has three sources in turn: its own video or animation, then the video mode's
    // video, then the video mode's animation, the last two stored as gif_countdown.
    if (!CopyVideoOrAnimation(screens, u"gif_countdown"_s) &&
        !CopyScreenVideo(screens, u"video_countdown"_s, u"gif_countdown"_s))
        CopyAnimationAs(screens, u"video_countdown"_s, u"gif_countdown"_s);
    if (!screens.CopyScreenAnimation(u"gif_capture"_s))
        CopyAnimationAs(screens, u"video_capture"_s, u"gif_capture"_s);
    if (!screens.CopyScreenAnimation(u"gif_processing"_s))
        CopyAnimationAs(screens, u"video_processing"_s, u"gif_processing"_s);
}

void makeConfirmation(ScreenComposer& screens)
{
    screens.ClearOverlay();
    PlaceButtonOr(screens, u"gif_confirm"_s, u"accept"_s, {u"gifAccept"_s});
    PlaceButtonOr(screens, u"gif_reject"_s, u"reject"_s, {u"gifReject"_s});
    screens.SaveScreen(u"gif_playback.png"_s);
    screens.CopyScreenAnimation(u"gif_playback"_s);
}

void makeShare(ScreenComposer& screens, const SetupAnswers& answers)
{
    screens.ClearOverlay();
    // The text actions keep their "Local" names; reading the settings back renames them.
    PlaceShareButtons(screens,
                      {
                          {u"email"_s, answers.email, u"gifShareEmail"_s, u"galleryGifEmail"_s, {}},
                          {u"airdrop"_s, answers.airdrop, u"gifShareAirDrop"_s, u"galleryGifAirDrop"_s, {}},
                          {u"mms"_s, answers.text, u"gifShareTextLocal"_s, u"galleryGifTextLocal"_s, {}},
                          {u"share_cancel"_s, true, u"gifShareClose"_s, u"galleryGifExit"_s, {}},
                      },
                      answers.addGallery, false);
    QStringList screenNames{u"gif_share"_s};
    if (answers.addGallery)
        screenNames.append(u"gallery_gif_share"_s);
    SaveShareScreens(screens, screenNames);
}

} // namespace

void MakeGifScreens(ScreenComposer& screens, const SetupAnswers& answers, const CaptureModes& modes)
{
    screens.ClearOverlay();
    // With photos and one shared ready screen, the photo step has already saved these files: it
    // puts gif_ before ready_overlay.png, which gives the same gif_ready_overlay.png.
    if (!modes.photos || answers.separateReadyScreens)
        makeReadyOverlays(screens, answers, modes);
    copyCaptureAnimations(screens);
    if (answers.displayGifConfirmation)
        makeConfirmation(screens);
    // Without a way to share there is no share screen, not even one holding just the close button.
    if (answers.email || answers.text || answers.airdrop)
        makeShare(screens, answers);
}
