/*
 * Derives each control's state from the answers alone, without touching a widget, so equal answers
 * give equal results.
 */
#include "wizard/UiPageControls.h"

UiPageControls UiPageControls::For(const SetupAnswers& answers)
{
    const bool photos = answers.photos();
    const bool gifs = answers.gifs();
    const bool video = answers.video();
    UiPageControls c;
    c.gifCreation = photos || gifs;
    c.previewPhotos = photos;
    c.previewConfirmation = photos && answers.previewPhotos;
    c.slideshow = photos;
    c.numPhotos = photos;
    c.printCopies = photos;
    c.printConfirmation = photos;
    // True for mode 1 alone, the one that offers both photos and GIFs.
    c.separateReadyScreens = photos && gifs;
    c.mirroring = photos || gifs;
    c.gifConfirmation = gifs;
    c.boomerangVideoShown = video;
    c.videoConfirmation = video;
    // The image button and the colour button are opposites, so exactly one is enabled.
    c.chooseImage = answers.useDefaultBackground;
    c.colourButton = !answers.useDefaultBackground;
    c.skinSmoothing = photos || gifs;
    c.smoothingAmount = answers.skinSmoothing && (photos || gifs);
    return c;
}
