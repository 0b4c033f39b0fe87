#pragma once

#include <QString>

class ScreenComposer;
struct SetupAnswers;

/**
 * The screens a GIF and a video have alike, named after the clip: name begins file, button and
 * action names ("gif": gif_playback.png, gif_confirm, gifAccept), capitalName stands within action
 * names ("Gif": galleryGifEmail).
 */
struct ClipNames {
    QString name;
    QString capitalName;
};

/** The confirmation overlay with its accept and reject buttons, and the playback animation. */
void MakeClipConfirmation(ScreenComposer& screens, const ClipNames& names);

/** The share overlay with the answers' buttons, saved for the share screen and, with the gallery, its own. */
void MakeClipShare(ScreenComposer& screens, const SetupAnswers& answers, const ClipNames& names);
