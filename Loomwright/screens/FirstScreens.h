#pragma once

class ScreenComposer;
struct SetupAnswers;

/** Which captures the event offers. */
struct CaptureModes {
    bool photos = false;
    bool gifs = false;
    bool video = false;
};

/**
 * Draws and saves, in this order: the background ("default_background.jpg"), the standby screen
 * with its animation, the gallery screen, the before- and after-session screens, the style and
 * mirror menu, the sending screens with the keyboard layouts; then takes the theme's sharing texts.
 * Touch actions are appended to the settings in the order the buttons are made.
 */
void MakeFirstScreens(ScreenComposer& screens, const SetupAnswers& answers, const CaptureModes& modes);

/** The touch action that leaves the standby screen for the event's first capture mode. */
const char* StandbyModeAction(const CaptureModes& modes);
