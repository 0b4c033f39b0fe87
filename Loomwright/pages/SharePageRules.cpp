/*
 * Derives the Share page's enabled and visible controls and texts from the profile settings. Being
 * enabled depends on what is made and shared, while visibility depends on the advanced mode alone,
 * so the two are set independently.
 */
#include "pages/SharePageRules.h"

#include "model/PhotoboothSettings.h"

QStringList TextingMethods()
{
    return {QStringLiteral("SMS text message"),
            QStringLiteral("SMS text message with image (hosted on the Quillon Ruvaz media server for 7 days)"),
            QStringLiteral("MMS message (USA & Canada only)")};
}

ControlStates SharePageRule(const CPhotoboothSettings& s)
{
    const bool advanced = s.advancedSharingSettings;
    // Slideshows count as shared with the photos, so they need sharePhotos as well as an output of
    // their own.
    const bool slideshows = s.sharePhotos && (s.slideshowCreateGif || s.slideshowCreateMp4);
    ControlStates states;
    states.enable({1016, 1020}, s.sharePhotos);
    states.enable({1019, 1094, 1095, 1021}, slideshows);
    // The share option needs just one output, while the buttons below also need shareGifs and
    // their own format.
    states.enable({1039}, s.gifCreateGif || s.gifCreateMp4);
    states.enable({1017, 1096, 1022}, s.shareGifs && s.gifCreateGif);
    states.enable({1018, 1023}, s.shareGifs && s.gifCreateMp4);
    states.enable({1042}, s.videoEnable);
    states.enable({1024, 1025}, s.shareVideos && s.videoEnable);
    states.enable({1189}, s.sharingDisplayQRCode);
    // Both texts are set in either mode, so switching back restores the short names.
    states.texts.insert(1016, advanced ? QStringLiteral("Photo email...") : QStringLiteral("email..."));
    states.texts.insert(1020, advanced ? QStringLiteral("Photo text...") : QStringLiteral("Text..."));
    states.show({1019, 1021, 1094, 1095, 1017, 1022, 1018, 1023, 1096, 1024, 1025}, advanced);
    QString note;
    if (s.textingMethod == 1)
        note = QStringLiteral("Please note: SMS + image is only available when sending texts using Twilio");
    else if (s.textingMethod == 2)
        note = QStringLiteral("Please note: MMS is only available when sending texts using Twilio");
    // An empty note is set too, which clears the one left by another method.
    states.texts.insert(1177, note);
    return states;
}
