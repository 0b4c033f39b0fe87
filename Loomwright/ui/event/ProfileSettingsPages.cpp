#include "ui/event/ProfileSettingsPages.h"

#include "ui/sheet/MyPropertySheet.h"
#include "ui/sheet/SettingsPage.h"

#include <array>

namespace {

// Each page's caption and dialog id; the pages show their frame until their controls are built.
struct PageFrame
{
    const char16_t* caption;
    const char16_t* id;
};

constexpr std::array<PageFrame, 7> kPages{{
    {u"General", u"134"},
    {u"Photos", u"136"},
    {u"Slideshow GIFs", u"153"},
    {u"Burst GIFs", u"137"},
    {u"Videos", u"196"},
    {u"Share", u"138"},
    {u"Gallery/Slideshow", u"187"},
}};

} // namespace

void AddProfileSettingsPages(CMyPropertySheet& sheet, CPhotoboothSettings& settings)
{
    for (const PageFrame& frame : kPages) {
        auto* page = new SettingsPage(QString::fromUtf16(frame.caption), settings);
        page->setObjectName(QString::fromUtf16(frame.id));
        sheet.AddPage(page);
    }
}
