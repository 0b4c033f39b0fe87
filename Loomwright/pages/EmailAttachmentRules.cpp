/*
 * Supplies the choices, texts and enabled states of the two email attachment dialogs. The kind of
 * email first selects the dialog and, for the burst one, its mode; that mode then drives the
 * caption, the check box text and the rule.
 */
#include "pages/EmailAttachmentRules.h"

QStringList Mp4AttachmentTypes()
{
    return {QStringLiteral("MP4 only"), QStringLiteral("JPEG preview only"), QStringLiteral("MP4 and JPEG preview")};
}

QStringList PreviewPositions()
{
    return {QStringLiteral("start"), QStringLiteral("middle"), QStringLiteral("end")};
}

ControlStates PhotoAttachmentsRule(const AttachmentValues& values)
{
    const bool slideshow = values[6] != 0;
    ControlStates states;
    // The positions follow the slot tables of ShareTargets.cpp: 0, 3 and 6 are attach flags and 7
    // is the MP4 attachment type.
    states.enable({1049, 1050}, values[0] != 0);
    states.enable({1058, 1059}, values[3] != 0);
    states.enable({1157}, slideshow);
    // Type 0 is "MP4 only" and needs no preview settings; types 1 and 2 include a JPEG preview.
    states.enable({1158, 1161, 1162}, slideshow && values[7] > 0);
    return states;
}

ControlStates BurstGifAttachmentsRule(BurstAttachmentMode mode, bool attach, int type)
{
    const bool movie = attach && mode != BurstAttachmentMode::Gif;
    ControlStates states;
    states.enable({1157}, movie);
    // An unselected type of -1 disables the preview controls just as type 0 does.
    states.enable({1158, 1055, 1056}, movie && type >= 1);
    return states;
}

QString PhotoAttachmentsCaption(bool slideshow)
{
    return slideshow ? QStringLiteral("Slideshow Email Attachments") : QStringLiteral("Photo Email Attachments");
}

QString BurstGifAttachmentsCaption(BurstAttachmentMode mode)
{
    switch (mode) {
    case BurstAttachmentMode::Gif:
        return QStringLiteral("Burst GIF Email Attachments (sharing GIF)");
    case BurstAttachmentMode::BurstMp4:
        return QStringLiteral("Burst GIF Email Attachments (sharing MP4)");
    case BurstAttachmentMode::Video:
        break;
    }
    return QStringLiteral("Video Email Attachments");
}

QString BurstGifAttachText(BurstAttachmentMode mode)
{
    return mode == BurstAttachmentMode::Gif ? QStringLiteral("Attach GIF to email")
                                            : QStringLiteral("Attach MP4 video to email");
}

bool UsesPhotoAttachments(ShareEmailKind kind)
{
    return kind == ShareEmailKind::Photos || kind == ShareEmailKind::Slideshow;
}

BurstAttachmentMode BurstAttachmentModeOf(ShareEmailKind kind)
{
    if (kind == ShareEmailKind::Gif)
        return BurstAttachmentMode::Gif;
    // Photos and Slideshow would also end up as Video, so UsesPhotoAttachments has to be asked
    // first.
    return kind == ShareEmailKind::Mp4 ? BurstAttachmentMode::BurstMp4 : BurstAttachmentMode::Video;
}
