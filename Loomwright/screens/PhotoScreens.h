#pragma once

class ScreenComposer;
struct CaptureModes;
struct SetupAnswers;

/**
 * Writes the photo screens: the ready overlays (one per style and mirror combination offered, each
 * saved a second time for the GIF ready screen when one ready screen serves both), the countdowns,
 * the preview, print confirmation and share overlays, with the theme's animations beside them.
 * Touch actions are appended in the order the buttons are made. Only for events that take photos.
 */
void MakePhotoScreens(ScreenComposer& screens, const SetupAnswers& answers, const CaptureModes& modes);
