#pragma once

class ScreenComposer;
struct CaptureModes;
struct SetupAnswers;

/**
 * Writes the GIF screens: the GIF ready overlays (unless the photo ready screen serves both), the
 * countdown, capture and processing animations (each falling back to the video mode's files under
 * the GIF name), the confirmation and share overlays. Only for events that make GIFs.
 */
void MakeGifScreens(ScreenComposer& screens, const SetupAnswers& answers, const CaptureModes& modes);
