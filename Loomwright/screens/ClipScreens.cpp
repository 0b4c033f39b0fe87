/*
 * Draws the confirmation and share screens of a clip, building image, action and file names from
 * the two spellings in ClipNames. Both functions clear the overlay before they place buttons and
 * save, so neither inherits the other's drawing.
 */
#include "screens/ClipScreens.h"

#include "screens/OptionOverlays.h"
#include "screens/ScreenComposer.h"
#include "screens/ShareButtons.h"
#include "wizard/SetupAnswers.h"

using namespace Qt::StringLiterals;

void MakeClipConfirmation(ScreenComposer& screens, const ClipNames& names)
{
    screens.ClearOverlay();
    // For name "gif" the theme's gif_confirm picture is tried first and the plain accept picture
    // second; either one gets the action gifAccept.
    PlaceButtonOr(screens, names.name + u"_confirm"_s, u"accept"_s, {names.name + u"Accept"_s});
    PlaceButtonOr(screens, names.name + u"_reject"_s, u"reject"_s, {names.name + u"Reject"_s});
    screens.SaveScreen(names.name + u"_playback.png"_s);
    screens.CopyScreenAnimation(names.name + u"_playback"_s);
}

void MakeClipShare(ScreenComposer& screens, const SetupAnswers& answers, const ClipNames& names)
{
    screens.ClearOverlay();
    const QString share = names.name + u"Share"_s;
    const QString gallery = u"gallery"_s + names.capitalName;
    // The text actions keep their "Local" names; reading the settings back renames them.
    PlaceShareButtons(screens,
                      {
                          {u"email"_s, answers.email, share + u"Email"_s, gallery + u"Email"_s, {}},
                          {u"airdrop"_s, answers.airdrop, share + u"AirDrop"_s, gallery + u"AirDrop"_s, {}},
                          {u"mms"_s, answers.text, share + u"TextLocal"_s, gallery + u"TextLocal"_s, {}},
                          {u"share_cancel"_s, true, share + u"Close"_s, gallery + u"Exit"_s, {}},
                      },
                      answers.addGallery, false);
    // With name "gif" and the gallery on, the list is gif_share and gallery_gif_share; without the
    // gallery, only gif_share.
    QStringList screenNames{names.name + u"_share"_s};
    if (answers.addGallery)
        screenNames.append(u"gallery_"_s + names.name + u"_share"_s);
    SaveShareScreens(screens, screenNames);
}
