/*
 * Turns the wizard's answers into the starting state of a new event: its names and paths, the
 * oriented screen size, the live view, the capture and sharing settings and the print layout.
 * BuildEventSkeleton copies the sharing page's settings first and then overwrites what the answers
 * decide, using the device table and the print tables, so fields it leaves alone keep the sharing
 * page's values. Later steps read earlier results: the screen size feeds the live view and the
 * layout, and the layout gives the GIF and slideshow frames. CreateEventFolders is the one step
 * that touches the disk, working from the paths in the finished skeleton.
 */
#include "wizard/EventSkeleton.h"

#include <QDir>
#include <QFileInfo>

#include "event/FolderPaths.h"

#include <algorithm>
#include <utility>

namespace {

// In single and in the slots, x and y are the centre of a photo, not its corner: the normal
// portrait single is 1150 wide at x = 600, so it runs from 25 to 1175 on a 1200 wide print. The
// step fields are distances between slot centres.
struct PrintTable {
    CGSize printSize;
    CGRect single;
    double firstX, firstY, slotW, slotH, stepAcross, stepDown;
    CGRect gifPhotoRect;
};

// Rows: normal, DSLR 3:2, video 16:9; portrait then landscape.
const PrintTable kPrintTables[3][2] = {
    {{{1200, 1800}, {600, 791, 1150, 1533}, 312, 400, 525, 700, 575, 750, {0, 0, 600, 800}},
     {{1800, 1200}, {900, 600, 1533, 1150}, 483, 312, 700, 525, 833, 575, {0, 0, 800, 600}}},
    {{{1200, 1800}, {600, 900, 1200, 1800}, 312, 443, 525, 787, 575, 837, {0, 0, 600, 900}},
     {{1800, 1200}, {900, 600, 1800, 1200}, 468, 312, 787, 525, 862, 575, {0, 0, 900, 600}}},
    {{{1200, 1800}, {600, 900, 1008, 1792}, 312, 516, 525, 933, 575, 983, {0, 0, 504, 896}},
     {{1800, 1200}, {900, 600, 1792, 1008}, 444, 312, 933, 525, 911, 575, {0, 0, 896, 504}}},
};

CPhoto photoSlot(const CGRect& rect, int number)
{
    CPhoto photo;
    photo.rect = rect;
    photo.photoNumber = number;
    return photo;
}

// Row n - 1 serves n photos. Two photos use an 1800 x 1200 print with sides of 825 at x = 462 and
// 1337, so they span 49.5 to 874.5 and 924.5 to 1749.5, leaving 50 between them. For a count
// outside 1 to 4 the GIF rectangle is set, but the print size and layout stay as they came in.
void layOutSquare(CPhotoboothSettings& settings, int photos)
{
    struct SquareRow {
        CGSize printSize;
        double side;
        QList<std::pair<double, double>> centres;
    };
    static const SquareRow rows[] = {
        {{1200, 1800}, 1100, {{600, 600}}},
        {{1800, 1200}, 825, {{462, 462}, {1337, 462}}},
        {{1800, 1200}, 533, {{316, 316}, {899, 316}, {1482, 316}}},
        {{1200, 1800}, 525, {{312, 312}, {887, 312}, {312, 887}, {887, 887}}},
    };
    settings.gifPhotoRect = CGRect{0, 0, 600, 600};
    if (photos < 1 || photos > 4)
        return;
    const SquareRow& row = rows[photos - 1];
    settings.printSize = row.printSize;
    for (int i = 0; i < row.centres.size(); ++i)
        settings.print_layout.append(photoSlot({row.centres[i].first, row.centres[i].second, row.side, row.side}, i));
}

void layOutPrint(CPhotoboothSettings& settings, const SetupAnswers& answers, int photos, int width, int height)
{
    const int aspect = answers.aspectRatio;
    if (aspect == 1) {
        layOutSquare(settings, photos);
        return;
    }
    // Aspect 1 has already returned, so 2 and 3 pick their own rows and any other value, including
    // -1, takes the normal row.
    const int row = aspect == 2 ? 1 : aspect == 3 ? 2 : 0;
    const PrintTable& table = kPrintTables[row][answers.portrait ? 0 : 1];
    settings.printSize = table.printSize;
    if (photos == 1) {
        settings.print_layout.append(photoSlot(table.single, 0));
    } else if (photos >= 2) {
        double x = table.firstX;
        double y = table.firstY;
        // Fills two columns row by row. A slot left of the middle is followed by one to its right;
        // otherwise x goes back and y moves down. Four normal portrait photos get the centres
        // (312, 400), (887, 400), (312, 1150) and (887, 1150).
        for (int i = 0; i < photos; ++i) {
            settings.print_layout.append(photoSlot({x, y, table.slotW, table.slotH}, i));
            if (x < table.printSize.w * 0.5) {
                x += table.stepAcross;
            } else {
                x -= table.stepAcross;
                y += table.stepDown;
            }
        }
    }
    settings.gifPhotoRect = table.gifPhotoRect;
    // Width and height are already oriented, so the longer side gets the 858 in both orientations.
    // The print slots keep the table's values; just the GIF rectangle follows the screen's shape.
    if (row == 0 && answers.device == QStringLiteral("iPad Pro 11\"")) {
        // The quotient is truncated: 600 x 2388 / 1668 gives 858.
        settings.gifPhotoRect = answers.portrait ? CGRect{0, 0, 600, double(600 * height / width)}
                                                 : CGRect{0, 0, double(600 * width / height), 600};
    }
}

// Creation and playback answers to the (GIF, MP4) pair: 1 both, 2 GIF only, anything else MP4 only.
std::pair<bool, bool> gifAndMp4(int gifCreation)
{
    if (gifCreation == 1)
        return {true, true};
    if (gifCreation == 2)
        return {true, false};
    // Both 0 and the -1 of a list without a selection end up here.
    return {false, true};
}

} // namespace

DeviceScreen LookUpDevice(const QString& device)
{
    static const DeviceScreen contained[] = {
        {QStringLiteral("iPad 10.2"), 2160, 1620, 0},     {QStringLiteral("iPad 10.5"), 2224, 1668, 0},
        {QStringLiteral("iPad Air 10.9"), 1640, 2360, 4}, {QStringLiteral("iPad Pro 11"), 1668, 2388, 1},
        {QStringLiteral("iPad Pro 12.9"), 2048, 2732, 0},
    };
    // The first row whose family occurs in the text wins, so a longer text such as one with an
    // inch mark still matches. The rows differ in which side comes first, so width and height must
    // not be read as oriented.
    for (const DeviceScreen& row : contained) {
        if (device.contains(row.family))
            return row;
    }
    // The iPhone texts have to match exactly. "Standard iPad" and unknown texts fall through to
    // the generic row at the end.
    if (device == u"Other iPhone")
        return {QStringLiteral("iPhone"), 1080, 1920, 2};
    if (device == u"iPhone X series")
        return {QStringLiteral("iPhone X"), 1125, 2436, 3};
    return {QStringLiteral("iPad"), 1536, 2048, 0};
}

// Fits the wanted shape into the screen. The helper across uses the full height and centres the
// picture sideways; down uses the full width and starts at the top. The sizes are whole pixels,
// truncated before they become percentages, and width and height must not be zero.
CGRect LiveViewRect(int aspectRatio, bool portrait, int width, int height, const QString& device)
{
    const double W = width;
    const double H = height;
    const auto across = [&](int e) { return CGRect{50.0 * (width - e) / W, 0, 100.0 * e / W, 100}; };
    const auto down = [&](int e) { return CGRect{0, 0, 100, 100.0 * e / H}; };
    switch (aspectRatio) {
    case 1:
        return portrait ? down(width) : across(height);
    case 2:
    case 3: {
        const int num = aspectRatio == 2 ? 3 : 16;
        const int den = aspectRatio == 2 ? 2 : 9;
        if (portrait) {
            const int e = num * width / den;
            // If the full-width picture would be too tall, the height limits it instead. A 3:2
            // view on a 1536 x 2048 portrait screen would need 2304 pixels, so it becomes 2 * 2048
            // / 3 = 1365 wide, about 88.9 percent, with a margin of about 5.6 percent on the left.
            return e <= height ? down(e) : across(den * height / num);
        }
        const int e = num * height / den;
        return e <= width ? across(e) : down(den * width / num);
    }
    default:
        // The normal aspect fills the screen unless the device text names an iPhone, which gets a
        // 4:3 view: 1080 wide in portrait gives 1440 of 1920, or 75 percent.
        if (!device.contains(u"iPhone"))
            return CGRect{0, 0, 100, 100};
        return portrait ? down(4 * width / 3) : across(4 * height / 3);
    }
}

EventSkeleton BuildEventSkeleton(const SetupAnswers& answers, const CPhotoboothSettings& sharingSettings,
                                 const QString& eventsRoot, const QString& themesFolder)
{
    EventSkeleton s;
    s.event.folderName = answers.eventName;
    s.event.eventsRoot = eventsRoot;
    s.event.title = answers.eventName;
    s.event.description = answers.description;
    s.event.galleryId = answers.galleryId;
    s.profile.id = 1;
    const QString orientation = answers.portrait ? QStringLiteral("portrait") : QStringLiteral("landscape");
    (answers.portrait ? s.profile.portraitPath : s.profile.landscapePath) = orientation + QStringLiteral("/settings.xml");
    s.event.profiles.append(s.profile);

    s.themeFolder = JoinFolder(themesFolder, answers.theme);
    s.eventFolder = JoinFolder(eventsRoot, answers.eventName);
    s.settingsFolder = JoinFolder(s.eventFolder, orientation);
    s.settingsPath = JoinFolder(s.settingsFolder, QStringLiteral("settings.xml"));

    s.photos = answers.photos();
    s.gifs = answers.gifs();
    s.video = answers.video();

    CPhotoboothSettings& st = s.settings;
    // This copy has to come before the assignments below, or it would undo them.
    st = sharingSettings;
    // Email, text and AirDrop are the routes that count here; the gallery answer alone does not
    // turn sharing on.
    if (!answers.email && !answers.text && !answers.airdrop) {
        st.sharePhotos = false;
        st.shareGifs = false;
        st.shareVideos = false;
    } else {
        st.sharePhotos = s.photos;
        st.showSlideshowFirstInSharingScreen = s.photos && answers.slideshow;
        st.shareGifs = s.gifs;
        st.shareVideos = s.video;
    }
    st.skinSmoothing = answers.skinSmoothing;
    st.skinSmoothingAmount = answers.skinSmoothingAmount;

    const DeviceScreen screen = LookUpDevice(answers.device);
    s.deviceFamily = screen.family;
    st.screenAspectRatio = screen.screenAspectRatio;
    // Sorting the sides makes the table's own order irrelevant: the 2160 x 1620 row gives 1620 x
    // 2160 in portrait.
    const int shorter = std::min(screen.width, screen.height);
    const int longer = std::max(screen.width, screen.height);
    s.screenWidth = answers.portrait ? shorter : longer;
    s.screenHeight = answers.portrait ? longer : shorter;

    static const QString aspects[] = {QStringLiteral("normal"), QStringLiteral("square"), QStringLiteral("dslr3to2"),
                                      QStringLiteral("video16to9")};
    // Anything outside 1 to 3, such as -1 for no selection, becomes 0, which keeps the index into
    // aspects within its four entries.
    const int aspect = answers.aspectRatio >= 1 && answers.aspectRatio <= 3 ? answers.aspectRatio : 0;
    st.aspectRatio = aspects[aspect];
    st.evfRect = LiveViewRect(aspect, answers.portrait, s.screenWidth, s.screenHeight, answers.device);

    st.inactivityTimeout = answers.inactivityTimeout;
    // Events without photos still count one, so layOutPrint below gives them a single slot.
    st.numberOfPhotos = s.photos ? answers.numPhotos : 1;
    st.maxPrints = answers.printCopies;

    // A mode with both photos and GIFs starts in photos, because photos are tested first.
    st.startupMode = s.photos ? QStringLiteral("photos") : s.gifs ? QStringLiteral("burstGIFs") : QStringLiteral("videos");
    if (s.photos) {
        const auto [gif, mp4] = answers.slideshow ? gifAndMp4(answers.gifCreation) : std::pair{false, false};
        st.slideshowCreateGif = gif;
        st.slideshowCreateMp4 = mp4;
    }

    if (s.video) {
        st.videoFrameRate = 30;
        // The copied settings may already hold clips, so the list is emptied before the new ones
        // are appended.
        st.videoEditList.clear();
        CVideoEditListItem clip;
        // The boomerang is two clips: 0 to 3 while the speed rises from 1 to 2, then 3 back to 0
        // while it falls from 2 to 1. The speeds meet at 2 where the direction turns.
        if (answers.boomerangVideo) {
            st.customVideoEditList = true;
            st.videoDuration = 3;
            clip.startTime = 0;
            clip.endTime = 3;
            clip.startSpeed = 1;
            clip.endSpeed = 2;
            st.videoEditList.append(clip);
            clip.startTime = 3;
            clip.endTime = 0;
            clip.startSpeed = 2;
            clip.endSpeed = 1;
            st.videoEditList.append(clip);
        } else {
            st.customVideoEditList = false;
            st.videoDuration = 5;
            st.videoBoomerang = false;
            st.videoCaptureAudio = true;
            st.videoPlaybackSpeed = 1.0;
            clip.startTime = 0;
            clip.endTime = 5;
            clip.startSpeed = 1;
            clip.endSpeed = 1;
            st.videoEditList.append(clip);
        }
    }

    const auto [gif, mp4] = s.gifs ? gifAndMp4(answers.gifCreation) : std::pair{false, false};
    st.gifCreateGif = gif;
    st.gifCreateMp4 = mp4;
    if (s.video)
        st.videoEnable = true;

    st.gifPlaybackRect = st.videoPlaybackRect = st.previewRect = CGRect{5, 5, 90, 75};
    const CGRect sharePreview = answers.device == u"iPhone X series" && !answers.portrait ? CGRect{2, 2, 80, 96}
                                                                                         : CGRect{2, 2, 96, 83};
    for (CGRect* rect : {&st.sharePreviewRect, &st.gifSharePreviewRect, &st.videoSharePreviewRect,
                         &st.gallerySharePreviewRect, &st.gallerySlideshowSharePreviewRect,
                         &st.galleryGifSharePreviewRect, &st.galleryVideoSharePreviewRect})
        *rect = sharePreview;

    // The confirmation answer counts only while previews are on: 0 seconds without a preview, 4
    // with one, 6 when it also asks for confirmation.
    st.previewInSecs = !answers.previewPhotos ? 0 : answers.previewConfirmation ? 6 : 4;
    st.printPreviewRect = CGRect{5, 5, 90, 75};
    st.printPreview = answers.displayConfirmation;
    st.gifDisplayConfirmation = answers.displayGifConfirmation;
    st.videoDisplayConfirmation = answers.displayVideoConfirmation;

    // Needs the photo count and screen size from above and sets gifPhotoRect, from which the next
    // lines take the frame sizes. A normal portrait event usually gets 600 x 800 frames.
    layOutPrint(st, answers, st.numberOfPhotos, s.screenWidth, s.screenHeight);
    st.gifFrameSize = CGSize{st.gifPhotoRect.w, st.gifPhotoRect.h};
    st.slideshowPhotoRect = st.gifPhotoRect;
    st.slideshowFrameSize = st.gifFrameSize;
    return s;
}

bool CreateEventFolders(const EventSkeleton& skeleton, QString* error)
{
    const auto fail = [&](const QString& folder) {
        if (error)
            *error = QStringLiteral("Unable to create folder:\n") + folder;
        return false;
    };
    const QFileInfo eventFolder(skeleton.eventFolder);
    // Creates just the parent here, and succeeds if it already exists. Including the event folder
    // would lose the check that its name is still free.
    if (!QDir().mkpath(eventFolder.path()))
        return fail(skeleton.settingsFolder);
    // mkdir refuses a folder that exists, so a name taken meanwhile is never silently shared.
    if (!QDir(eventFolder.path()).mkdir(eventFolder.fileName()))
        return fail(skeleton.settingsFolder);
    if (!QDir(skeleton.eventFolder).mkdir(QFileInfo(skeleton.settingsFolder).fileName())) {
        // The event folder is ours and still empty: take it back so the name stays free.
        QDir(eventFolder.path()).rmdir(eventFolder.fileName());
        return fail(skeleton.settingsFolder);
    }
    return true;
}
