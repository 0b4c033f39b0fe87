#pragma once

#include <QList>
#include <QString>

#include <array>
#include <variant>

class CPhotoboothSettings;

/**
 * What each email and text button of the Share page edits.
 *
 * An email's attachment values are eleven numbers a0 to a10: attach print layout, its maximum
 * width and height, attach individual photos, their maximum width and height, attach the
 * slideshow (or the GIF, MP4 or video), MP4 attachment type, preview position, preview maximum
 * width and height. Each kind of email keeps some of them as settings.
 */
using AttachmentValues = std::array<int, 11>;

enum class ShareEmailKind { Photos, Slideshow, Gif, Mp4, Video };

struct ShareEmailTarget
{
    int button = 0;
    ShareEmailKind kind = ShareEmailKind::Photos;
    QString caption;
    QString CPhotoboothSettings::*subject = nullptr;
    QString CPhotoboothSettings::*message = nullptr;
};

/** The email buttons 1016, 1019, 1017, 1018 and 1024, in that order. */
const QList<ShareEmailTarget>& ShareEmailTargets();
/** The target of an email button; nullptr for another id. */
const ShareEmailTarget* ShareEmailTargetOf(int button);

/** The values an email dialog starts with: a6 and a7 are 1, the preview at most 500 x 500, the rest 0. */
AttachmentValues DefaultAttachmentValues();
/** The defaults with the kind's settings in their places (check boxes as 1 or 0). */
AttachmentValues LoadAttachmentValues(const CPhotoboothSettings& settings, ShareEmailKind kind);
/** Stores the values the kind keeps; the others are dropped. */
void StoreAttachmentValues(CPhotoboothSettings& settings, ShareEmailKind kind, const AttachmentValues& values);
/** Copies the attachment settings of the kind. */
void CopyAttachmentSettings(CPhotoboothSettings& target, const CPhotoboothSettings& source, ShareEmailKind kind);

struct ShareTextTarget
{
    int button = 0;
    QString caption;
    QString CPhotoboothSettings::*message = nullptr;
    /** Whether the dialog edits textMaxWidthPhotos and textMaxHeightPhotos. */
    bool photoSize = false;
};

/** The target of a text button (1020 depends on the advanced mode); button 0 for another id. */
ShareTextTarget ShareTextTargetOf(int button, bool advanced);

/** The text buttons 1020, 1021, 1022, 1023 and 1025, in that order. */
QList<int> ShareTextButtons();
