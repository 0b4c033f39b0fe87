#include "ui/event/ProfileSettingsPages.h"

#include "ui/pages/GallerySettingsDialog.h"
#include "ui/pages/GeneralSettingsDialog.h"
#include "ui/pages/PhotoSettingsDialog.h"
#include "ui/sheet/MyPropertySheet.h"
#include "ui/sheet/SettingsPage.h"

#include <array>

namespace {

using MakePage = SettingsPage* (*)(CPhotoboothSettings&);

template<class Page>
SettingsPage* makePage(CPhotoboothSettings& settings)
{
    return new Page(settings);
}

// Each page's caption and dialog id; a page without its maker shows its frame until its controls are built.
struct PageFrame
{
    const char16_t* caption;
    const char16_t* id;
    MakePage make;
};

constexpr std::array<PageFrame, 7> kPages{{
    {u"General", u"134", makePage<CGeneralSettingsDialog>},
    {u"Photos", u"136", makePage<CPhotoSettingsDialog>},
    {u"Slideshow GIFs", u"153", nullptr},
    {u"Burst GIFs", u"137", nullptr},
    {u"Videos", u"196", nullptr},
    {u"Share", u"138", nullptr},
    {u"Gallery/Slideshow", u"187", makePage<CGallerySettingsDialog>},
}};

} // namespace

void AddProfileSettingsPages(CMyPropertySheet& sheet, CPhotoboothSettings& settings)
{
    for (const PageFrame& frame : kPages) {
        if (frame.make) {
            sheet.AddPage(frame.make(settings));
            continue;
        }
        auto* page = new SettingsPage(QString::fromUtf16(frame.caption), settings);
        page->setObjectName(QString::fromUtf16(frame.id));
        sheet.AddPage(page);
    }
}
