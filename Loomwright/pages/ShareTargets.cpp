/*
 * Links the share buttons and email kinds to the settings fields that hold their texts and
 * attachment choices. Pointers to members in tables let one load and one store routine serve every
 * kind, with a fixed array of eleven values as the exchange format. Loading fills that array from
 * defaults and then from the fields the kind has; storing writes back through the same table, so
 * both directions agree on the positions.
 */
#include "pages/ShareTargets.h"

#include "model/PhotoboothSettings.h"

namespace {

using P = CPhotoboothSettings;
using Slot = std::variant<std::monostate, bool P::*, int P::*>;
using Slots = std::array<Slot, 11>;

// Gives the table that says which field stands behind each of the eleven positions. Positions 0 to
// 2 are the layout's flag, width and height, 3 to 5 the same for photos, 6 the flag of the
// slideshow or of the kind's own item, 7 the attachment type, and 8 to 10 the preview's position,
// width and height. PhotoAttachmentsRule relies on this order.
const Slots& slotsOf(ShareEmailKind kind)
{
    // Marks a position for which the kind has no field; loading and storing skip it.
    constexpr std::monostate none;
    // The tables hold pointers to members rather than values, so one table works for any settings
    // object.
    static const Slots photos{{&P::emailLayoutAttachPhotos,       &P::emailMaxWidthPhotos,
                              &P::emailMaxHeightPhotos,          &P::emailPhotosAttachPhotos,
                              &P::emailPhotosMaxWidthPhotos,     &P::emailPhotosMaxHeightPhotos,
                              &P::emailSlideshowAttachPhotos,    &P::emailMp4AttachmentTypePhotos,
                              &P::emailMp4PreviewPosPhotos,      &P::emailMp4PreviewMaxWidthPhotos,
                              &P::emailMp4PreviewMaxHeightPhotos}};
    static const Slots slideshow{{&P::emailLayoutAttachSlideshow,       &P::emailMaxWidthSlideshow,
                                 &P::emailMaxHeightSlideshow,          &P::emailPhotosAttachSlideshow,
                                 &P::emailPhotosMaxWidthSlideshow,     &P::emailPhotosMaxHeightSlideshow,
                                 &P::emailSlideshowAttachSlideshow,    &P::emailMp4AttachmentTypeSlideshow,
                                 &P::emailMp4PreviewPosSlideshow,      &P::emailMp4PreviewMaxWidthSlideshow,
                                 &P::emailMp4PreviewMaxHeightSlideshow}};
    // A GIF has just its attach flag, so the remaining positions keep their defaults when loaded.
    static const Slots gif{{none, none, none, none, none, none, &P::emailGifAttach, none, none, none, none}};
    static const Slots mp4{{none, none, none, none, none, none, &P::emailMp4Attach, &P::emailMp4AttachmentType,
                           &P::emailMp4PreviewPos, &P::emailMp4PreviewMaxWidth, &P::emailMp4PreviewMaxHeight}};
    static const Slots video{{none, none, none, none, none, none, &P::emailVideoAttach, &P::emailVideoAttachmentType,
                             &P::emailVideoPreviewPos, &P::emailVideoPreviewMaxWidth, &P::emailVideoPreviewMaxHeight}};
    switch (kind) {
    case ShareEmailKind::Photos:
        return photos;
    case ShareEmailKind::Slideshow:
        return slideshow;
    case ShareEmailKind::Gif:
        return gif;
    case ShareEmailKind::Mp4:
        return mp4;
    case ShareEmailKind::Video:
        break;
    }
    return video;
}

} // namespace

const QList<ShareEmailTarget>& ShareEmailTargets()
{
    // Built once and not changed afterwards, so the pointers ShareEmailTargetOf returns into it
    // stay valid.
    static const QList<ShareEmailTarget> targets{
        {1016, ShareEmailKind::Photos, QStringLiteral("Email Settings for Photos"), &P::emailSubjectPhotos,
         &P::emailMsgHtmlPhotos},
        {1019, ShareEmailKind::Slideshow, QStringLiteral("Email Settings for Slideshow GIFs/MP4s"),
         &P::emailSubjectSlideshow, &P::emailMsgHtmlSlideshow},
        {1017, ShareEmailKind::Gif, QStringLiteral("Email Settings for GIFs"), &P::emailSubjectGif, &P::emailMsgHtmlGif},
        {1018, ShareEmailKind::Mp4, QStringLiteral("Email Settings for MP4 Videos"), &P::emailSubjectMp4,
         &P::emailMsgHtmlMp4},
        {1024, ShareEmailKind::Video, QStringLiteral("Email Settings for Videos"), &P::emailSubjectVideo,
         &P::emailMsgHtmlVideo},
    };
    return targets;
}

const ShareEmailTarget* ShareEmailTargetOf(int button)
{
    for (const ShareEmailTarget& target : ShareEmailTargets()) {
        if (target.button == button)
            return &target;
    }
    // A button without email settings gives null, so callers must test the result.
    return nullptr;
}

AttachmentValues DefaultAttachmentValues()
{
    // In slot order: no layout or photos with sizes 0, the item itself attached, type 1, preview
    // position 0 and a 500 by 500 preview.
    return {0, 0, 0, 0, 0, 0, 1, 1, 0, 500, 500};
}

AttachmentValues LoadAttachmentValues(const CPhotoboothSettings& settings, ShareEmailKind kind)
{
    // Starting from the defaults gives positions without a field a defined value: for a GIF,
    // position 9 stays 500.
    AttachmentValues values = DefaultAttachmentValues();
    const Slots& places = slotsOf(kind);
    for (size_t index = 0; index < places.size(); ++index) {
        // The variant's type tells flags from numbers. get_if returns a pointer to the stored
        // member pointer, so the first star of the access belongs to ".*" and the second
        // dereferences flag.
        if (const auto* flag = std::get_if<bool P::*>(&places[index]))
            values[index] = settings.**flag ? 1 : 0;
        else if (const auto* number = std::get_if<int P::*>(&places[index]))
            values[index] = settings.**number;
    }
    return values;
}

void StoreAttachmentValues(CPhotoboothSettings& settings, ShareEmailKind kind, const AttachmentValues& values)
{
    const Slots& places = slotsOf(kind);
    for (size_t index = 0; index < places.size(); ++index) {
        // Any nonzero value is stored as true, so a 2 in a flag position comes back as 1 on the
        // next load.
        if (const auto* flag = std::get_if<bool P::*>(&places[index]))
            settings.**flag = values[index] != 0;
        else if (const auto* number = std::get_if<int P::*>(&places[index]))
            settings.**number = values[index];
    }
}

void CopyAttachmentSettings(CPhotoboothSettings& target, const CPhotoboothSettings& source, ShareEmailKind kind)
{
    // Going through the value array limits the copy to the fields in this kind's table; subjects,
    // messages and other kinds stay as they are in target.
    StoreAttachmentValues(target, kind, LoadAttachmentValues(source, kind));
}

ShareTextTarget ShareTextTargetOf(int button, bool advanced)
{
    switch (button) {
    case 1020:
        // The same button edits a different message in each mode: the photo text when advanced,
        // else the single text used for photos and GIFs.
        if (advanced)
            return {1020, QStringLiteral("Text Settings for Photos"), &P::textMsgPhotos, true};
        return {1020, QStringLiteral("Text Settings for Photos and GIFs"), &P::simpleTextMsg, true};
    case 1021:
        return {1021, QStringLiteral("Text Settings for Slideshow GIFs/MP4s"), &P::textMsgSlideshow, false};
    case 1022:
        return {1022, QStringLiteral("Text Settings for GIFs"), &P::textMsgGif, false};
    case 1023:
        return {1023, QStringLiteral("Text Settings for MP4 Videos"), &P::textMsgMp4, false};
    case 1025:
        return {1025, QStringLiteral("Text Settings for Videos"), &P::textMsgVideo, false};
    default:
        // An unknown button gives a default-constructed target rather than an error.
        return {};
    }
}

QList<int> ShareTextButtons()
{
    // Each id here has its own case in ShareTextTargetOf; a new text button has to be added in
    // both places.
    return {1020, 1021, 1022, 1023, 1025};
}
