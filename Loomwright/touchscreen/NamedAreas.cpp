/*
 * Ties fixed action names to rectangle members of the settings through one table of member
 * pointers. Appending copies rectangles out of the settings into named actions; folding goes the
 * other way and removes those actions. The name is the only link between the two directions, so an
 * action renamed in between stays an ordinary action and its rectangle setting keeps its old
 * value.
 */
#include "touchscreen/NamedAreas.h"

#include "model/PhotoboothSettings.h"

#include <algorithm>

namespace {

using Shown = NamedArea::Shown;

std::vector<NamedArea> buildAreas()
{
    using S = CPhotoboothSettings;
    const std::pair<const char*, std::pair<CGRect S::*, Shown>> table[] = {
        {"Photo preview area", {&S::previewRect, Shown::Always}},
        {"Print preview area", {&S::printPreviewRect, Shown::Always}},
        {"Print share preview area", {&S::sharePreviewRect, Shown::Always}},
        {"Stills share QR code", {&S::shareQRCodeRect, Shown::WithShareQRCode}},
        {"GIF share QR code", {&S::gifShareQRCodeRect, Shown::WithShareQRCode}},
        {"Video share QR code", {&S::videoShareQRCodeRect, Shown::WithShareQRCode}},
        {"Gallery share QR code", {&S::galleryShareQRCodeRect, Shown::WithShareQRCode}},
        {"Gallery GIF share QR code", {&S::galleryGifShareQRCodeRect, Shown::WithShareQRCode}},
        {"Gallery video share QR code", {&S::galleryVideoShareQRCodeRect, Shown::WithShareQRCode}},
        {"GIF preview area", {&S::gifPlaybackRect, Shown::Always}},
        {"GIF share preview area", {&S::gifSharePreviewRect, Shown::Always}},
        {"Video preview area", {&S::videoPlaybackRect, Shown::Always}},
        {"Video share preview area", {&S::videoSharePreviewRect, Shown::Always}},
        {"Live view area", {&S::evfRect, Shown::Always}},
        {"Share live view area", {&S::evfShareRect, Shown::WithShareLiveView}},
        {"Gallery thumbnail area", {&S::galleryThumbnailRect, Shown::Always}},
        {"Gallery preview area", {&S::gallerySharePreviewRect, Shown::Always}},
        {"Gallery slideshow preview area", {&S::gallerySlideshowSharePreviewRect, Shown::Always}},
        {"Gallery GIF preview area", {&S::galleryGifSharePreviewRect, Shown::Always}},
        {"Gallery video preview area", {&S::galleryVideoSharePreviewRect, Shown::Always}},
        {"Slideshow area", {&S::standbySlideshowRect, Shown::Always}},
    };
    std::vector<NamedArea> areas;
    for (const auto& [name, setting] : table)
        areas.push_back({QLatin1String(name), setting.first, setting.second});
    return areas;
}

// Consulted only when appending; FoldNamedAreas takes an area back by name whatever these switches
// say by then.
bool isShown(const NamedArea& area, const CPhotoboothSettings& settings)
{
    switch (area.shown) {
    case Shown::WithShareQRCode:
        return settings.sharingDisplayQRCode;
    case Shown::WithShareLiveView:
        return settings.showLiveViewInSharingScreen;
    case Shown::Always:
        break;
    }
    return true;
}

} // namespace

const std::vector<NamedArea>& NamedAreas()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<NamedArea> areas = buildAreas();
    return areas;
}

void AppendNamedAreas(CPhotoboothSettings& settings)
{
    for (const NamedArea& area : NamedAreas()) {
        // A skipped area leaves its rectangle setting untouched. Existing actions are not checked,
        // so a second call before folding appends the areas again.
        if (isShown(area, settings))
            settings.touch_screen_settings.append({settings.*area.rect, area.name});
    }
}

void FoldNamedAreas(CPhotoboothSettings& settings)
{
    QList<CTouchscreenAction>& actions = settings.touch_screen_settings;
    // The index moves on only past an action that stays, because removeAt shifts the next one into
    // the current place.
    for (qsizetype i = 0; i < actions.size();) {
        const auto area = std::find_if(NamedAreas().begin(), NamedAreas().end(),
                                       [&](const NamedArea& a) { return a.name == actions[i].name; });
        if (area == NamedAreas().end()) {
            ++i;
            continue;
        }
        // The rectangle must be copied before the removal. With "Live view area" at places 2 and
        // 5, the first sets evfRect and the second then overwrites it.
        settings.*area->rect = actions[i].rect;
        actions.removeAt(i);
    }
}
