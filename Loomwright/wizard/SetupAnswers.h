#pragma once

#include <QString>

/**
 * The answers of the three setup wizard pages that the event skeleton and the screens are built
 * from, as the pages hold them when the wizard finishes. Lists left without a selection hold -1.
 */
struct SetupAnswers {
    // Event name and device.
    QString eventName;
    QString description;
    QString galleryId;
    QString device = QStringLiteral("Standard iPad");
    bool portrait = true;

    // User interface.
    QString themesFolder; // the folder whose sub-folders are the themes; not kept
    QString theme;
    int mode = 0;        // 0 photos only, 1 photos or GIFs, 2 GIFs only, 3 video only
    int aspectRatio = 0; // 0 normal, 1 square, 2 DSLR 3:2, 3 video 16:9
    bool previewPhotos = true;
    bool previewConfirmation = false;
    bool displayConfirmation = true;
    int printCopies = 4;
    int inactivityTimeout = 0;
    int numPhotos = 3;
    bool slideshow = false;
    int gifCreation = 2; // 0 MP4 only, 1 MP4 and GIF, 2 GIF only
    bool separateReadyScreens = false;
    quint32 backgroundColor = 0; // 0x00BBGGRR
    bool displayGifConfirmation = false;
    bool addStyles = true;
    bool addMirroring = false;
    bool menuForOptions = true;
    bool addSlideshow = false;
    bool useDefaultBackground = true;
    QString backgroundImage;
    bool skinSmoothing = false;
    double skinSmoothingAmount = 0.4;
    bool displayVideoConfirmation = false;
    bool boomerangVideo = true;

    // Sharing; the texts and limits live in the sharing page's settings.
    bool shareMP4 = true;
    bool email = true;
    bool text = false;
    bool airdrop = false;
    bool addGallery = true;

    bool operator==(const SetupAnswers&) const = default;

    /** Modes below 2 take photos. */
    bool photos() const { return mode < 2; }
    bool gifs() const { return mode == 1 || mode == 2; }
    bool video() const { return mode > 2; }
};
