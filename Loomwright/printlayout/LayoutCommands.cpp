/*
 * Edits the layout's lists of photos, captions and QR codes together with the selections that
 * refer to them by index. Commands that add, reorder or delete an item therefore also reset the
 * selection, or an old index would name another item. Photo commands for a single item first ask a
 * helper for its index and stop at -1. FitPhotosToAspectRatio() and FoldPreviewAreas() work on the
 * settings alone and leave selections untouched.
 */
#include "printlayout/LayoutCommands.h"

#include "printlayout/LayoutGeometry.h"
#include "printlayout/PrintLayoutCommands.h"

#include "touchscreen/NamedAreas.h"

#include <algorithm>

namespace C = PrintLayoutCommand;

namespace {

// Gives -1 unless exactly one photo is selected and its index still lies inside the list, so
// callers can index without a further check.
int singlePhoto(const CLayoutState& state)
{
    if (state.selectedPhotos.Count() != 1)
        return -1;
    const int index = state.selectedPhotos.First();
    return index >= 0 && index < state.settings.print_layout.size() ? index : -1;
}

int singleQRCode(const CLayoutState& state)
{
    if (state.selectedQRCodes.Count() != 1)
        return -1;
    const int index = state.selectedQRCodes.First();
    return index >= 0 && index < state.settings.print_QR_codes.size() ? index : -1;
}

void selectOnly(CSelectedItems& items, CLayoutState& state, int index)
{
    // Clearing comes first because items is one of the state's own selections and would otherwise
    // lose the index just set.
    state.ClearSelections();
    items.SelectOnly(index);
}

} // namespace

void LayoutCommands::AddPhotoSlot(CLayoutState& state, int n, QPointF centre, const QSize& page)
{
    CPhoto photo;
    // Stored from zero: the command for photo 1 stores 0, and the context menu adds the 1 back for
    // display.
    photo.photoNumber = n - 1;
    const QSizeF size = NewSlotSize(state.settings.aspectRatio, state.settings.isLandscape, page.width(), page.height());
    // The first two values of a photo's rect are its centre, not its corner; CenterSelected() and
    // Align() count on this.
    photo.rect = {centre.x(), centre.y(), size.width(), size.height()};
    state.settings.print_layout.append(photo);
    selectOnly(state.selectedPhotos, state, int(state.settings.print_layout.size()) - 1);
}

void LayoutCommands::AddCaption(CLayoutState& state, QPoint anchor)
{
    CCaption caption;
    caption.x = anchor.x();
    caption.y = anchor.y();
    // The number is a count, not an identity: with three captions and the first deleted, the next
    // one is "Caption 3" again.
    caption.text = QStringLiteral("Caption %1").arg(state.settings.print_captions.size() + 1);
    state.settings.print_captions.append(caption);
    selectOnly(state.selectedCaptions, state, int(state.settings.print_captions.size()) - 1);
}

void LayoutCommands::AddQRCode(CLayoutState& state, QPointF centre, const QSize& page, const QString& text)
{
    CQRCode code;
    // A page of 1200 by 1800 gives a side of 300.
    const double side = std::min(page.width(), page.height()) * 0.25;
    code.rect = {centre.x(), centre.y(), side, side};
    code.text = text;
    state.settings.print_QR_codes.append(code);
    selectOnly(state.selectedQRCodes, state, int(state.settings.print_QR_codes.size()) - 1);
}

void LayoutCommands::AddImage(CLayoutState& state, const QString& name, QPointF centre, const QSize& image,
                              const QSize& page)
{
    CPhoto photo;
    // A non-empty overlayFile is what marks this item as an image; the context menu then shows the
    // file name instead of a photo number.
    photo.overlayFile = name;
    const QSizeF size = ImageItemSize(image, page.width(), page.height());
    photo.rect = {centre.x(), centre.y(), size.width(), size.height()};
    state.settings.print_layout.append(photo);
    selectOnly(state.selectedPhotos, state, int(state.settings.print_layout.size()) - 1);
}

bool LayoutCommands::CenterSelected(CLayoutState& state, bool horizontally, const QSize& page)
{
    // Points into one of the lists, so nothing may be added or removed before the write below. A
    // selected photo takes precedence over a selected QR code.
    CGRect* rect = nullptr;
    if (const int photo = singlePhoto(state); photo >= 0)
        rect = &state.settings.print_layout[photo].rect;
    else if (const int code = singleQRCode(state); code >= 0)
        rect = &state.settings.print_QR_codes[code].rect;
    if (!rect)
        return false;
    if (horizontally)
        rect->x = page.width() * 0.5;
    else
        rect->y = page.height() * 0.5;
    return true;
}

bool LayoutCommands::Restack(CLayoutState& state, int command)
{
    const int k = singlePhoto(state);
    if (k < 0)
        return false;
    // Index 0 is the back of the stack and the last index the front.
    QList<CPhoto>& layout = state.settings.print_layout;
    const int last = int(layout.size()) - 1;
    int moved = k;
    switch (command) {
    case C::MoveBack:
        // The assignment inside the call records the new index while passing it on; at the end of
        // the stack moved keeps the value k.
        if (k > 0)
            layout.swapItemsAt(k, moved = k - 1);
        break;
    case C::MoveForward:
        if (k < last)
            layout.swapItemsAt(k, moved = k + 1);
        break;
    case C::MoveToBack:
        // Moving shifts the photos in between by one and keeps their order: with A B C D and k = 2
        // the result is C A B D, where a swap would give C B A D.
        if (k > 0)
            layout.move(k, moved = 0);
        break;
    case C::MoveToFront:
        if (k < last)
            layout.move(k, moved = last);
        break;
    default:
        return false;
    }
    // The photo was already at that end, so the selection stays as it is.
    if (moved == k)
        return false;
    selectOnly(state.selectedPhotos, state, moved);
    return true;
}

bool LayoutCommands::Align(CLayoutState& state, int command, int reference)
{
    QList<CPhoto>& layout = state.settings.print_layout;
    if (reference < 0 || reference >= layout.size())
        return false;
    // A copy, because the loop writes into the same list and the reference may be among the
    // selected photos.
    const CPhoto r = layout[reference];
    // Half the width and height of the reference's upright bounding box, which is what gets
    // aligned when photos are turned.
    const double acrossR = HalfAcross(r.rect.w, r.rect.h, r.angle);
    const double downR = HalfDown(r.rect.w, r.rect.h, r.angle);
    bool changed = false;
    for (const int i : state.selectedPhotos) {
        if (i < 0 || i >= layout.size())
            continue;
        CPhoto& photo = layout[i];
        const CPhoto before = photo;
        const double across = HalfAcross(photo.rect.w, photo.rect.h, photo.angle);
        const double down = HalfDown(photo.rect.w, photo.rect.h, photo.angle);
        switch (command) {
        case C::LeftAlign:
            // Puts both left edges on one line: a reference centred at 500 with half width 100 has
            // its edge at 400, so a photo with half width 60 is centred at 460.
            photo.rect.x = r.rect.x - acrossR + across;
            break;
        case C::RightAlign:
            photo.rect.x = r.rect.x + acrossR - across;
            break;
        case C::TopAlign:
            photo.rect.y = r.rect.y - downR + down;
            break;
        case C::BottomAlign:
            photo.rect.y = r.rect.y + downR - down;
            break;
        // Sharing a vertical centre line means sharing x; the horizontal one below shares y.
        case C::VerticalCenterAlign:
            photo.rect.x = r.rect.x;
            break;
        case C::HorizontalCenterAlign:
            photo.rect.y = r.rect.y;
            break;
        case C::MakeSameSizeAndAngle:
            // The centre is kept, so the photo grows or shrinks in place.
            photo.rect.w = r.rect.w;
            photo.rect.h = r.rect.h;
            photo.angle = r.angle;
            break;
        default:
            return false;
        }
        // A photo that already matches does not count as a change.
        changed = changed || !(photo == before);
    }
    return changed;
}

bool LayoutCommands::DeletePhoto(CLayoutState& state)
{
    const int k = singlePhoto(state);
    if (k < 0)
        return false;
    state.settings.print_layout.removeAt(k);
    // The indices behind k have moved down by one, so the old index would now select the next
    // photo.
    state.selectedPhotos.RemoveAll();
    return true;
}

bool LayoutCommands::DeleteCaption(CLayoutState& state)
{
    // Unlike DeletePhoto(), this accepts several selected captions and removes the one First()
    // names; the range check turns away an index outside the list.
    const int k = state.selectedCaptions.First();
    if (k < 0 || k >= state.settings.print_captions.size())
        return false;
    state.settings.print_captions.removeAt(k);
    state.selectedCaptions.RemoveAll();
    return true;
}

bool LayoutCommands::DeleteQRCode(CLayoutState& state)
{
    const int k = state.selectedQRCodes.First();
    if (k < 0 || k >= state.settings.print_QR_codes.size())
        return false;
    state.settings.print_QR_codes.removeAt(k);
    state.selectedQRCodes.RemoveAll();
    return true;
}

bool LayoutCommands::FitPhotosToAspectRatio(CPhotoboothSettings& settings)
{
    bool changed = false;
    for (CPhoto& photo : settings.print_layout) {
        // Only width and height are replaced, so the centre stays. An unknown ratio name returns
        // the size as it was, and the photo counts as unchanged.
        const QSizeF size = AspectFittedSize(settings.aspectRatio, settings.isLandscape, photo.rect.w, photo.rect.h);
        if (size.width() != photo.rect.w || size.height() != photo.rect.h) {
            photo.rect.w = size.width();
            photo.rect.h = size.height();
            changed = true;
        }
    }
    return changed;
}

QString LayoutCommands::AspectRatioButtonText(const QString& aspectRatio)
{
    // The names are those the sizing functions in LayoutGeometry compare with; another name gets
    // the text without a ratio.
    const std::pair<const char*, const char*> ratios[] = {
        {"normal", "4:3"}, {"square", "1:1"}, {"dslr3to2", "3:2"}, {"video16to9", "16:9"}};
    for (const auto& [name, ratio] : ratios) {
        if (aspectRatio == QLatin1String(name))
            return QStringLiteral("Set photo aspect ratio (%1)").arg(QLatin1String(ratio));
    }
    return QStringLiteral("Set photo aspect ratio");
}

void LayoutCommands::FoldPreviewAreas(CPhotoboothSettings& settings)
{
    static const QStringList previewAreas = {
        QStringLiteral("Photo preview area"),    QStringLiteral("Print preview area"),
        QStringLiteral("Print share preview area"), QStringLiteral("GIF preview area"),
        QStringLiteral("Video preview area"),    QStringLiteral("GIF share preview area"),
        QStringLiteral("Video share preview area"),
    };
    QList<CTouchscreenAction>& actions = settings.touch_screen_settings;
    for (qsizetype i = 0; i < actions.size();) {
        const auto area = std::find_if(NamedAreas().begin(), NamedAreas().end(),
                                       [&](const NamedArea& a) { return a.name == actions[i].name; });
        // A named area that is not one of the previews stays in the list as an ordinary touch
        // action.
        if (area == NamedAreas().end() || !previewAreas.contains(area->name)) {
            ++i;
            continue;
        }
        // The area's rect is a pointer to a member of the settings, so this writes the field
        // belonging to that name. It must happen before the removal, which puts another action at
        // i.
        settings.*area->rect = actions[i].rect;
        // The index is not advanced, because the next action has slid into this place.
        actions.removeAt(i);
    }
}
