/*
 * Builds the table of touch actions with their descriptions and screen masks, and answers lookups
 * by name and whether an action fits a screen. Each mask bit stands for a class of screen, so an
 * action for several classes carries several bits. CatalogueBuilder appends rows in a fixed order,
 * and a row's position is the index that callers receive. The table and the name index are each
 * built on first use and then stay unchanged; building the index builds the table too. Keyboard
 * screens bypass the table and are judged by item text and file title.
 */
#include "touchscreen/TouchActionCatalogue.h"

#include "touchscreen/ScreenCatalogue.h"
#include "touchscreen/ScreenNames.h"

#include <QHash>

namespace {

// The ready bits of the three modes joined: 0x1 for stills, 0x8 for GIF and 0x1000000 for video.
// An action with this mask fits any one of those screens, since ActionFitsScreen asks for a single
// shared bit.
constexpr quint64 AnyReady = 0x1000009;

// Collects rows by appending, so the order of calls is the order of the catalogue. Inserting a
// call shifts the index of every later row.
struct CatalogueBuilder
{
    std::vector<TouchActionRow> rows;

    void add(const QString& name, const QString& description, quint64 mask)
    {
        rows.push_back({name, description, mask});
    }
    void add(const char* name, const char* description, quint64 mask)
    {
        add(QLatin1String(name), QLatin1String(description), mask);
    }
    // name and description with %1 for the numbers first to last
    void addNumbered(const QString& name, const QString& description, quint64 mask, int first = 1, int last = 10)
    {
        // Both bounds are included, and the number replaces %1 in name and description alike:
        // "filter%1Style" from 1 to 6 gives filter1Style to filter6Style. No digit may follow %1
        // in a pattern, because QString::arg reads a second digit as part of the marker.
        for (int n = first; n <= last; ++n)
            add(name.arg(n), description.arg(n), mask);
    }
    void addNumbered(const char* name, const char* description, quint64 mask, int first = 1, int last = 10)
    {
        addNumbered(QLatin1String(name), QLatin1String(description), mask, first, last);
    }

    // Adds the 65 rows of one menu. Called with 1 to 4, it yields 260 rows whose names differ by
    // their "menu1" to "menu4" start, so the same suffix can recur in each menu without breaking
    // the uniqueness of names.
    void addMenu(int menu)
    {
        // Each menu screen has its own bit: 0x2000, 0x4000, 0x8000 and 0x10000 for menus 1 to 4.
        // The next bit, 0x20000, already belongs to the gallery screen, so a fifth menu could not
        // simply continue the shift.
        const quint64 own = quint64(0x2000) << (menu - 1);
        const QString name = QStringLiteral("menu%1").arg(menu);
        const QString says = QStringLiteral("Menu %1: ").arg(menu);
        // item and numbered put the menu's name and its "Menu 1: " style lead in front and give
        // the row the menu's own bit, as these actions are placed on the open menu.
        auto item = [&](const char* suffix, const char* description) {
            add(name + QLatin1String(suffix), says + QLatin1String(description), own);
        };
        // The menu number is already filled in when the pattern reaches addNumbered, so the one %1
        // left is the row number: menu 2 passes "menu2Filter%1Style" and 3 makes it
        // "menu2Filter3Style".
        auto numbered = [&](const char* suffix, const char* description, int last) {
            addNumbered(name + QLatin1String(suffix), says + QLatin1String(description), own, 1, last);
        };
        // Opening happens from a ready screen, not from the menu, so these four rows carry ready
        // bits in place of own. The first fits all three ready screens and the other three fit one
        // each.
        add(name + QStringLiteral("Open"), QStringLiteral("Display menu %1 screen").arg(menu), AnyReady);
        add(name + QStringLiteral("OpenPhoto"), QStringLiteral("Display menu %1 screen from stills ready screen").arg(menu), 0x1);
        add(name + QStringLiteral("OpenGif"), QStringLiteral("Display menu %1 screen from GIF ready screen").arg(menu), 0x8);
        add(name + QStringLiteral("OpenVideo"), QStringLiteral("Display menu %1 screen from video ready screen").arg(menu), 0x1000000);
        item("SwitchToStillsAndStart", "Switch to stills mode and start countdown");
        item("SwitchToGifAndStart", "Switch to GIF mode and start countdown");
        item("SwitchToVideoAndStart", "Switch to video mode and start countdown");
        item("ColorStyle", "normal color style");
        item("MonoStyle", "monochrome style");
        item("SepiaStyle", "sepia style");
        item("ComicStyle", "comic style");
        numbered("Filter%1Style", "filter %1 style", 6);
        item("MirrorOff", "disable mirror style");
        item("MirrorLeftRight", "Left/right mirror style");
        item("MirrorTopBottom", "Top/bottom mirror style");
        item("SwapTopHalves", "Swap top half left/right mirror style");
        item("Mosaic2x2", "Mosaic 2x2 mirror style");
        item("SkinSmoothingOff", "disable skin smoothing");
        item("SkinSmoothingOn", "enable skin smoothing");
        item("VirtualPropOff", "Disable virtual props");
        numbered("VirtualProp%1", "Select virtual prop %1", 10);
        numbered("Profile%1", "Load profile %1", 10);
        item("ProfileRandom1To5", "Load random profile between 1 and 5");
        item("ProfileRandom6To10", "Load random profile between 6 and 10");
        item("Sync", "Sync event");
        item("SyncCode", "Enter code then sync event");
        item("StatusScreen", "Display status screen");
        item("CameraSettings", "Adjust camera settings");
        item("FrontCamera", "Select front facing camera");
        item("RearCamera", "Select rear facing camera");
        item("SwitchCamera", "Switch between front and rear facing cameras");
        item("IncreaseExpComp", "Increase exposure compensation");
        item("DecreaseExpComp", "Decrease exposure compensation");
        item("ResetExpComp", "Reset exposure compensation");
        item("ZoomIn", "Camera digital zoom in");
        item("ZoomOut", "Camera digital zoom out");
        item("ZoomReset", "Reset camera digital zoom to 1x");
        item("Exit", "Exit photo booth mode");
        // A menu does not offer itself: menu 2 gets menu2Menu1Open, menu2Menu3Open and
        // menu2Menu4Open. That makes three rows for each menu.
        for (int other = 1; other <= 4; ++other) {
            if (other != menu)
                add(name + QStringLiteral("Menu%1Open").arg(other), says + QStringLiteral("Display menu %1 screen").arg(other),
                    own);
        }
        add(name + QStringLiteral("Close"), QStringLiteral("Close menu %1 screen").arg(menu), own);
    }
};

// Lists the rows in catalogue order: 11 for power saving, 260 for the menus, 198 further actions
// and 18 named areas, 487 in all.
std::vector<TouchActionRow> buildCatalogue()
{
    CatalogueBuilder b;
    b.add("powerSavingExit", "Exit photo booth mode from power saving screen", 0x400000);
    b.addNumbered("powerSavingProfile%1", "Load profile %1", 0x400000);
    // Menu 1 starts at index 11 and each menu takes 65 places, so menu2Open is row 76 and
    // slideshowPause follows the menus at 271.
    for (int menu = 1; menu <= 4; ++menu)
        b.addMenu(menu);
    b.add("slideshowPause", "Pause slideshow for 5 minutes", 0x10);
    b.add("slideshowPlay", "Resume slideshow", 0x10);
    b.add("slideshowPrevious", "Display previous slideshow photo and pause", 0x10);
    b.add("slideshowNext", "Display next slideshow photo and pause", 0x10);
    b.add("slideshowFirst", "Display first slideshow photo and pause", 0x10);
    b.add("slideshowLast", "Display last slideshow photo and pause", 0x10);
    b.add("slideshowDelete", "Mark image as deleted and pause slideshow", 0x10);
    b.add("slideshowDeletePermanently", "Delete image files and pause slideshow", 0x10);
    b.add("qrRepeat", "Repeat last QR code", AnyReady);
    // A switch carries the ready bit of the mode it leaves, not of the one it enters, as that is
    // the screen where it is pressed.
    b.add("stillsToGif", "Switch from stills mode to GIF", 0x1);
    b.add("stillsToVideo", "Switch from stills mode to video", 0x1);
    b.add("gifToStills", "Switch from GIF mode to stills", 0x8);
    b.add("gifToVideo", "Switch from GIF mode to video", 0x8);
    b.add("videoToStills", "Switch from video mode to stills", 0x1000000);
    b.add("videoToGif", "Switch from video mode to GIF", 0x1000000);
    b.add("standBy", "Switch to standby", AnyReady);
    b.add("standbyToStills", "Switch from standby to stills ready", 0x10);
    b.add("standbyToGif", "Switch from standby to GIF ready", 0x10);
    b.add("standbyToVideo", "Switch from standby to video ready", 0x10);
    b.add("cancelCountdown", "Cancel countdown", 0x20000000);
    b.add("extCameraRotate", "Rotate live view for external camera", AnyReady);
    b.add("stillsStart", "Stills start countdown", 0x1);
    // Opening an info page needs the ready bit, while closing, paging and starting need the info
    // page's own bit: 0x2 for stills, 0x4 for GIF and 0x800000 for video.
    b.add("stillsInfoOpen", "Stills info open", 0x1);
    b.add("stillsInfoClose", "Stills info close", 0x2);
    b.add("stillsInfoNext", "Stills info next page", 0x2);
    b.add("stillsInfoPrevious", "Stills info previous page", 0x2);
    b.add("stillsInfoStart", "Stills info close and start countdown", 0x2);
    b.add("switchToStillsAndStart", "Switch to stills mode and start countdown", AnyReady);
    b.add("stillsPhotoAccept", "Stills photo accept", 0x20);
    b.add("stillsPhotoRetake", "Stills photo retake", 0x20);
    b.add("stillsPhotoAbort", "Stills photo abort", 0x20);
    b.add("stillsPrintsAccept", "Stills prints accept", 0x40);
    b.add("stillsPrintsFollowOnGif", "Stills prints accept and start follow on GIF", 0x40);
    b.add("stillsPrintsFollowOnVideo", "Stills prints accept and start follow on video", 0x40);
    b.add("stillsPrintsAcceptWithoutPrinting", "Stills prints accept without printing", 0x40);
    b.add("stillsPrintsReject", "Stills prints reject", 0x40);
    b.add("stillsPrintsIncrement", "Stills prints increment number of copies", 0x40);
    b.add("stillsPrintsDecrement", "Stills prints decrement number of copies", 0x40);
    b.add("stillsPrintsNextBackground", "Stills prints next background", 0x40);
    b.add("stillsPrintsPreviousBackground", "Stills prints previous background", 0x40);
    b.addNumbered("stillsPrintsBackground%1", "Stills prints background #%1", 0x40, 1, 6);
    // 0x180 joins 0x80 and 0x100, the two stills share screens. The print layout row has only
    // 0x100 and the slideshow row only 0x80, so each of them fits one of the two.
    b.add("stillsSharePrint", "Stills share print", 0x180);
    b.add("stillsShareEmail", "Stills share email", 0x180);
    b.add("stillsShareText", "Stills share text", 0x180);
    b.add("stillsShareAirDrop", "Stills share via AirDrop", 0x180);
    b.add("stillsShareShowPrintLayout", "Stills share show print layout", 0x100);
    b.add("stillsShareShowSlideshow", "Stills share show slideshow", 0x80);
    b.add("stillsShareClose", "Stills share close", 0x180);
    b.add("gifStart", "GIF start countdown", 0x8);
    b.add("gifInfoOpen", "GIF info open", 0x8);
    b.add("gifInfoClose", "GIF info close", 0x4);
    b.add("gifInfoNext", "GIF info next page", 0x4);
    b.add("gifInfoPrevious", "GIF info previous page", 0x4);
    b.add("gifInfoStart", "GIF info close and start countdown", 0x4);
    b.add("switchToGifAndStart", "Switch to GIF mode and start countdown", AnyReady);
    b.add("gifAccept", "GIF accept", 0x200);
    b.add("gifReject", "GIF reject", 0x200);
    b.add("gifShareEmail", "GIF share email", 0x400);
    b.add("gifShareText", "GIF share text", 0x400);
    b.add("gifShareAirDrop", "GIF share via AirDrop", 0x400);
    b.add("gifShareClose", "GIF share close", 0x400);
    b.add("videoStart", "Video start countdown", 0x1000000);
    b.add("videoInfoOpen", "Video info open", 0x1000000);
    b.add("videoInfoClose", "Video info close", 0x800000);
    b.add("videoInfoNext", "Video info next page", 0x800000);
    b.add("videoInfoPrevious", "Video info previous page", 0x800000);
    b.add("videoInfoStart", "Video info close and start countdown", 0x800000);
    b.add("switchToVideoAndStart", "Switch to video mode and start countdown", AnyReady);
    b.add("videoEnd", "End video capture", 0x2000000);
    b.add("videoAccept", "Video accept", 0x4000000);
    b.add("videoReject", "Video reject", 0x4000000);
    b.add("videoShareEmail", "Video share email", 0x8000000);
    b.add("videoShareText", "Video share text", 0x8000000);
    b.add("videoShareAirDrop", "Video share via AirDrop", 0x8000000);
    b.add("videoShareClose", "Video share close", 0x8000000);
    // 0x8000580 is the sum of the share bits: 0x80 and 0x100 for stills, 0x400 for GIF and
    // 0x8000000 for video. The info pages it opens have their own bit, 0x800.
    b.add("shareInfoOpen", "Share info open", 0x8000580);
    b.add("shareInfoClose", "Share info close", 0x800);
    b.add("shareInfoNext", "Share info next page", 0x800);
    b.add("shareInfoPrevious", "Share info previous page", 0x800);
    b.add("showGallery", "Show gallery screen", AnyReady);
    // 0x101c0000 joins the gallery share screens: 0x40000 for a photo, 0x80000 for a slideshow,
    // 0x100000 for a GIF and 0x10000000 for a video. The gallery screen's own 0x20000 is left out,
    // so these rows do not fit it.
    b.add("galleryShareInfoOpen", "Gallery share info open", 0x101c0000);
    b.add("galleryShareInfoClose", "Gallery share info close", 0x200000);
    b.add("galleryShareInfoNext", "Gallery share info next page", 0x200000);
    b.add("galleryShareInfoPrevious", "Share info previous page", 0x200000);
    b.add("galleryDelete", "Mark image as deleted and remove from gallery", 0x101c0000);
    b.add("galleryDeletePermanently", "Delete image files", 0x101c0000);
    b.add("colorStyle", "Select normal color style", AnyReady);
    b.add("monoStyle", "Select monochrome style", AnyReady);
    b.add("sepiaStyle", "Select sepia style", AnyReady);
    b.add("comicStyle", "Select comic style", AnyReady);
    b.addNumbered("filter%1Style", "Select filter %1 style", AnyReady, 1, 6);
    b.add("nextStyle", "Cycle through live view styles", AnyReady);
    b.add("mirrorOffStyle", "Disable mirror style", AnyReady);
    b.add("mirrorLeftRightStyle", "Left/right mirror style", AnyReady);
    b.add("mirrorTopBottomStyle", "Top/bottom mirror style", AnyReady);
    b.add("swapTopHalvesStyle", "Swap top half left/right mirror style", AnyReady);
    b.add("mosaic2x2Style", "Mosaic 2x2 mirror style", AnyReady);
    b.add("nextMirrorStyle", "Cycle through mirror styles", AnyReady);
    // 0x9 is the stills and GIF ready bits without the video one, so the skin smoothing and
    // virtual prop rows here do not fit the video ready screen.
    b.add("skinSmoothingOff", "Disable skin smoothing", 0x9);
    b.add("skinSmoothingOn", "Enable skin smoothing", 0x9);
    b.add("skinSmoothingToggle", "Toggle skin smoothing on/off", 0x9);
    b.add("virtualPropOff", "Disable virtual props", 0x9);
    b.addNumbered("virtualProp%1", "Select virtual prop %1", 0x9);
    b.addNumbered("profile%1", "Load profile %1", AnyReady);
    b.add("profileRandom1To5", "Load random profile between 1 and 5", AnyReady);
    b.add("profileRandom6To10", "Load random profile between 6 and 10", AnyReady);
    b.addNumbered("profile%1AndStart", "Load profile %1 and start countdown", AnyReady);
    b.addNumbered("readyString%1", "Set {readyScreenString} to rdy%1 and refresh the screen", AnyReady);
    // 0x1000019 adds standby's 0x10 to AnyReady. The FromReady and FromStandby variants split the
    // same set in two.
    b.add("sync", "Sync event from standby or ready screens", 0x1000019);
    b.add("syncFromReady", "Sync event from ready screens", AnyReady);
    b.add("syncFromStandby", "Sync event from standby screen", 0x10);
    b.add("syncCode", "Enter code then sync event from standby or ready screens", 0x1000019);
    b.add("syncCodeFromReady", "Enter code then sync event from ready screens", AnyReady);
    b.add("syncCodeFromStandby", "Enter code then sync event from standby screen", 0x10);
    b.add("statusScreen", "Display status screen", 0x1000019);
    b.add("cameraSettings", "Adjust camera settings", AnyReady);
    b.add("frontCamera", "Select front facing camera", AnyReady);
    b.add("rearCamera", "Select rear facing camera", AnyReady);
    b.add("switchCamera", "Switch between front and rear facing cameras", AnyReady);
    b.add("increaseExpComp", "Increase exposure compensation", AnyReady);
    b.add("decreaseExpComp", "Decrease exposure compensation", AnyReady);
    b.add("resetExpComp", "Reset exposure compensation", AnyReady);
    b.add("zoomIn", "Camera digital zoom in", AnyReady);
    b.add("zoomOut", "Camera digital zoom out", AnyReady);
    b.add("zoomReset", "Reset camera digital zoom to 1x", AnyReady);
    b.add("sessionStartNow", "Start photo booth session now", 0x80000000);
    // This bit lies above the low 32, so masks have to stay quint64 throughout; a narrower type
    // would drop it and the row would fit no screen.
    b.add("sessionExtra10Mins", "Run session for another 10 minutes", 0x100000000);
    b.add("exitFromBeforeAfterSession", "Exit photo booth mode from before/after session screens", 0x180000000);
    b.add("exit", "Exit photo booth mode from standby or ready screens or before/after session screens", 0x181000019);
    b.add("exitFromReady", "Exit photo booth mode from ready screens", AnyReady);
    b.add("exitFromStandby", "Exit photo booth mode from standby screen", 0x10);
    b.add("galleryExit", "Exit gallery screen", 0x20000);
    b.add("galleryPhotoEmail", "Email photo from gallery share screen", 0x40000);
    b.add("galleryPhotoText", "Text photo from gallery share screen", 0x40000);
    b.add("galleryPhotoAirDrop", "Share photo via AirDrop from gallery share screen", 0x40000);
    b.add("galleryPhotoPrint", "Print photo from gallery share screen", 0x40000);
    b.add("galleryPhotoExit", "Exit gallery share screen and return to gallery screen", 0x40000);
    b.add("gallerySlideshowPrint", "Print photo from from gallery slideshow share screen", 0x80000);
    b.add("gallerySlideshowEmail", "Email slideshow GIF/MP4 from gallery share screen", 0x80000);
    b.add("gallerySlideshowText", "Text slideshow GIF/MP4 or GIF from gallery share screen", 0x80000);
    b.add("gallerySlideshowAirDrop", "Share slideshow via AirDrop from gallery share screen", 0x80000);
    b.add("gallerySlideshowExit", "Exit gallery slideshow share screen and return to gallery screen", 0x80000);
    b.add("galleryGifEmail", "Email GIF/MP4 from gallery share screen", 0x100000);
    b.add("galleryGifText", "Text GIF/MP4 or GIF from gallery share screen", 0x100000);
    b.add("galleryGifAirDrop", "Share GIF/MP4 via AirDrop from gallery share screen", 0x100000);
    b.add("galleryGifExit", "Exit gallery GIF/MP4 share screen and return to gallery screen", 0x100000);
    b.add("galleryVideoEmail", "Email video from gallery share screen", 0x10000000);
    b.add("galleryVideoText", "Text video from gallery share screen", 0x10000000);
    b.add("galleryVideoAirDrop", "Share video via AirDrop from gallery share screen", 0x10000000);
    b.add("galleryVideoExit", "Exit gallery video share screen and return to gallery screen", 0x10000000);
    b.add("paymentAccepted", "Payment accepted", 0x40000000);
    b.add("paymentCancelled", "Payment cancelled", 0x40000000);
    // Named areas: while an editor is open they stand for a settings rectangle.
    static const std::pair<const char*, quint64> areas[] = {
        {"Photo preview area", 0x20},
        {"Print preview area", 0x40},
        {"Print share preview area", 0x180},
        {"GIF preview area", 0x200},
        {"GIF share preview area", 0x400},
        {"Video preview area", 0x4000000},
        {"Video share preview area", 0x8000000},
        {"Live view area", AnyReady},
        {"Share live view area", 0x8000580},
        {"Gallery thumbnail area", 0x20000},
        {"Gallery preview area", 0x40000},
        {"Gallery slideshow preview area", 0x80000},
        {"Gallery GIF preview area", 0x100000},
        {"Gallery video preview area", 0x10000000},
        {"Slideshow area", 0x10},
        {"Stills share QR code", 0x180},
        {"GIF share QR code", 0x400},
        {"Video share QR code", 0x8000000},
    };
    // The areas come last and take indexes 469 to 486. They go into the same table so that
    // ActionFitsScreen can judge them by mask as it does an action.
    for (const auto& [name, mask] : areas)
        b.add(name, "*** Dummy Action ***", mask);
    // rows is a member of a local, which a plain return would copy; the move hands the vector
    // over.
    return std::move(b.rows);
}

const QHash<QString, int>& nameIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> names;
        const std::vector<TouchActionRow>& rows = TouchActionCatalogue();
        // Going backwards lets the lowest index win if a name ever occurred twice, because insert
        // replaces the value stored before.
        for (int i = int(rows.size()) - 1; i >= 0; --i)
            names.insert(rows[i].name, i);
        return names;
    }();
    return index;
}

// The keyboard part of an item text ("keyboard_email" of "keyboard_email:a{|}A"); empty when none.
QString keyboardPart(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    // The colon must have something before it: ":a" has it at 0 and text without one gives -1, and
    // both yield an empty string.
    return colon >= 1 ? text.left(colon) : QString();
}

} // namespace

const std::vector<TouchActionRow>& TouchActionCatalogue()
{
    static const std::vector<TouchActionRow> rows = buildCatalogue();
    return rows;
}

int FindTouchActionIndex(const QString& text)
{
    return nameIndex().value(text, -1);
}

bool ActionFitsScreen(const QString& path, const QString& text, quint64 mask)
{
    if (mask != KeyboardScreenMask) {
        const int index = FindTouchActionIndex(text);
        // One shared bit is enough: gifStart with 0x8 fits a screen of mask 0x8 but not one of
        // 0x1000000. A screen mask of 0 shares nothing, so no action fits it.
        return index >= 0 && (TouchActionCatalogue()[size_t(index)].mask & mask) != 0;
    }
    const QString keyboard = keyboardPart(text);
    // An empty keyboard part is refused first, since every title starts with the empty string.
    // Only the beginning of the title is compared, so a keyboard name also fits a title that goes
    // on after it.
    return !keyboard.isEmpty() && IsKeyboardName(keyboard) && FileTitle(path).startsWith(keyboard);
}
