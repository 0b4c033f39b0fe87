#pragma once

#include "pages/ControlStates.h"
#include "pages/ShareTargets.h"

#include <QStringList>

/** What the attachments dialog of a burst GIF, burst MP4 or video email attaches. */
enum class BurstAttachmentMode { Gif, BurstMp4, Video };

/** The MP4 attachment types and the preview positions, in list order (the position is stored). */
QStringList Mp4AttachmentTypes();
QStringList PreviewPositions();

/** The photo attachments dialog: each size while its item is attached, the MP4 preview while it is made. */
ControlStates PhotoAttachmentsRule(const AttachmentValues& values);
/** The burst GIF attachments dialog: the MP4 choices only for an attached MP4 or video. */
ControlStates BurstGifAttachmentsRule(BurstAttachmentMode mode, bool attach, int type);

QString PhotoAttachmentsCaption(bool slideshow);
QString BurstGifAttachmentsCaption(BurstAttachmentMode mode);
/** The text of the dialog's attach check box. */
QString BurstGifAttachText(BurstAttachmentMode mode);

/** Which attachments dialog an email's "Attachments..." opens: the photo one, or the burst one in this mode. */
bool UsesPhotoAttachments(ShareEmailKind kind);
BurstAttachmentMode BurstAttachmentModeOf(ShareEmailKind kind);
