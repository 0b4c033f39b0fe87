#pragma once

class ScreenComposer;
struct SetupAnswers;

/**
 * Writes the video screens: the video ready overlays (styles only), the countdown, capture and
 * processing animations with the transparent capture overlay, the confirmation and share overlays.
 * Only for video events.
 */
void MakeVideoScreens(ScreenComposer& screens, const SetupAnswers& answers);
