/*
 * Lists the choices of the GIF pages and derives from the settings which of their controls are
 * enabled. Both page rules first work out whether any output is made, then combine that with the
 * flags of single outputs and of sharpening.
 */
#include "pages/GifPageRules.h"

#include "model/PhotoboothSettings.h"

QStringList GifOutputFolders()
{
    return {QStringLiteral("GIF"), QStringLiteral("MP4"), QStringLiteral("prints")};
}

QStringList GifOverlayBlendModes()
{
    return {QStringLiteral("normal"),      QStringLiteral("lighten"),    QStringLiteral("darken"),
            QStringLiteral("overlay"),     QStringLiteral("screen"),     QStringLiteral("hard light"),
            QStringLiteral("dark light"),  QStringLiteral("multiply"),   QStringLiteral("difference"),
            QStringLiteral("exclusion"),   QStringLiteral("color"),      QStringLiteral("color dodge"),
            QStringLiteral("color burn"),  QStringLiteral("hue"),        QStringLiteral("saturation"),
            QStringLiteral("luminosity")};
}

ControlStates BurstGifPageRule(const CPhotoboothSettings& settings)
{
    // Either output is enough: with just the MP4 on, 1085 is disabled while 1086, 1039 and the
    // shared controls are enabled.
    const bool made = settings.gifCreateGif || settings.gifCreateMp4;
    ControlStates states;
    states.enable({1085}, settings.gifCreateGif);
    states.enable({1086, 1039}, settings.gifCreateMp4);
    states.enable({1016, 1033, 1035, 1036, 1044, 1040, 1041, 1034, 1087}, made);
    // The confirmation controls do not depend on an output being made.
    states.enable({1043, 1042}, settings.gifDisplayConfirmation);
    states.enable({1045, 1032}, settings.gifSharpenPhotos && made);
    return states;
}

ControlStates SlideshowGifPageRule(const CPhotoboothSettings& settings)
{
    const bool made = settings.slideshowCreateGif || settings.slideshowCreateMp4;
    ControlStates states;
    states.enable({1085}, settings.slideshowCreateGif);
    states.enable({1086, 1039}, settings.slideshowCreateMp4);
    states.enable({1016, 1036, 1044, 1040, 1087}, made);
    // Id 1033 follows sharpening on this page, but belongs to the general group in
    // BurstGifPageRule, so the id lists can't be shared.
    states.enable({1033, 1032}, settings.slideshowSharpenPhotos && made);
    return states;
}
