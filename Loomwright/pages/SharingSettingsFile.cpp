/*
 * Moves the sharing part of the photobooth settings to and from an XML file. Export serializes a
 * copy of the settings and saves the document. Import reads the file into a separate settings
 * object first and hands the shared fields over in a last step, so a failed load or read does not
 * reach the caller's settings. CopyImportedSharingSettings alone decides which fields cross over.
 */
#include "pages/SharingSettingsFile.h"

#include "model/PhotoboothSettings.h"
#include "model/SettingsXmlReader.h"
#include "model/SettingsXmlWriter.h"
#include "model/XmlFile.h"
#include "pages/ShareTargets.h"

#include <stdexcept>

bool ExportSharingSettings(const CPhotoboothSettings& settings, const QString& path, QString* error)
{
    // The writer works on a copy, so the caller's settings stay as they are whatever it does to
    // its argument.
    CPhotoboothSettings copy = settings;
    pugi::xml_document document;
    WriteSettingsXml(copy, document, SettingsDocumentKind::Sharing);
    return XmlFile::Save(document, path, error);
}

std::optional<QString> ImportSharingSettings(CPhotoboothSettings& settings, const QString& path)
{
    pugi::xml_document document;
    if (!XmlFile::Load(path, document))
        return QStringLiteral("ERROR: settings file is not a valid XML file");
    try {
        CPhotoboothSettings file;
        ReadSettingsXml(file, document);
        // Reached only when reading has finished without an exception; copying while reading could
        // leave the settings half imported.
        CopyImportedSharingSettings(settings, file);
    } catch (const std::runtime_error& raised) {
        return QStringLiteral("Error reading sharing settings: ") + QString::fromUtf8(raised.what());
    } catch (...) {
        return QStringLiteral("Error reading sharing settings");
    }
    return std::nullopt;
}

// Names the fields by hand: a setting that is not listed keeps the target's value even if the file
// holds another, so a new shared setting has to be added here.
void CopyImportedSharingSettings(CPhotoboothSettings& target, const CPhotoboothSettings& file)
{
    target.sharePhotos = file.sharePhotos;
    target.advancedSharingSettings = file.advancedSharingSettings;
    target.showSlideshowFirstInSharingScreen = file.showSlideshowFirstInSharingScreen;
    target.shareSlideshowPreferGif = file.shareSlideshowPreferGif;
    target.shareGifs = file.shareGifs;
    target.shareVideos = file.shareVideos;
    target.shareGifPreferGif = file.shareGifPreferGif;
    target.shareTimeoutInSecs = file.shareTimeoutInSecs;
    target.shareSendingScreenDuration = file.shareSendingScreenDuration;
    if (!file.emailFromAddress.isEmpty())
        target.emailFromAddress = file.emailFromAddress;
    // Subject and message are reached through member pointers, so each target must have both set;
    // their nullptr default cannot be dereferenced.
    for (const ShareEmailTarget& email : ShareEmailTargets()) {
        target.*email.subject = file.*email.subject;
        target.*email.message = file.*email.message;
        CopyAttachmentSettings(target, file, email.kind);
    }
    target.textMsgPhotos = file.textMsgPhotos;
    target.textMaxWidthPhotos = file.textMaxWidthPhotos;
    target.textMaxHeightPhotos = file.textMaxHeightPhotos;
    target.textMsgMp4 = file.textMsgMp4;
    target.textMsgGif = file.textMsgGif;
    target.textMsgSlideshow = file.textMsgSlideshow;
    target.textMsgVideo = file.textMsgVideo;
    target.textingMethod = file.textingMethod;
    target.simpleEmailSubject = file.simpleEmailSubject;
    target.simpleEmailMsg = file.simpleEmailMsg;
    target.simple_email_insertions = file.simple_email_insertions;
    target.simpleTextMsg = file.simpleTextMsg;
}
