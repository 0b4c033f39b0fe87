#pragma once

class ScreenComposer;

/**
 * Takes the eleven sharing texts (email sender, subjects and bodies, text messages) from the
 * theme's share.xml, a settings document, into the screens' settings. A theme without one, or
 * one that is not a settings document, leaves every text as it was.
 */
void TakeThemeShareTexts(ScreenComposer& screens);
