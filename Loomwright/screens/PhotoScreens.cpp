/*
 * Builds the photo mode's screens, from the ready overlays through countdowns and preview to
 * printing and sharing. MakePhotoScreens picks the parts from the answers; each drawing helper
 * clears the shared overlay canvas, places its buttons and saves, so one helper's buttons do not
 * show up on the next screen. When one ready screen serves photos and GIFs, the work here also
 * covers the GIF ready files, and the GIF step relies on that.
 */
#include "screens/PhotoScreens.h"

#include "screens/FirstScreens.h"
#include "screens/OptionOverlays.h"
#include "screens/ScreenComposer.h"
#include "screens/ScreenCopies.h"
#include "screens/ShareButtons.h"
#include "wizard/SetupAnswers.h"

using namespace Qt::StringLiterals;

namespace {

void makeReadyOverlays(ScreenComposer& screens, const SetupAnswers& answers, const CaptureModes& modes)
{
    screens.ClearOverlay();
    screens.CopyScreenAnimation(u"processing"_s);
    // One button carries both actions, whether or not the event makes GIFs.
    if (answers.menuForOptions && (answers.addStyles || answers.addMirroring))
        screens.PlaceButton(u"menu"_s, {u"menu1OpenPhoto"_s, u"menu1OpenGif"_s});
    if (answers.addGallery)
        screens.PlaceButton(u"gallery"_s, {u"showGallery"_s});
    screens.PlaceButton(u"exit"_s, {u"exitFromReady"_s});

    // One set of ready overlays serves the photo and the GIF ready screen.
    const bool shared = modes.gifs && !answers.separateReadyScreens;
    if (shared) {
        screens.PlaceButton(u"photo_start_single_ready"_s, {u"switchToStillsAndStart"_s});
        PlaceButtonOr(screens, u"gif_start_single_ready"_s, u"boomerang_start_single_ready"_s,
                      {u"switchToGifAndStart"_s});
    } else {
        screens.PlaceButton(u"photo_start"_s, {u"stillsStart"_s});
        if (modes.gifs) {
            const QStringList toGif{u"stillsToGif"_s};
            // The picture for switching to GIFs is looked up as gif, then boomerang, then video;
            // the first one found gets stillsToGif.
            if (!screens.PlaceButton(u"gif"_s, toGif))
                PlaceButtonOr(screens, u"boomerang"_s, u"video"_s, toGif);
        }
    }

    const OptionCase optionCase = ChooseOptionCase(answers.menuForOptions, answers.addStyles, answers.addMirroring);
    // Actions are appended here even when GIFs follow, and the GIF step leaves them out in return,
    // so the option actions enter the settings once.
    SaveOptionOverlays(screens, optionCase, true, [&](OptionCombination combination) -> QStringList {
        const QString name = OptionOverlayName(QLatin1StringView("ready_"), combination);
        if (!shared)
            return {name};
        // A shared plain screen is saved as gif_ready_overlay.png and ready_overlay.png; the other
        // cases pass their two names the other way round.
        if (optionCase == OptionCase::Plain)
            return {u"gif_"_s + name, name};
        return {name, u"gif_"_s + name};
    });

    for (const QString& animation : OptionAnimationNames(QLatin1StringView("ready"), optionCase))
        screens.CopyScreenAnimation(animation);
    // Separate screens use the theme's ready animation; a shared one takes single_ready, stored
    // under the names of the ready screens.
    if (!shared) {
        screens.CopyScreenAnimation(u"ready"_s);
        return;
    }
    if (optionCase == OptionCase::StylesOnly)
        CopyAnimationAs(screens, u"single_ready"_s, u"ready"_s);
    CopyAnimationAs(screens, u"single_ready"_s, u"gif_ready"_s);
}

void makePreview(ScreenComposer& screens, const SetupAnswers& answers)
{
    screens.ClearOverlay();
    // Without confirmation preview.png is still saved, only without buttons.
    if (answers.previewConfirmation) {
        PlaceButtonOr(screens, u"preview_accept"_s, u"accept"_s, {u"stillsPhotoAccept"_s});
        PlaceButtonOr(screens, u"preview_reject"_s, u"reject"_s, {u"stillsPhotoRetake"_s});
    }
    screens.SaveScreen(u"preview.png"_s);
    screens.CopyScreenAnimation(u"preview"_s);
}

void makePrintConfirmation(ScreenComposer& screens, const SetupAnswers& answers)
{
    screens.ClearOverlay();
    screens.PlaceButton(u"print_confirm"_s, {u"stillsPrintsAccept"_s});
    screens.PlaceButton(u"print_cancel"_s, {u"stillsPrintsReject"_s});
    // Changing the number of prints makes sense only above one copy: with printCopies 1 neither
    // button is placed.
    if (answers.printCopies > 1) {
        screens.PlaceButton(u"plus"_s, {u"stillsPrintsIncrement"_s});
        screens.PlaceButton(u"minus"_s, {u"stillsPrintsDecrement"_s});
    }
    screens.SaveScreen(u"confirm_printing.png"_s);
    screens.CopyScreenAnimation(u"confirm_printing"_s);
}

void makeShare(ScreenComposer& screens, const SetupAnswers& answers)
{
    screens.ClearOverlay();
    // The gallery slideshow needs both answers: a slideshow without the gallery gives share and
    // share_slideshow only, both together give all four names below.
    const bool gallerySlideshow = answers.slideshow && answers.addGallery;
    PlaceShareButtons(screens,
                      {
                          {u"email"_s, answers.email, u"stillsShareEmail"_s, u"galleryPhotoEmail"_s,
                           u"gallerySlideshowEmail"_s},
                          {u"airdrop"_s, answers.airdrop, u"stillsShareAirDrop"_s, u"galleryPhotoAirDrop"_s,
                           u"gallerySlideshowAirDrop"_s},
                          {u"mms"_s, answers.text, u"stillsShareText"_s, u"galleryPhotoText"_s,
                           u"gallerySlideshowText"_s},
                          {u"share_cancel"_s, true, u"stillsShareClose"_s, u"galleryPhotoExit"_s,
                           u"gallerySlideshowExit"_s},
                      },
                      answers.addGallery, gallerySlideshow);

    QStringList screenNames{u"share"_s};
    if (answers.slideshow)
        screenNames.append(u"share_slideshow"_s);
    if (answers.addGallery)
        screenNames.append(u"gallery_share"_s);
    if (gallerySlideshow)
        screenNames.append(u"gallery_slideshow_share"_s);
    SaveShareScreens(screens, screenNames);
}

} // namespace

void MakePhotoScreens(ScreenComposer& screens, const SetupAnswers& answers, const CaptureModes& modes)
{
    makeReadyOverlays(screens, answers, modes);
    // Countdown files are named by photo number, so numPhotos 3 looks for 1, 2 and 3; the result
    // of each copy is ignored.
    for (int photo = 1; photo <= answers.numPhotos; ++photo)
        CopyVideoOrAnimation(screens, QString::number(photo));
    if (answers.previewPhotos)
        makePreview(screens, answers);
    if (answers.displayConfirmation)
        makePrintConfirmation(screens, answers);
    if (answers.email || answers.text || answers.airdrop)
        makeShare(screens, answers);
}
