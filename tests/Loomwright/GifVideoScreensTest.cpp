/*
 * Checks which touch screen actions and files the GIF and video screen generators make from a set
 * of wizard answers. A test lays out the theme's buttons and animations, fills in the answers and
 * calls run, then looks at m_settings and the output folder; a test with several cases calls reset
 * before each. Actions are compared in order, files as a sorted list of names. The last test
 * generates a complete event instead and reads the action names from the saved XML.
 */
#include "screens/EventGenerator.h"
#include "screens/GifScreens.h"
#include "screens/VideoScreens.h"
#include "wizard/EventSkeleton.h"

#include "PhotoScreensFixture.h"

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

namespace {

// Runs parallel to kStyleImages: the action at an index belongs to the button image at the same
// index there, so both lists must keep the same order.
const QStringList kStyleActions{u"colorStyle"_s, u"monoStyle"_s, u"sepiaStyle"_s, u"comicStyle"_s};
// Pairs by position with kMirrorImages, not by name: mosaic2x2Style goes with mirror2x2, and
// swapTopHalvesStyle with mirrorSwapTopHalves.
const QStringList kMirrorActions{u"mirrorOffStyle"_s, u"mirrorLeftRightStyle"_s, u"mirrorTopBottomStyle"_s,
                                 u"mosaic2x2Style"_s, u"swapTopHalvesStyle"_s};
const QStringList kStyleImages{u"color"_s, u"bw"_s, u"sepia"_s, u"comic"_s};
const QStringList kMirrorImages{u"mirrorOff"_s, u"mirrorLeftRight"_s, u"mirrorTopBottom"_s, u"mirror2x2"_s,
                                u"mirrorSwapTopHalves"_s};

// Every animation and video the GIF and video screens could copy, and decoys they must not.
const QStringList kClipAnimations{
    u"gif_ready_normal.gif"_s,   u"gif_ready_sepia.gif"_s,   u"gif_ready_monochrome.gif"_s,
    u"gif_ready_comic.gif"_s,    u"gif_ready.gif"_s,         u"gif_countdown.mov"_s,
    u"gif_countdown.gif"_s,      u"gif_capture.gif"_s,       u"gif_processing.gif"_s,
    u"gif_playback.gif"_s,       u"gif_share.gif"_s,         u"gallery_gif_share.gif"_s,
    u"video_ready_normal.gif"_s, u"video_ready_sepia.gif"_s, u"video_ready_monochrome.gif"_s,
    u"video_ready_comic.gif"_s,  u"video_ready.gif"_s,       u"video_countdown.mov"_s,
    u"video_countdown.gif"_s,    u"video_capture.gif"_s,     u"video_processing.gif"_s,
    u"video_playback.gif"_s,     u"video_share.gif"_s,       u"gallery_video_share.gif"_s,
    u"ready.gif"_s,              u"share.gif"_s,
};

// Four styles times five mirrorings give 20 names, such as gif_ready_sepia+mosaic2x2_overlay.png.
// The files say normal and monochrome where the button images say color and bw.
QStringList gifOverlayNames()
{
    QStringList names;
    for (const QString& style : {u"normal"_s, u"monochrome"_s, u"sepia"_s, u"comic"_s}) {
        for (const QString& mirror :
             {u"+off"_s, u"+mirrorLeftRight"_s, u"+mirrorTopBottom"_s, u"+mosaic2x2"_s, u"+swapTopHalves"_s})
            names.append(u"gif_ready_"_s + style + mirror + u"_overlay.png"_s);
    }
    return names;
}

// Images expected for one group of options on one overlay: the option at index own looks selected,
// the others carry "_unselected". With kStyleImages and own 1 that is color_unselected, bw,
// sepia_unselected and comic_unselected.
QStringList optionImages(const QStringList& images, int own)
{
    QStringList shown;
    for (qsizetype i = 0; i < images.size(); ++i)
        shown.append(i == own ? images[i] : images[i] + u"_unselected"_s);
    return shown;
}

class GifVideoScreensTest : public ScreenFolderTest {
protected:
    // Calls the generators that the answers ask for, GIFs before video, and finish last, so
    // results are read only after it. The two conditions are independent, so answers with both
    // modes run both generators.
    void run(const SetupAnswers& answers)
    {
        if (answers.gifs())
            MakeGifScreens(*m_screens, answers, modesOf(answers));
        if (answers.video())
            MakeVideoScreens(*m_screens, answers);
        finish();
    }
};

// Follows one GIF-only event with styles, mirroring, gallery, confirmation and text through its
// actions, files, drawn buttons and XML names.
TEST_F(GifVideoScreensTest, WorkedExampleGivesItsActionsAndFiles)
{
    buttons(allButtons());
    themeFiles(kClipAnimations);
    SetupAnswers answers = plainAnswers(2);
    answers.addStyles = true;
    answers.addMirroring = true;
    answers.addGallery = true;
    answers.displayGifConfirmation = true;
    answers.text = true;
    run(answers);

    // Pairs each action with the image whose place on the screen gives its rectangle. The order
    // counts: three actions of the ready screen, four styles, five mirrorings and six for playback
    // and sharing, 18 in all.
    QList<std::pair<QString, QString>> expected{
        {u"gifStart"_s, u"gif_start"_s}, {u"showGallery"_s, u"gallery"_s}, {u"exitFromReady"_s, u"exit"_s}};
    // Each option has one action though it is drawn on all the overlays. Its rectangle is that of
    // the state with the first option chosen, so color counts as selected and the other three by
    // their unselected images.
    expected.append({kStyleActions[0], u"color"_s});
    for (int i = 1; i < 4; ++i)
        expected.append({kStyleActions[i], kStyleImages[i] + u"_unselected"_s});
    expected.append({kMirrorActions[0], u"mirrorOff"_s});
    for (int i = 1; i < 5; ++i)
        expected.append({kMirrorActions[i], kMirrorImages[i] + u"_unselected"_s});
    expected += QList<std::pair<QString, QString>>{
        {u"gifAccept"_s, u"gif_confirm"_s},         {u"gifReject"_s, u"gif_reject"_s},
        {u"gifShareTextLocal"_s, u"mms"_s},         {u"galleryGifTextLocal"_s, u"mms"_s},
        {u"gifShareClose"_s, u"share_cancel"_s},    {u"galleryGifExit"_s, u"share_cancel"_s},
    };
    // Stops the test on a mismatch, because the loop below uses expected's indexes on the
    // settings' list. The joined names show which action is extra or absent.
    ASSERT_EQ(m_settings.touch_screen_settings.size(), expected.size()) << actionNames().join(u' ').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(m_settings.touch_screen_settings[i], (CTouchscreenAction{buttonPercent(expected[i].second),
                                                                          expected[i].first}))
            << i;

    // Of the two countdown files only the .mov is copied. The video animations, ready.gif and
    // share.gif lie in the theme too and must stay there.
    EXPECT_EQ(writtenFiles(),
              sorted(gifOverlayNames() +
                     QStringList{u"gif_playback.png"_s, u"gif_share.png"_s, u"gallery_gif_share.png"_s,
                                 u"gif_ready_normal.gif"_s, u"gif_ready_sepia.gif"_s, u"gif_ready_monochrome.gif"_s,
                                 u"gif_ready_comic.gif"_s, u"gif_ready.gif"_s, u"gif_countdown.mov"_s,
                                 u"gif_capture.gif"_s, u"gif_processing.gif"_s, u"gif_playback.gif"_s,
                                 u"gif_share.gif"_s, u"gallery_gif_share.gif"_s}));

    const QStringList base{u"gif_start"_s, u"gallery"_s, u"exit"_s};
    expectButtonsShown(u"gif_ready_normal+off_overlay.png"_s,
                       base + optionImages(kStyleImages, 0) + optionImages(kMirrorImages, 0));
    // Monochrome is index 1 among the styles and mirrorTopBottom index 2 among the mirrorings.
    // Taking different indexes shows that the two groups are marked independently of each other.
    expectButtonsShown(u"gif_ready_monochrome+mirrorTopBottom_overlay.png"_s,
                       base + optionImages(kStyleImages, 1) + optionImages(kMirrorImages, 2));
    expectButtonsShown(u"gif_playback.png"_s, {u"gif_confirm"_s, u"gif_reject"_s});
    expectButtonsShown(u"gif_share.png"_s, {u"mms"_s, u"share_cancel"_s});
    // Both share screens offer the same buttons, so the two files must be equal byte for byte.
    EXPECT_EQ(md5(u"gif_share.png"_s), md5(u"gallery_gif_share.png"_s));

    // The settings reader gives the text actions their catalogue names.
    pugi::xml_document document;
    // The actions are written straight into an empty document, so its top-level children are the
    // actions in their order.
    for (const CTouchscreenAction& action : m_settings.touch_screen_settings)
        action.WriteXml(document);
    QStringList readBack;
    for (const pugi::xml_node element : document.children())
        readBack.append(CTouchscreenAction::ReadXml(element).name);
    // Three ready actions, four styles, five mirrorings, accept and reject come first, which puts
    // the text actions at 14 and 15. They were made as gifShareTextLocal and galleryGifTextLocal
    // and lose the ending when read.
    EXPECT_EQ(readBack.mid(14, 2), (QStringList{u"gifShareText"_s, u"galleryGifText"_s}));
}

// One way to set up the ready screens, with the overlays and actions it must give. separate asks
// for a ready screen for GIFs alone, and menu for a menu button in place of the style buttons.
struct GifReadyCase {
    const char* label;
    bool separate;
    bool menu;
    QStringList overlays;
    QStringList actions;
};

// Uses a mode with both photos and GIFs. When they share a ready screen, the GIF generator adds
// neither an overlay nor an action for it.
TEST_F(GifVideoScreensTest, PhotosAndGifsShareOrSeparateTheirReadyScreens)
{
    const QList<GifReadyCase> cases{
        {"shared", false, false, {}, {}},
        {"separate, styles", true, false,
         {u"gif_ready_normal_overlay.png"_s, u"gif_ready_monochrome_overlay.png"_s, u"gif_ready_sepia_overlay.png"_s,
          u"gif_ready_comic_overlay.png"_s},
         {u"gifStart"_s, u"gifToStills"_s, u"exitFromReady"_s}},
        {"separate, menu", true, true, {u"gif_ready_overlay.png"_s},
         {u"gifStart"_s, u"gifToStills"_s, u"exitFromReady"_s, u"menu1OpenGif"_s}},
    };
    for (const GifReadyCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the previous case first, as its overlays would otherwise be counted in this one.
        reset();
        buttons(allButtons());
        themeFiles({u"gif_ready.gif"_s, u"gif_ready_normal.gif"_s});
        SetupAnswers answers = plainAnswers(1);
        answers.addStyles = true;
        answers.separateReadyScreens = c.separate;
        answers.menuForOptions = c.menu;
        run(answers);
        // Only the overlays are compared here, because animations may be copied as well; the next
        // check but one looks at one of those.
        EXPECT_EQ(writtenFiles().filter(u".png"_s), sorted(c.overlays));
        EXPECT_EQ(actionNames(), c.actions);
        // The theme offers this animation in each case, but it is of use only when the GIF has a
        // ready screen of its own.
        EXPECT_EQ(QFile::exists(outPath(u"gif_ready.gif"_s)), c.separate);
    }
    // Separate ready screens draw the style buttons without appending their actions again.
    expectButtonsShown(u"gif_ready_overlay.png"_s, {u"gif_start"_s, u"photo"_s, u"exit"_s, u"menu"_s});
    // The check above still read the output of the menu case. The case with style buttons has to
    // be run again, as its files were cleared before the menu case.
    reset();
    buttons(allButtons());
    SetupAnswers answers = plainAnswers(1);
    answers.addStyles = true;
    answers.separateReadyScreens = true;
    run(answers);
    expectButtonsShown(u"gif_ready_sepia_overlay.png"_s,
                       QStringList{u"gif_start"_s, u"photo"_s, u"exit"_s} + optionImages(kStyleImages, 2));
}

// theme lists the files the theme offers, copied the names that must be in the output folder
// afterwards, and no others.
struct ChainCase {
    QStringList theme;
    QStringList copied;
};

// A missing GIF animation is replaced by the video mode's file, copied under the GIF's name with
// its own suffix. For the countdown the order is gif .mov, gif .gif, video .mov, video .gif: with
// gif_countdown.gif and video_countdown.mov on offer, the GIF's own file wins although a .mov is
// preferred within one mode.
TEST_F(GifVideoScreensTest, CaptureAnimationsFallBackToTheVideoModesFiles)
{
    const QList<ChainCase> cases{
        {{u"video_countdown.mov"_s, u"video_countdown.gif"_s}, {u"gif_countdown.mov"_s}},
        {{u"video_countdown.gif"_s}, {u"gif_countdown.gif"_s}},
        {{u"gif_countdown.gif"_s, u"video_countdown.mov"_s}, {u"gif_countdown.gif"_s}},
        {{u"gif_countdown.mov"_s, u"gif_countdown.gif"_s}, {u"gif_countdown.mov"_s}},
        {{u"gif_capture.gif"_s, u"video_capture.gif"_s}, {u"gif_capture.gif"_s}},
        {{u"video_capture.gif"_s, u"video_processing.gif"_s}, {u"gif_capture.gif"_s, u"gif_processing.gif"_s}},
        {{u"gif_processing.gif"_s, u"video_processing.gif"_s}, {u"gif_processing.gif"_s}},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.theme.join(u' ').toStdString());
        reset();
        themeFiles(c.theme);
        run(plainAnswers(1));
        EXPECT_EQ(writtenFiles(), sorted(c.copied));
        for (const QString& name : c.copied) {
            QFile copy(outPath(name));
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            // Checks the content as well as the name. The .mov copies are held to the same
            // beginning, so it marks the fixture's theme files and not the real format.
            EXPECT_TRUE(copy.readAll().startsWith("GIF89a-")) << name.toStdString();
        }
    }
}

// Takes two images out of the theme. The start action then gets the place of boomerang_start and
// the accept action that of accept, while the action names stay the same. gif_reject is still
// there and is used as it is.
TEST_F(GifVideoScreensTest, GifStartFallsBackToTheBoomerangButton)
{
    QStringList theme = allButtons();
    theme.removeAll(u"gif_start"_s);
    theme.removeAll(u"gif_confirm"_s);
    buttons(theme);
    SetupAnswers answers = plainAnswers(2);
    answers.displayGifConfirmation = true;
    run(answers);
    // Fatal, as the lines below read the actions at 0, 2 and 3.
    ASSERT_EQ(actionNames(), (QStringList{u"gifStart"_s, u"exitFromReady"_s, u"gifAccept"_s, u"gifReject"_s}));
    EXPECT_EQ(m_settings.touch_screen_settings[0].rect, buttonPercent(u"boomerang_start"_s));
    EXPECT_EQ(m_settings.touch_screen_settings[2].rect, buttonPercent(u"accept"_s));
    EXPECT_EQ(m_settings.touch_screen_settings[3].rect, buttonPercent(u"gif_reject"_s));
    // Without styles there is a single ready overlay, and without any way of sharing there is no
    // share screen.
    EXPECT_EQ(writtenFiles(), (QStringList{u"gif_playback.png"_s, u"gif_ready_overlay.png"_s}));
}

// Mirroring is requested as well but leaves no trace: no mirror action appears, and the ready
// overlays are the four styles without a "+" part in their names.
TEST_F(GifVideoScreensTest, VideoScreensOfferStylesOnly)
{
    buttons(allButtons());
    themeFiles(kClipAnimations);
    SetupAnswers answers = plainAnswers(3);
    answers.addStyles = true;
    answers.addMirroring = true;
    answers.addGallery = true;
    answers.displayVideoConfirmation = true;
    answers.text = true;
    answers.airdrop = true;
    run(answers);

    // Each way of sharing gives the action of the share screen and then its gallery twin, AirDrop
    // before text. The two closing actions come last.
    const QStringList expected = QStringList{u"videoStart"_s, u"showGallery"_s, u"exitFromReady"_s} + kStyleActions +
                                 QStringList{u"videoAccept"_s, u"videoReject"_s, u"videoShareAirDrop"_s,
                                             u"galleryVideoAirDrop"_s, u"videoShareTextLocal"_s,
                                             u"galleryVideoTextLocal"_s, u"videoShareClose"_s,
                                             u"galleryVideoExit"_s};
    EXPECT_EQ(actionNames(), expected);
    EXPECT_EQ(writtenFiles(),
              sorted({u"video_ready_normal_overlay.png"_s, u"video_ready_monochrome_overlay.png"_s,
                      u"video_ready_sepia_overlay.png"_s, u"video_ready_comic_overlay.png"_s,
                      u"video_capture.png"_s, u"video_playback.png"_s, u"video_share.png"_s,
                      u"gallery_video_share.png"_s, u"video_ready_normal.gif"_s, u"video_ready_sepia.gif"_s,
                      u"video_ready_monochrome.gif"_s, u"video_ready_comic.gif"_s, u"video_ready.gif"_s,
                      u"video_countdown.mov"_s, u"video_capture.gif"_s, u"video_processing.gif"_s,
                      u"video_playback.gif"_s, u"video_share.gif"_s, u"gallery_video_share.gif"_s}));
    expectButtonsShown(u"video_ready_comic_overlay.png"_s,
                       QStringList{u"video_start"_s, u"gallery"_s, u"exit"_s} + optionImages(kStyleImages, 3));
    // This overlay is written although it has no button on it; the GIF screens have no
    // counterpart.
    expectButtonsShown(u"video_capture.png"_s, {});
    expectButtonsShown(u"video_playback.png"_s, {u"video_confirm"_s, u"video_reject"_s});
    expectButtonsShown(u"video_share.png"_s, {u"airdrop"_s, u"mms"_s, u"share_cancel"_s});
    EXPECT_EQ(md5(u"video_share.png"_s), md5(u"gallery_video_share.png"_s));
}

// Runs the GIF-only and the video-only mode through the same answers. Styles are requested, but
// the menu button stands in for them, so neither style actions nor overlays per style appear. As
// no way of sharing is chosen, there is no share screen either.
TEST_F(GifVideoScreensTest, MenuOrNoSharingLeaveOnePlainReadyOverlayAndNoShareScreen)
{
    for (const int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        reset();
        buttons(allButtons());
        SetupAnswers answers = plainAnswers(mode);
        answers.addStyles = true;
        answers.menuForOptions = true;
        run(answers);
        const QString overlay = mode == 2 ? u"gif_ready_overlay.png"_s : u"video_ready_overlay.png"_s;
        const QString start = mode == 2 ? u"gif_start"_s : u"video_start"_s;
        EXPECT_EQ(actionNames(), (QStringList{mode == 2 ? u"gifStart"_s : u"videoStart"_s, u"exitFromReady"_s,
                                              mode == 2 ? u"menu1OpenGif"_s : u"menu1OpenVideo"_s}));
        QStringList expected{overlay};
        if (mode == 3)
            expected.append(u"video_capture.png"_s);
        EXPECT_EQ(writtenFiles(), sorted(expected));
        expectButtonsShown(overlay, {start, u"exit"_s, u"menu"_s});
    }
}

// Goes the whole way from answers to a saved event, with photos and GIFs on separate ready
// screens. The skeleton is built first, then its folders, and only then can GenerateEvent write
// the screens and settings into them.
TEST_F(GifVideoScreensTest, GeneratedEventWritesPhotoThenGifActionsAsTheyStand)
{
    const QString themes = path(u"themes"_s);
    const ThemeBuilder builder(themes + u"/Fixture"_s);
    // The theme has just these four images. Actions drawn with others, such as gallery, photo and
    // share_cancel, are therefore absent from the list below, although the answers ask for a
    // gallery.
    for (const QString& name : {u"menu"_s, u"photo_start"_s, u"gif_start"_s, u"mms"_s})
        builder.png(name + u".png"_s, buttonColour(name));
    SetupAnswers answers = plainAnswers(1);
    answers.eventName = u"Party"_s;
    answers.theme = u"Fixture"_s;
    answers.addStyles = true;
    answers.menuForOptions = true;
    answers.separateReadyScreens = true;
    answers.text = true;
    answers.addGallery = true;
    QDir().mkpath(path(u"events"_s));
    EventSkeleton event = BuildEventSkeleton(answers, CPhotoboothSettings(), path(u"events"_s) + u'/', themes);
    QString error;
    ASSERT_TRUE(CreateEventFolders(event, &error)) << error.toStdString();
    GenerateEvent(event, answers);

    // Python's XML parser reads the file here because the program's own reader renames some
    // actions: gifShareTextLocal would come back as gifShareText, as the worked example shows.
    // This test wants the names as they are written.
    QByteArray output;
    ASSERT_EQ(TestEnvironment::runProgram(
                  u"python3"_s,
                  {u"-c"_s,
                   u"import sys, xml.etree.ElementTree as ET\n"
                   "for a in ET.parse(sys.argv[1]).getroot().iter('action'): print(a.text)"_s,
                   event.settingsPath},
                  &output),
              0);
    // The GIF ready screen's menu button keeps its own record beside the photo ready screen's.
    EXPECT_EQ(QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{u"exitFromStandby"_s, u"standbyToStills"_s, u"menu1OpenPhoto"_s, u"menu1OpenGif"_s,
                           u"stillsStart"_s, u"stillsShareText"_s, u"galleryPhotoText"_s, u"gifStart"_s,
                           u"menu1OpenGif"_s, u"gifShareTextLocal"_s, u"galleryGifTextLocal"_s}))
        << output.toStdString();
    // Photo and GIF files lie in the same folder. The gif_ part of the names keeps the screens of
    // one mode from overwriting those of the other.
    for (const QString& name : {u"ready_overlay.png"_s, u"gif_ready_overlay.png"_s, u"share.png"_s,
                                u"gallery_share.png"_s, u"gif_share.png"_s, u"gallery_gif_share.png"_s})
        EXPECT_TRUE(QFile::exists(event.settingsFolder + u'/' + name)) << name.toStdString();
}

} // namespace
