#pragma once

class CMyPropertySheet;
class CPhotoboothSettings;

/**
 * Adds the pages of the profile settings sheet, in their order, each given the working settings:
 * General, Photos, Slideshow GIFs, Burst GIFs, Videos, Share, Gallery/Slideshow.
 */
void AddProfileSettingsPages(CMyPropertySheet& sheet, CPhotoboothSettings& settings);
