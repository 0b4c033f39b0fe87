#pragma once

#include "wizard/SetupAnswers.h"

/** Which user-interface page controls are enabled (and the boomerang check box shown) for the answers. */
struct UiPageControls {
    bool gifCreation = false;
    bool previewPhotos = false;
    bool previewConfirmation = false;
    bool slideshow = false;
    bool numPhotos = false;
    bool printCopies = false;
    bool printConfirmation = false;
    bool separateReadyScreens = false;
    bool mirroring = false;
    bool gifConfirmation = false;
    bool boomerangVideoShown = false; // always enabled
    bool videoConfirmation = false;
    bool chooseImage = false;
    bool colourButton = false;
    bool skinSmoothing = false;
    bool smoothingAmount = false;

    bool operator==(const UiPageControls&) const = default;

    static UiPageControls For(const SetupAnswers& answers);
};

/** The sharing page: the email settings button, the text settings button with the method list and note. */
struct SharePageControls {
    bool emailSettings = false;
    bool textSettings = false; // also the method list and the texting note

    bool operator==(const SharePageControls&) const = default;

    static SharePageControls For(const SetupAnswers& answers) { return {answers.email, answers.text}; }
};
