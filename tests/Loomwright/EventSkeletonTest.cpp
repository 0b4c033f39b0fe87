/*
 * Checks how BuildEventSkeleton turns the setup answers into an event record, paths and photobooth
 * settings, and how CreateEventFolders puts those paths on disk. The table tests share one path:
 * answersFor() fills in the answers, build() runs the builder with fixed roots, and the rows hold
 * the expected numbers. The last test works in a temporary folder, where the order of the steps
 * matters because later ones need the root made by the first.
 */
#include "wizard/EventSkeleton.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// gtest finds this printer through the namespace of CGRect, so it has to stay outside the unnamed
// namespace below.
static void PrintTo(const CGRect& r, std::ostream* out)
{
    *out << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

namespace {

// The inch mark is part of the name: without it the text is not recognised as this device.
const QString kPro11 = QStringLiteral("iPad Pro 11\"");

// Nothing is range checked here, so a test can pass an unknown device, aspect -1 or mode -1 and
// see the fallback.
SetupAnswers answersFor(const QString& device, bool portrait, int aspect = 0, int mode = 0, int photos = 3)
{
    SetupAnswers a;
    a.eventName = QStringLiteral("Party");
    a.description = QStringLiteral("Garden party");
    a.galleryId = QStringLiteral("g-17");
    a.theme = QStringLiteral("Classic");
    a.device = device;
    a.portrait = portrait;
    a.aspectRatio = aspect;
    a.mode = mode;
    a.numPhotos = photos;
    return a;
}

EventSkeleton build(const SetupAnswers& answers)
{
    // The events root ends in a slash and the themes root does not: the event name is appended
    // directly to the first, and a separator goes before the theme name, giving /events/Party and
    // /themes/Classic.
    return BuildEventSkeleton(answers, CPhotoboothSettings(), QStringLiteral("/events/"), QStringLiteral("/themes"));
}

TEST(EventSkeleton, DevicesGiveScreenSizeFamilyAndClass)
{
    // Width and height are those of the device as held, so a landscape row has the longer side
    // first. The value of screenClass is expected in settings.screenAspectRatio.
    struct Case {
        QString device;
        bool portrait;
        int width, height;
        QString family;
        int screenClass;
    };
    // The last two rows show that names are compared whole and with case: neither is a known
    // phone, so both get the fallback, a 1536 x 2048 iPad of class 0.
    const Case cases[] = {
        {u"iPad 9.7\"/iPad Mini"_s, true, 1536, 2048, u"iPad"_s, 0},
        {u"Standard iPad"_s, false, 2048, 1536, u"iPad"_s, 0},
        {u"iPad 10.2\""_s, true, 1620, 2160, u"iPad 10.2"_s, 0},
        {u"iPad 10.5\""_s, false, 2224, 1668, u"iPad 10.5"_s, 0},
        {u"iPad Air 10.9\""_s, false, 2360, 1640, u"iPad Air 10.9"_s, 4},
        {kPro11, false, 2388, 1668, u"iPad Pro 11"_s, 1},
        {u"iPad Pro 12.9\""_s, true, 2048, 2732, u"iPad Pro 12.9"_s, 0},
        {u"Other iPhone"_s, true, 1080, 1920, u"iPhone"_s, 2},
        {u"iPhone X series"_s, false, 2436, 1125, u"iPhone X"_s, 3},
        {u"other iphone"_s, true, 1536, 2048, u"iPad"_s, 0},
        {u"My iPhone X series"_s, true, 1536, 2048, u"iPad"_s, 0},
    };
    for (const Case& c : cases) {
        const EventSkeleton s = build(answersFor(c.device, c.portrait));
        EXPECT_EQ(s.screenWidth, c.width) << c.device.toStdString();
        EXPECT_EQ(s.screenHeight, c.height) << c.device.toStdString();
        EXPECT_EQ(s.deviceFamily, c.family) << c.device.toStdString();
        EXPECT_EQ(s.settings.screenAspectRatio, c.screenClass) << c.device.toStdString();
    }
}

TEST(EventSkeleton, LiveViewKeepsThePhotoShape)
{
    struct Case {
        QString device;
        bool portrait;
        int aspect;
        QString name;
        CGRect evf;
    };
    // The view is a percentage of the screen, as large as the photo shape allows. A 3:4 photo on a
    // 1080 x 1920 phone is 1440 high, and 1440 / 1920 gives 75. Where height is the limit the view
    // is centred across, as in 12.5 + 75 + 12.5; where width is the limit it stays at the top. The
    // unknown aspects -1 and 7 count as normal.
    const Case cases[] = {
        {u"Standard iPad"_s, true, 0, u"normal"_s, {0, 0, 100, 100}},
        {u"Other iPhone"_s, true, 0, u"normal"_s, {0, 0, 100, 75}},
        {u"Other iPhone"_s, false, 0, u"normal"_s, {12.5, 0, 75, 100}},
        {u"Standard iPad"_s, true, 1, u"square"_s, {0, 0, 100, 75}},
        {u"Standard iPad"_s, false, 1, u"square"_s, {12.5, 0, 75, 100}},
        // e = 2304 > 2048, so the 1365 wide view is centred across.
        {u"Standard iPad"_s, true, 2, u"dslr3to2"_s, {50.0 * (1536 - 1365) / 1536, 0, 1365 * 100.0 / 1536, 100}},
        {u"Other iPhone"_s, true, 2, u"dslr3to2"_s, {0, 0, 100, 1620 * 100.0 / 1920}},
        {u"Standard iPad"_s, false, 2, u"dslr3to2"_s, {0, 0, 100, 1365 * 100.0 / 1536}},
        {u"Other iPhone"_s, false, 2, u"dslr3to2"_s, {50.0 * (1920 - 1620) / 1920, 0, 1620 * 100.0 / 1920, 100}},
        {u"Standard iPad"_s, true, 3, u"video16to9"_s, {12.5, 0, 75, 100}},
        {u"Standard iPad"_s, false, 3, u"video16to9"_s, {0, 0, 100, 75}},
        {u"Other iPhone"_s, true, 3, u"video16to9"_s, {0, 0, 100, 100}},
        {u"Standard iPad"_s, true, -1, u"normal"_s, {0, 0, 100, 100}},
        {u"Standard iPad"_s, true, 7, u"normal"_s, {0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        const EventSkeleton s = build(answersFor(c.device, c.portrait, c.aspect));
        EXPECT_EQ(s.settings.aspectRatio, c.name);
        EXPECT_EQ(s.settings.evfRect, c.evf) << c.device.toStdString() << " " << c.aspect << " " << c.portrait;
    }
}

// x and y are the centre of the photo, not its corner: in the first layout below, 600 is half of
// the 1200 wide page.
struct Slot {
    double x, y, w, h;
};

// A wrong count ends this function before the loop can index past the list, while the caller goes
// on with its own checks. Photos are numbered from 0 in layout order.
void expectLayout(const CPhotoboothSettings& st, CGSize printSize, const QList<Slot>& slotList, const QString& name)
{
    const std::string what = name.toStdString();
    EXPECT_EQ(st.printSize, printSize) << what;
    ASSERT_EQ(st.print_layout.size(), slotList.size()) << what;
    for (int i = 0; i < slotList.size(); ++i) {
        EXPECT_EQ(st.print_layout[i].rect, (CGRect{slotList[i].x, slotList[i].y, slotList[i].w, slotList[i].h})) << what << i;
        EXPECT_EQ(st.print_layout[i].photoNumber, i) << what;
    }
}

TEST(EventSkeleton, PrintLayoutsFollowAspectOrientationAndCount)
{
    struct Case {
        QString what;
        int aspect;
        bool portrait;
        int photos;
        CGSize printSize;
        QList<Slot> slotList;
        CGRect gif;
    };
    // Four normal portrait photos of 525 x 700 sit 50 apart: the first centre is 50 + 262.5, cut
    // to 312, and the next lies 575 further, cut from 887.5 to 887. In the square rows the page
    // depends on the count and not on the orientation: 1 and 4 use the upright page, 2 and 3 the
    // wide one. A count of 0 gives no slots, and with square it also leaves the default page size.
    const Case cases[] = {
        {u"normal portrait 1"_s, 0, true, 1, {1200, 1800}, {{600, 791, 1150, 1533}}, {0, 0, 600, 800}},
        {u"normal portrait 4"_s, 0, true, 4, {1200, 1800},
         {{312, 400, 525, 700}, {887, 400, 525, 700}, {312, 1150, 525, 700}, {887, 1150, 525, 700}}, {0, 0, 600, 800}},
        {u"normal landscape 3"_s, 0, false, 3, {1800, 1200},
         {{483, 312, 700, 525}, {1316, 312, 700, 525}, {483, 887, 700, 525}}, {0, 0, 800, 600}},
        {u"normal portrait 0"_s, 0, true, 0, {1200, 1800}, {}, {0, 0, 600, 800}},
        {u"dslr portrait 1"_s, 2, true, 1, {1200, 1800}, {{600, 900, 1200, 1800}}, {0, 0, 600, 900}},
        {u"dslr landscape 2"_s, 2, false, 2, {1800, 1200}, {{468, 312, 787, 525}, {1330, 312, 787, 525}},
         {0, 0, 900, 600}},
        {u"dslr portrait 2"_s, 2, true, 2, {1200, 1800}, {{312, 443, 525, 787}, {887, 443, 525, 787}}, {0, 0, 600, 900}},
        {u"video portrait 1"_s, 3, true, 1, {1200, 1800}, {{600, 900, 1008, 1792}}, {0, 0, 504, 896}},
        {u"video landscape 2"_s, 3, false, 2, {1800, 1200}, {{444, 312, 933, 525}, {1355, 312, 933, 525}},
         {0, 0, 896, 504}},
        {u"video portrait 3"_s, 3, true, 3, {1200, 1800},
         {{312, 516, 525, 933}, {887, 516, 525, 933}, {312, 1499, 525, 933}}, {0, 0, 504, 896}},
        {u"square 1"_s, 1, false, 1, {1200, 1800}, {{600, 600, 1100, 1100}}, {0, 0, 600, 600}},
        {u"square 2"_s, 1, true, 2, {1800, 1200}, {{462, 462, 825, 825}, {1337, 462, 825, 825}}, {0, 0, 600, 600}},
        {u"square 3"_s, 1, true, 3, {1800, 1200},
         {{316, 316, 533, 533}, {899, 316, 533, 533}, {1482, 316, 533, 533}}, {0, 0, 600, 600}},
        {u"square 4"_s, 1, false, 4, {1200, 1800},
         {{312, 312, 525, 525}, {887, 312, 525, 525}, {312, 887, 525, 525}, {887, 887, 525, 525}}, {0, 0, 600, 600}},
        {u"square 0"_s, 1, true, 0, CPhotoboothSettings().printSize, {}, {0, 0, 600, 600}},
    };
    for (const Case& c : cases) {
        const EventSkeleton s = build(answersFor(u"Standard iPad"_s, c.portrait, c.aspect, 0, c.photos));
        expectLayout(s.settings, c.printSize, c.slotList, c.what);
        EXPECT_EQ(s.settings.gifPhotoRect, c.gif) << c.what.toStdString();
        EXPECT_EQ(s.settings.gifFrameSize, (CGSize{c.gif.w, c.gif.h})) << c.what.toStdString();
        EXPECT_EQ(s.settings.slideshowPhotoRect, c.gif) << c.what.toStdString();
        EXPECT_EQ(s.settings.slideshowFrameSize, (CGSize{c.gif.w, c.gif.h})) << c.what.toStdString();
    }
}

TEST(EventSkeleton, WidestTabletGifFollowsTheScreenTruncated)
{
    // 600 x 2388 / 1668 = 858.99: the quotient is truncated.
    EXPECT_EQ(build(answersFor(kPro11, false)).settings.gifPhotoRect, (CGRect{0, 0, 858, 600}));
    EXPECT_EQ(build(answersFor(kPro11, true)).settings.gifPhotoRect, (CGRect{0, 0, 600, 858}));
    EXPECT_EQ(build(answersFor(kPro11, false)).settings.evfRect, (CGRect{0, 0, 100, 100}));
    // Without the inch mark the GIF no longer follows the screen and has the usual 800 x 600.
    EXPECT_EQ(build(answersFor(u"iPad Pro 11"_s, false)).settings.gifPhotoRect, (CGRect{0, 0, 800, 600}));
}

TEST(EventSkeleton, ModesSetOutputsAndStartup)
{
    struct Case {
        int mode;
        bool slideshow;
        int gifCreation;
        QString startup;
        bool slideGif, slideMp4, gifGif, gifMp4, videoEnable;
        int numberOfPhotos;
    };
    const CPhotoboothSettings defaults;
    // With a slideshow, creation 1 means GIF and MP4, 2 means GIF alone, and the other values, 0
    // and 9, mean MP4 alone; without one both are off. Modes 1 and 2 apply the choice to the GIF
    // outputs too, and mode -1 is handled as mode 0. Modes 2 and 3 leave the slideshow outputs at
    // their defaults and take one photo, although the answers ask for three.
    const Case cases[] = {
        {0, true, 1, u"photos"_s, true, true, false, false, defaults.videoEnable, 3},
        {0, true, 2, u"photos"_s, true, false, false, false, defaults.videoEnable, 3},
        {0, true, 0, u"photos"_s, false, true, false, false, defaults.videoEnable, 3},
        {0, true, 9, u"photos"_s, false, true, false, false, defaults.videoEnable, 3},
        {0, false, 1, u"photos"_s, false, false, false, false, defaults.videoEnable, 3},
        {1, true, 1, u"photos"_s, true, true, true, true, defaults.videoEnable, 3},
        {-1, true, 2, u"photos"_s, true, false, false, false, defaults.videoEnable, 3},
        {2, true, 2, u"burstGIFs"_s, defaults.slideshowCreateGif, defaults.slideshowCreateMp4, true, false,
         defaults.videoEnable, 1},
        {3, true, 1, u"videos"_s, defaults.slideshowCreateGif, defaults.slideshowCreateMp4, false, false, true, 1},
    };
    for (const Case& c : cases) {
        SetupAnswers a = answersFor(u"Standard iPad"_s, true, 0, c.mode, 3);
        a.slideshow = c.slideshow;
        a.gifCreation = c.gifCreation;
        const CPhotoboothSettings st = build(a).settings;
        const std::string what = "mode " + std::to_string(c.mode) + " creation " + std::to_string(c.gifCreation);
        EXPECT_EQ(st.startupMode, c.startup) << what;
        EXPECT_EQ(st.slideshowCreateGif, c.slideGif) << what;
        EXPECT_EQ(st.slideshowCreateMp4, c.slideMp4) << what;
        EXPECT_EQ(st.gifCreateGif, c.gifGif) << what;
        EXPECT_EQ(st.gifCreateMp4, c.gifMp4) << what;
        EXPECT_EQ(st.videoEnable, c.videoEnable) << what;
        EXPECT_EQ(st.numberOfPhotos, c.numberOfPhotos) << what;
        EXPECT_EQ(st.print_layout.size(), c.numberOfPhotos) << what;
    }
}

TEST(EventSkeleton, VideoClipsFollowTheBoomerangAnswer)
{
    SetupAnswers a = answersFor(u"Standard iPad"_s, true, 0, 3);
    // The answers leave boomerangVideo at its default, which gives two clips: one ends at second 3
    // with speed 2, the other runs from second 3 back to 0 and starts at speed 2, so the speed
    // matches where they meet.
    CVideoEditListItem forward;
    forward.endTime = 3;
    forward.endSpeed = 2;
    CVideoEditListItem backward;
    backward.startTime = 3;
    backward.endTime = 0;
    backward.startSpeed = 2;
    CPhotoboothSettings st = build(a).settings;
    EXPECT_TRUE(st.customVideoEditList);
    EXPECT_EQ(st.videoDuration, 3);
    EXPECT_EQ(st.videoFrameRate, 30);
    EXPECT_EQ(st.videoEditList, (QList<CVideoEditListItem>{forward, backward}));

    // Without the boomerang the list still holds one clip, ending at second 5, but
    // customVideoEditList is off.
    a.boomerangVideo = false;
    st = build(a).settings;
    CVideoEditListItem plain;
    plain.endTime = 5;
    EXPECT_FALSE(st.customVideoEditList);
    EXPECT_EQ(st.videoDuration, 5);
    EXPECT_FALSE(st.videoBoomerang);
    EXPECT_TRUE(st.videoCaptureAudio);
    EXPECT_EQ(st.videoPlaybackSpeed, 1.0);
    EXPECT_EQ(st.videoEditList, QList<CVideoEditListItem>{plain});

    // Photo mode does not touch the video settings, whatever the boomerang answer has as its
    // default.
    const CPhotoboothSettings photosOnly = build(answersFor(u"Standard iPad"_s, true)).settings;
    EXPECT_EQ(photosOnly.videoEditList, CPhotoboothSettings().videoEditList);
    EXPECT_EQ(photosOnly.videoDuration, CPhotoboothSettings().videoDuration);
}

TEST(EventSkeleton, SharingPreviewAndEventRecord)
{
    struct Case {
        bool email, text, airdrop;
        int mode;
        bool photos, gifs, videos;
    };
    // One channel is enough to share, and the mode decides what is shared: 1 gives photos and
    // GIFs, 2 GIFs, 3 videos. With no channel nothing is shared.
    const Case cases[] = {
        {false, false, false, 1, false, false, false}, {false, false, false, 3, false, false, false},
        {true, false, false, 1, true, true, false},    {false, true, false, 3, false, false, true},
        {false, false, true, 2, false, true, false},
    };
    for (const Case& c : cases) {
        SetupAnswers a = answersFor(u"Standard iPad"_s, true, 0, c.mode);
        a.email = c.email;
        a.text = c.text;
        a.airdrop = c.airdrop;
        a.slideshow = true;
        const CPhotoboothSettings st = build(a).settings;
        EXPECT_EQ(st.sharePhotos, c.photos) << c.mode;
        EXPECT_EQ(st.shareGifs, c.gifs) << c.mode;
        EXPECT_EQ(st.shareVideos, c.videos) << c.mode;
        // Without a channel the slideshow flag has to keep its default. With one, c.photos can
        // serve as the expected value, since in these rows the slideshow comes first exactly when
        // photos are shared.
        const bool anyShare = c.email || c.text || c.airdrop;
        EXPECT_EQ(st.showSlideshowFirstInSharingScreen,
                  anyShare ? c.photos : CPhotoboothSettings().showSlideshowFirstInSharingScreen);
    }

    // Among the phones tried here, an iPhone X series held sideways has a rectangle of its own;
    // held upright it shares this one with the other iPhone.
    const CGRect tall{2, 2, 96, 83};
    EXPECT_EQ(build(answersFor(u"iPhone X series"_s, false)).settings.galleryVideoSharePreviewRect, (CGRect{2, 2, 80, 96}));
    EXPECT_EQ(build(answersFor(u"iPhone X series"_s, false)).settings.sharePreviewRect, (CGRect{2, 2, 80, 96}));
    EXPECT_EQ(build(answersFor(u"iPhone X series"_s, true)).settings.gifSharePreviewRect, tall);
    EXPECT_EQ(build(answersFor(u"Other iPhone"_s, false)).settings.gallerySlideshowSharePreviewRect, tall);

    SetupAnswers a = answersFor(u"Standard iPad"_s, false);
    a.previewPhotos = true;
    a.previewConfirmation = true;
    a.skinSmoothing = true;
    a.skinSmoothingAmount = 0.25;
    a.inactivityTimeout = 90;
    a.printCopies = 0;
    CPhotoboothSettings sharing;
    // The message has to be carried over from the settings passed in, which build() could not show
    // because it passes the defaults.
    sharing.simpleTextMsg = QStringLiteral("Hello");
    const EventSkeleton s = BuildEventSkeleton(a, sharing, u"/events/"_s, u"/themes"_s);
    // The preview lasts 6 seconds with confirmation, 4 without it, and 0 when previews are off.
    EXPECT_EQ(s.settings.previewInSecs, 6);
    EXPECT_TRUE(s.settings.skinSmoothing);
    EXPECT_EQ(s.settings.skinSmoothingAmount, 0.25);
    EXPECT_EQ(s.settings.inactivityTimeout, 90);
    EXPECT_EQ(s.settings.maxPrints, 0);
    EXPECT_EQ(s.settings.simpleTextMsg, u"Hello"_s);
    EXPECT_EQ(s.settings.previewRect, (CGRect{5, 5, 90, 75}));
    EXPECT_EQ(s.settings.videoPlaybackRect, (CGRect{5, 5, 90, 75}));
    EXPECT_EQ(s.settings.printPreviewRect, (CGRect{5, 5, 90, 75}));
    a.previewConfirmation = false;
    EXPECT_EQ(build(a).settings.previewInSecs, 4);
    a.previewPhotos = false;
    EXPECT_EQ(build(a).settings.previewInSecs, 0);

    EXPECT_EQ(s.event.folderName, u"Party"_s);
    EXPECT_EQ(s.event.title, u"Party"_s);
    EXPECT_EQ(s.event.description, u"Garden party"_s);
    EXPECT_EQ(s.event.galleryId, u"g-17"_s);
    EXPECT_EQ(s.event.eventsRoot, u"/events/"_s);
    ASSERT_EQ(s.event.profiles.size(), 1);
    // The chosen orientation gets the path and the other one stays empty; portrait comes before
    // landscape in CProfile.
    EXPECT_EQ(s.event.profiles[0], (CProfile{1, QString(), u"landscape/settings.xml"_s}));
    EXPECT_EQ(build(answersFor(u"x"_s, true)).profile, (CProfile{1, u"portrait/settings.xml"_s, QString()}));
    EXPECT_EQ(s.themeFolder, u"/themes/Classic"_s);
    EXPECT_EQ(s.eventFolder, u"/events/Party"_s);
    EXPECT_EQ(s.settingsFolder, u"/events/Party/landscape"_s);
    EXPECT_EQ(s.settingsPath, u"/events/Party/landscape/settings.xml"_s);
}

TEST(EventSkeleton, EventFolderIsCreatedExclusively)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The events folder does not exist yet, so the first creation has to make it as well.
    const QString root = dir.path() + u"/events/"_s;
    EventSkeleton s = BuildEventSkeleton(answersFor(u"x"_s, true), CPhotoboothSettings(), root, u"/themes"_s);
    QString error;
    ASSERT_TRUE(CreateEventFolders(s, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(root + u"Party/portrait"_s).isDir());

    // The same name again: the folder now exists and is refused.
    EXPECT_FALSE(CreateEventFolders(s, &error));
    EXPECT_EQ(error, u"Unable to create folder:\n"_s + root + u"Party/portrait"_s);

    // A file where the event folder should be.
    SetupAnswers blocked = answersFor(u"x"_s, false);
    blocked.eventName = u"Blocked"_s;
    // This needs the root made by the first creation, because open() does not make missing
    // folders.
    QFile file(root + u"Blocked"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    s = BuildEventSkeleton(blocked, CPhotoboothSettings(), root, u"/themes"_s);
    EXPECT_FALSE(CreateEventFolders(s, &error));
    // The message names the settings folder, although the file in the way stands one level higher.
    EXPECT_EQ(error, u"Unable to create folder:\n"_s + root + u"Blocked/landscape"_s);

    // An event folder whose settings folder cannot be made (its path would be too long) is taken back.
    QString deep = root.chopped(1);
    // Grows the path to 4090 characters with names of at most 200, below the usual limit of 255
    // for one name. Adding /E gives 4092, which still fits under the Linux path limit of 4096, and
    // /portrait then gives 4101, which does not. The event name therefore has to stay this short.
    while (deep.size() < 4090)
        deep += u'/' + QString(std::min<qsizetype>(200, 4090 - deep.size() - 1), u'd');
    ASSERT_TRUE(QDir().mkpath(deep));
    SetupAnswers tooDeep = answersFor(u"x"_s, true);
    tooDeep.eventName = u"E"_s;
    s = BuildEventSkeleton(tooDeep, CPhotoboothSettings(), deep + u'/', u"/themes"_s);
    EXPECT_FALSE(CreateEventFolders(s, &error));
    EXPECT_EQ(error, u"Unable to create folder:\n"_s + s.settingsFolder);
    // The event folder was made before the failure and is removed again, while the parent that
    // existed earlier is kept.
    EXPECT_FALSE(QFileInfo::exists(s.eventFolder));
    EXPECT_TRUE(QFileInfo(deep).isDir());
}

} // namespace
