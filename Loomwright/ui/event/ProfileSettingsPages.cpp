#include "ui/event/ProfileSettingsPages.h"

#include "ui/pages/GifSettingsDialog.h"
#include "ui/pages/ShareSettingsDialog.h"
#include "ui/pages/SlideshowGifSettingsDialog.h"
#include "ui/pages/VideoSettingsDialog.h"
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

// The GIF, video and share pages; nullptr for the others.
SettingsPage* makeMediaPage(const QString& id, CPhotoboothSettings& settings)
{
    if (id == u"153")
        return new CSlideshowGifSettingsDialog(settings);
    if (id == u"137")
        return new CGifSettingsDialog(settings);
    if (id == u"196")
        return new CVideoSettingsDialog(settings);
    if (id == u"138")
        return new CShareSettingsDialog(settings);
    return nullptr;
}

} // namespace

void AddProfileSettingsPages(CMyPropertySheet& sheet, CPhotoboothSettings& settings)
{
    for (const PageFrame& frame : kPages) {
        const QString id = QString::fromUtf16(frame.id);
        SettingsPage* page = makeMediaPage(id, settings);
        if (!page) {
            page = new SettingsPage(QString::fromUtf16(frame.caption), settings);
            page->setObjectName(id);
        }
        sheet.AddPage(page);
    }
}
