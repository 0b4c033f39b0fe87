/*
 * Fills the profile settings sheet from a table of factory functions, one for each page type,
 * walked in order so that the table alone fixes the page order.
 */
#include "ui/event/ProfileSettingsPages.h"

#include "ui/pages/GallerySettingsDialog.h"
#include "ui/pages/GeneralSettingsDialog.h"
#include "ui/pages/GifSettingsDialog.h"
#include "ui/pages/PhotoSettingsDialog.h"
#include "ui/pages/ShareSettingsDialog.h"
#include "ui/pages/SlideshowGifSettingsDialog.h"
#include "ui/pages/VideoSettingsDialog.h"
#include "ui/sheet/MyPropertySheet.h"
#include "ui/sheet/SettingsPage.h"

#include <array>

namespace {

using MakePage = SettingsPage* (*)(CPhotoboothSettings&);

// A constructor has no address, so this wrapper gives the page types one common signature that
// fits in the table. A new page needs a constructor taking the settings by reference.
template<class Page>
SettingsPage* makePage(CPhotoboothSettings& settings)
{
    return new Page(settings);
}

// The pages in their order on the sheet; each brings its caption and dialog id.
constexpr std::array<MakePage, 7> kPages{{
    makePage<CGeneralSettingsDialog>,
    makePage<CPhotoSettingsDialog>,
    makePage<CSlideshowGifSettingsDialog>,
    makePage<CGifSettingsDialog>,
    makePage<CVideoSettingsDialog>,
    makePage<CShareSettingsDialog>,
    makePage<CGallerySettingsDialog>,
}};

} // namespace

// The settings are passed on by reference and not copied here, so the caller has to keep them
// alive as long as the sheet.
void AddProfileSettingsPages(CMyPropertySheet& sheet, CPhotoboothSettings& settings)
{
    for (const MakePage make : kPages)
        sheet.AddPage(make(settings));
}
