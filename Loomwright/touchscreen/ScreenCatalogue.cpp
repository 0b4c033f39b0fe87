/*
 * Keeps an ordered list of screen name prefixes with their descriptions and masks, and finds a
 * file's row by the first prefix that matches. The order is therefore part of the data:
 * "ready_info" has to stand before "ready", which would otherwise take its files. A small builder
 * expands numbered names, menus and live-view styles into rows, once, at the first lookup or
 * listing. Names that begin with "gallery" follow a stricter rule and, with one exception, must
 * match a row's whole title.
 */
#include "touchscreen/ScreenCatalogue.h"

#include "touchscreen/ScreenNames.h"

namespace {

// Collects rows in call order, which becomes the search order of LookupScreen; moving a call can
// change which row a file gets.
struct CatalogueBuilder
{
    std::vector<ScreenCatalogueRow> rows;

    void add(const QString& prefix, const QString& description, quint64 mask)
    {
        rows.push_back({prefix, description, mask});
    }
    void add(const char* prefix, const char* description, quint64 mask)
    {
        add(QLatin1String(prefix), QLatin1String(description), mask);
    }
    // prefix and description with %1 for the numbers 1 to 10
    void addNumbered(const char* prefix, const char* description, quint64 mask)
    {
        // Both texts get the same number: "ready_rdy%1" with n = 3 becomes "ready_rdy3".
        for (int n = 1; n <= 10; ++n)
            add(QString::fromLatin1(prefix).arg(n), QString::fromLatin1(description).arg(n), mask);
    }
    // The six rows per live-view style of a ready screen.
    void addStyles(const char* namePrefix, const char* mode, quint64 mask)
    {
        static const char* const styles[] = {"normal",  "monochrome", "sepia",   "comic",   "filter1",
                                             "filter2", "filter3",    "filter4", "filter5", "filter6"};
        // Ten styles with six rows each make 60 rows per call, placed before the shorter ready
        // prefixes added afterwards.
        for (const char* style : styles) {
            const QString word = QLatin1String(style);
            // Only the style "normal" is worded differently: "color" in the five rows with a
            // suffix and "normal color" in the plain one. The prefix keeps the word "normal" in
            // all six.
            const QString colour = word == u"normal" ? QStringLiteral("color") : word;
            const QString fullColour = word == u"normal" ? QStringLiteral("normal color") : word;
            const QString prefix = QLatin1String(namePrefix) + word;
            const QString start = QStringLiteral("ready screen displayed in %1 when style is set ").arg(QLatin1String(mode));
            add(prefix + QStringLiteral("+mirrorLeftRight"), start + QStringLiteral("to ") + colour + QStringLiteral(" + mirror left/right"), mask);
            add(prefix + QStringLiteral("+mirrorTopBottom"), start + QStringLiteral("to ") + colour + QStringLiteral(" + mirror top/bottom"), mask);
            add(prefix + QStringLiteral("+swapTopHalves"), start + QStringLiteral("to ") + colour + QStringLiteral(" + swap top halves"), mask);
            add(prefix + QStringLiteral("+mosaic2x2"), start + colour + QStringLiteral(" + 2x2 mosaic mirror"), mask);
            add(prefix + QStringLiteral("+off"), start + colour + QStringLiteral(" with no mirroring"), mask);
            // The plain style comes last because it begins the five names above; placed first,
            // "ready_sepia" would also take "ready_sepia+off".
            add(prefix, start + QStringLiteral("to ") + fullColour, mask);
        }
    }
};

std::vector<ScreenCatalogueRow> buildCatalogue()
{
    CatalogueBuilder b;
    // The info rows come first, since "ready", "gif_ready", "video_ready" and "share" further down
    // are prefixes of their names.
    b.add("ready_info", "info screen displayed in photo mode", 0x2);
    b.add("gif_ready_info", "info screen displayed in burst GIF mode", 0x4);
    b.add("video_ready_info", "info screen displayed in video mode", 0x800000);
    b.add("share_info", "info screen displayed in sharing screens", 0x800);
    b.add("gallery_share_info", "info screen displayed in gallery sharing screens", 0x200000);
    b.addStyles("ready_", "photo mode", 0x1);
    b.addNumbered("ready_rdy%1", "ready screen displayed in photo mode when ready screen string set to rdy%1", 0x1);
    b.add("ready_overlay_qr", "ready screen displayed in photo mode after a QR code has been scanned", 0x1);
    // Catches the photo mode ready names that no row above has taken, so a new "ready_" row must
    // go above it.
    b.add("ready", "default ready screen displayed in photo mode", 0x1);
    b.add("power_saving", "screen displayed in power saving mode", 0x400000);
    // The prefix is the bare number, so "3.jpg" finds the row for photo 3.
    b.addNumbered("%1", "countdown screen for photo %1", 0x20000000);
    b.add("default_background", "default background image for screens which don't have a specific JPEG screen image", 0);
    b.add("taking", "screen displayed when taking each photo", 0);
    b.add("af_abort",
          "screen displayed before returning to the ready screen when the external camera fails to focus multiple times",
          0);
    b.add("af_error", "screen displayed when external camera is unable to focus when taking a photo", 0);
    b.add("preview", "screen displayed when showing a preview of the photo just taken", 0x20);
    b.add("processing", "processing screen displayed while preparing the print layout", 0);
    b.add("confirm_printing", "screen displayed when showing the print preview", 0x40);
    // Must stay above "share", which begins this name and has another mask.
    b.add("share_slideshow", "sharing screen in photo mode (slideshow GIF)", 0x100);
    b.add("share", "sharing screen in photo mode (print layout)", 0x80);
    b.add("standby", "screen displayed when the photo booth is in standby mode and live view is disabled", 0x10);
    b.add("before_session", "screen displayed before a timed session starts", 0x80000000);
    // This bit lies above the low 32, so masks have to stay 64 bits wide wherever they are passed.
    b.add("after_session", "screen displayed after a timed session has ended", 0x100000000);
    b.addStyles("gif_ready_", "burst GIF mode", 0x8);
    b.addNumbered("gif_ready_rdy%1", "ready screen displayed in burst GIF mode when ready screen string set to rdy%1",
                  0x8);
    b.add("gif_ready_overlay_qr", "ready screen displayed in busr GIF mode after a QR code has been scanned", 0x8);
    b.add("gif_ready", "default ready screen displayed in burst GIF mode", 0x8);
    for (int menu = 1; menu <= 4; ++menu) {
        // Each menu has the next higher bit: 0x2000, 0x4000, 0x8000 and 0x10000 for menus 1 to 4.
        // The cast makes the shift a 64-bit one.
        const quint64 mask = quint64(0x2000) << (menu - 1);
        // The selected form goes before the plain one, whose prefix it contains; both have the
        // same mask.
        b.add(QStringLiteral("menu%1_selected").arg(menu), QStringLiteral("menu %1 screen with selected options").arg(menu),
              mask);
        b.add(QStringLiteral("menu%1").arg(menu), QStringLiteral("menu %1 screen with no options selected").arg(menu), mask);
    }
    b.add("gif_countdown", "screen displayed during the countdown before capturing a burst GIF", 0x20000000);
    b.add("gif_capture", "screen displayed during burst GIF capture", 0);
    b.add("gif_processing", "screen displayed when preparing the burst GIF", 0);
    b.add("gif_playback", "screen displayed when showing a preview of the burst GIF that has just been captured", 0x200);
    b.add("gif_share", "sharing screen in burst GIF mode", 0x400);
    b.addNumbered("video_ready_rdy%1", "ready screen displayed in video mode when ready screen string set to rdy%1",
                  0x1000000);
    b.add("video_ready_overlay_qr", "ready screen displayed in video mode after a QR code has been scanned", 0x1000000);
    b.add("video_ready", "ready screen displayed in video mode", 0x1000000);
    b.add("video_countdown", "screen displayed during the countdown before capturing a video", 0x20000000);
    b.add("video_capture", "screen displayed during video capture", 0x2000000);
    b.add("video_processing", "screen displayed when preparing the video", 0);
    b.add("video_playback", "screen displayed when palying back the video that has just been captured", 0x4000000);
    b.add("video_share", "sharing screen in video mode", 0x8000000);
    b.add("aibg_background", "background for photos using AI background removal", 0);
    b.add("aibg_overlay", "overlay for photos using AI background removal", 0);
    b.add("gif_aibg_background", "background for GIFs using AI background removal", 0);
    b.add("gif_aibg_overlay", "overlay for GIFs using AI background removal", 0);
    b.add("video_aibg_background", "live view background for videos using AI background removal", 0);
    b.add("video_aibg_overlay", "live view overlay for videos using AI background removal", 0);
    // Each background row stands before its keyboard row; the other way round, a background image
    // would get KeyboardScreenMask and count as a screen that takes keyboard items.
    b.add("keyboard_email_background", "background for email keyboard", 0);
    b.add("keyboard_email", "keyboard for entering email address", KeyboardScreenMask);
    b.add("keyboard_text_background", "background for text keyboard", 0);
    b.add("keyboard_text", "keyboard for entering phone number when texting", KeyboardScreenMask);
    b.add("keyboard_sync_background", "background for sync code keyboard", 0);
    b.add("keyboard_sync", "keyboard for entering a code before updating an event", KeyboardScreenMask);
    for (int n = 1; n <= 10; ++n) {
        b.add(QStringLiteral("survey%1_keyboard_background").arg(n),
              QStringLiteral("background for survey screen #%1 keyboard").arg(n), 0);
        // The underscore after the number keeps "survey1_keyboard" from matching a file of survey
        // 10.
        b.add(QStringLiteral("survey%1_keyboard").arg(n), QStringLiteral("keyboard for survey screen #%1").arg(n),
              KeyboardScreenMask);
    }
    b.add("invalid_email_address", "screen displayed when an invalid email address has been entered", 0);
    b.add("invalid_phone_number", "screen displayed when an invalid phone number has been entered", 0);
    b.add("sending_email", "screen displayed when 'sending' an email", 0);
    b.add("printing", "screen displayed when printing via AirPrint", 0);
    b.add("sending_text", "screen displayed when 'sending' a text", 0);
    // May stand before the longer gallery names because LookupScreen compares whole titles for
    // them.
    b.add("gallery", "gallery screen background image", 0x20000);
    b.add("gallery_share", "gallery share screen for photos (print layouts)", 0x40000);
    b.add("gallery_slideshow_share", "gallery share screen for slideshow GIFs/MP4s", 0x80000);
    b.add("gallery_gif_share", "gallery share screen for burst GIFs/MP4s", 0x100000);
    b.add("gallery_video_share", "gallery share screen for videos", 0x10000000);
    // The accepted and cancelled rows precede the plain payment row, which would otherwise take
    // their files and give them its mask; the text and print groups below follow the same order.
    b.add("email_payment_accepted", "screen displayed when email payment has been accepted", 0);
    b.add("email_payment_cancelled", "screen displayed when email payment failed or was cancelled", 0);
    b.add("email_payment", "screen displayed when waiting for payment to send an email", 0x40000000);
    b.add("text_payment_accepted", "screen displayed when text payment has been accepted", 0);
    b.add("text_payment_cancelled", "screen displayed when text payment failed or was cancelled", 0);
    b.add("text_payment", "screen displayed when waiting for payment to send a text", 0x40000000);
    b.add("print_payment_accepted", "screen displayed when print payment has been accepted", 0);
    b.add("print_payment_cancelled", "screen displayed when print payment failed or was cancelled", 0);
    b.add("print_payment", "screen displayed when waiting for payment to print a photo", 0x40000000);
    // The move is needed because a member of a local object is not moved implicitly on return; the
    // rows would be copied.
    return std::move(b.rows);
}

} // namespace

const std::vector<ScreenCatalogueRow>& ScreenCatalogue()
{
    static const std::vector<ScreenCatalogueRow> rows = buildCatalogue();
    return rows;
}

// Prefixes are compared with regard to case. A name that no row takes gives a default ScreenClass.
ScreenClass LookupScreen(const QString& fileName)
{
    const QString title = FileTitle(fileName);
    // The gallery info screen is left out, so it follows the plain prefix rule and may carry a
    // suffix; its row stands above the other gallery rows.
    const bool gallery = fileName.startsWith(u"gallery") && !fileName.startsWith(u"gallery_share_info");
    for (const ScreenCatalogueRow& row : ScreenCatalogue()) {
        if (!fileName.startsWith(row.prefix))
            continue;
        // For the title "gallery_share" this passes over the "gallery" row and goes on to the
        // exact one. A title such as "gallery_extra" equals no row and ends with the empty result.
        if (gallery && title != row.prefix)
            continue;
        // Covers the photo, GIF and video forms, as the text may stand anywhere in the name. It
        // returns at once, since going on would let the shorter "ready", "gif_ready" or
        // "video_ready" row take the file.
        if (fileName.contains(u"ready_overlay_qr") && FileExtension(fileName) == u".jpg")
            return {};
        return {row.description, row.mask};
    }
    return {};
}
