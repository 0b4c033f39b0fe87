/*
 * Runs MakePhotoScreens on different setup answers and compares the touch actions it adds and the
 * overlay and animation files it writes. A test first gives the theme its button images and
 * animations, then adjusts the plain answers of a mode and calls run; the recorded actions and
 * written files are read only after that. Settings, screens and output folder are shared within a
 * test, so the tests that loop over a table call reset before they set up a row. Overlays are
 * checked by name, by the buttons drawn on them and, where two must be the same picture, by
 * checksum.
 */
#include "screens/PhotoScreens.h"

#include "PhotoScreensFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Animations of a theme that has every one the photo screens could copy (and a few they must not).
const QStringList kPhotoAnimations{
    u"processing.gif"_s,      u"ready_normal.gif"_s, u"ready_sepia.gif"_s,         u"ready_monochrome.gif"_s,
    u"ready_comic.gif"_s,     u"ready.gif"_s,        u"single_ready.gif"_s,        u"1.mov"_s,
    u"1.gif"_s,               u"2.gif"_s,            u"preview.gif"_s,             u"confirm_printing.gif"_s,
    u"share.gif"_s,           u"share_slideshow.gif"_s, u"gallery_share.gif"_s,    u"gallery_slideshow_share.gif"_s,
    u"gif_ready.gif"_s,       u"gif_share.gif"_s,
};

// Combines each style word with each mirror word, the style changing slowest. An option that is
// off still gives one element, the word normal for styles and an empty word for mirrors, so the
// loops never run empty. With styles only, ready_ gives four names such as
// ready_sepia_overlay.png; with mirrors only, five such as ready_normal+off_overlay.png; with
// both, 4 x 5 = 20.
QStringList overlayNames(const QString& prefix, bool styles, bool mirrors)
{
    const QStringList styleWords{u"normal"_s, u"monochrome"_s, u"sepia"_s, u"comic"_s};
    const QStringList mirrorWords{u"+off"_s, u"+mirrorLeftRight"_s, u"+mirrorTopBottom"_s, u"+mosaic2x2"_s,
                                  u"+swapTopHalves"_s};
    QStringList names;
    for (const QString& style : styles ? styleWords : QStringList{u"normal"_s}) {
        for (const QString& mirror : mirrors ? mirrorWords : QStringList{QString()})
            names.append(prefix + style + mirror + u"_overlay.png"_s);
    }
    return names;
}

// The order counts, because these lists become part of expected action lists that are compared
// element by element. It is the order of the style words in overlayNames.
const QStringList kStyleActions{u"colorStyle"_s, u"monoStyle"_s, u"sepiaStyle"_s, u"comicStyle"_s};
// Same rule as for the styles: the order is that of the mirror words, from off to the swapped
// halves.
const QStringList kMirrorActions{u"mirrorOffStyle"_s, u"mirrorLeftRightStyle"_s, u"mirrorTopBottomStyle"_s,
                                 u"mosaic2x2Style"_s, u"swapTopHalvesStyle"_s};

// Adds the call under test to the folder fixture, and a view of the output that leaves only the
// overlays.
class PhotoScreensTest : public ScreenFolderTest {
protected:
    // The modes are derived from the same answers, so the two arguments cannot disagree and a test
    // sets only the answers. The call to finish has to come last, before anything is compared.
    void run(const SetupAnswers& answers)
    {
        MakePhotoScreens(*m_screens, answers, modesOf(answers));
        finish();
    }

    // Matches the text overlay.png inside the names, so share.png, preview.png and
    // confirm_printing.png are left out although they carry buttons too.
    QStringList writtenOverlays() const { return writtenFiles().filter(u"overlay.png"_s); }
};

// One run with several features switched on together, to show that the actions of the ready,
// printing and share screens follow each other in one list and that their files do not disturb
// each other.
TEST_F(PhotoScreensTest, WorkedExampleGivesItsActionsAndFiles)
{
    buttons(allButtons());
    themeFiles(kPhotoAnimations);
    SetupAnswers answers = plainAnswers(0);
    answers.addStyles = true;
    answers.displayConfirmation = true;
    answers.printCopies = 1;
    answers.email = true;
    answers.numPhotos = 1;
    run(answers);

    // Each action is paired with the button image whose place it must cover. Colour is paired with
    // its selected image and the other three styles with their unselected ones, as on the normal
    // overlay.
    const QList<std::pair<QString, QString>> expected{
        {u"exitFromReady"_s, u"exit"_s},           {u"stillsStart"_s, u"photo_start"_s},
        {u"colorStyle"_s, u"color"_s},             {u"monoStyle"_s, u"bw_unselected"_s},
        {u"sepiaStyle"_s, u"sepia_unselected"_s},  {u"comicStyle"_s, u"comic_unselected"_s},
        {u"stillsPrintsAccept"_s, u"print_confirm"_s}, {u"stillsPrintsReject"_s, u"print_cancel"_s},
        {u"stillsShareEmail"_s, u"email"_s},       {u"stillsShareClose"_s, u"share_cancel"_s},
    };
    // A wrong count ends the test here, since the loop below uses the expected positions to index
    // the recorded actions. The message lists the actions that were really added.
    ASSERT_EQ(m_settings.touch_screen_settings.size(), expected.size()) << actionNames().join(u' ').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(m_settings.touch_screen_settings[i], (CTouchscreenAction{buttonPercent(expected[i].second),
                                                                          expected[i].first}))
            << i;

    // The comparison is exact, so it also proves what is not copied: 1.gif because 1.mov exists,
    // 2.gif because there is one photo, and the preview, slideshow, gallery, single_ready and gif_
    // animations because nothing here uses them.
    EXPECT_EQ(writtenFiles(),
              sorted({u"ready_normal_overlay.png"_s, u"ready_monochrome_overlay.png"_s, u"ready_sepia_overlay.png"_s,
                      u"ready_comic_overlay.png"_s, u"confirm_printing.png"_s, u"share.png"_s, u"processing.gif"_s,
                      u"ready_normal.gif"_s, u"ready_sepia.gif"_s, u"ready_monochrome.gif"_s, u"ready_comic.gif"_s,
                      u"ready.gif"_s, u"1.mov"_s, u"confirm_printing.gif"_s, u"share.gif"_s}));

    // The overlay of a style shows that style selected and the others unselected. In the
    // monochrome one bw replaces bw_unselected, and colour changes to color_unselected.
    expectButtonsShown(u"ready_monochrome_overlay.png"_s, {u"exit"_s, u"photo_start"_s, u"color_unselected"_s,
                                                            u"bw"_s, u"sepia_unselected"_s, u"comic_unselected"_s});
    expectButtonsShown(u"ready_normal_overlay.png"_s, {u"exit"_s, u"photo_start"_s, u"color"_s, u"bw_unselected"_s,
                                                        u"sepia_unselected"_s, u"comic_unselected"_s});
    expectButtonsShown(u"confirm_printing.png"_s, {u"print_confirm"_s, u"print_cancel"_s});
    expectButtonsShown(u"share.png"_s, {u"email"_s, u"share_cancel"_s});
}

// One row of options with its expected result. The overlays may be listed in any order, as the
// test sorts them; the actions must stand in the order in which they are added.
struct ReadyCase {
    const char* label;
    int mode;
    bool styles;
    bool mirrors;
    bool menu;
    bool separate;
    QStringList overlays;
    QStringList actions;
};

// Covers how the options, the options menu and a shared ready screen act on each other. The ready
// screen counts as shared in mode 1 unless separateReadyScreens is set.
TEST_F(PhotoScreensTest, ReadyOverlaysFollowTheOptionsAndTheSharedReadyScreen)
{
    const QStringList options = kStyleActions + kMirrorActions;
    // A shared ready screen needs every overlay twice, once plain and once with the prefix gif_,
    // so the 20 names become 40.
    QStringList twins;
    for (const QString& name : overlayNames(u"ready_"_s, true, true))
        twins << name << u"gif_"_s + name;
    // Without a menu the actions of the options follow the start actions. With a menu there are no
    // overlays per combination, just ready_overlay.png and its twin when shared, and the two menu
    // actions come before the exit. The last row shows that a menu with nothing to put in it adds
    // no menu actions. With a separate GIF screen, stillsToGif appears and the two switching
    // starts do not.
    const QList<ReadyCase> cases{
        {"styles and mirrors", 0, true, true, false, false, overlayNames(u"ready_"_s, true, true),
         QStringList{u"exitFromReady"_s, u"stillsStart"_s} + options},
        {"shared, styles and mirrors", 1, true, true, false, false, twins,
         QStringList{u"exitFromReady"_s, u"switchToStillsAndStart"_s, u"switchToGifAndStart"_s} + options},
        {"styles only, own GIF screen", 1, true, false, false, true, overlayNames(u"ready_"_s, true, false),
         QStringList{u"exitFromReady"_s, u"stillsStart"_s, u"stillsToGif"_s} + kStyleActions},
        {"mirrors only", 0, false, true, false, false, overlayNames(u"ready_"_s, false, true),
         QStringList{u"exitFromReady"_s, u"stillsStart"_s} + kMirrorActions},
        {"menu with styles", 0, true, false, true, false, {u"ready_overlay.png"_s},
         {u"menu1OpenPhoto"_s, u"menu1OpenGif"_s, u"exitFromReady"_s, u"stillsStart"_s}},
        {"shared, menu with mirrors", 1, false, true, true, false,
         {u"gif_ready_overlay.png"_s, u"ready_overlay.png"_s},
         {u"menu1OpenPhoto"_s, u"menu1OpenGif"_s, u"exitFromReady"_s, u"switchToStillsAndStart"_s,
          u"switchToGifAndStart"_s}},
        {"menu without options", 0, false, false, true, false, {u"ready_overlay.png"_s},
         {u"exitFromReady"_s, u"stillsStart"_s}},
    };
    for (const ReadyCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Reset comes before the buttons are given, so each row starts with its own theme and with
        // no actions or files of the row before.
        reset();
        buttons(allButtons());
        SetupAnswers answers = plainAnswers(c.mode);
        answers.addStyles = c.styles;
        answers.addMirroring = c.mirrors;
        answers.menuForOptions = c.menu;
        answers.separateReadyScreens = c.separate;
        run(answers);
        // Files are compared as a sorted set of names, whereas the order of the actions is part of
        // the result.
        EXPECT_EQ(writtenOverlays(), sorted(c.overlays));
        EXPECT_EQ(actionNames(), c.actions);
        // Only a shared ready screen has twins, and both must be the same picture. Names that
        // already start with gif_ are skipped, as they would otherwise be looked up as gif_gif_.
        if (c.mode == 1 && !c.separate) {
            for (const QString& name : c.overlays) {
                if (!name.startsWith(u"gif_"_s)) {
                    EXPECT_EQ(md5(name), md5(u"gif_"_s + name)) << name.toStdString();
                }
            }
        }
    }
}

// Mode 1 with styles and mirrors gives 20 combinations and their twins, of which three are
// sampled: first style with first mirror, a middle pair, and the last of both on a twin. An
// overlay drawn on top of the previous combination instead of the base would carry that one's
// selected images as well.
TEST_F(PhotoScreensTest, EveryCombinationStartsFromTheBaseOverlayWithItsOwnOptionsSelected)
{
    buttons(allButtons());
    SetupAnswers answers = plainAnswers(1);
    answers.addStyles = true;
    answers.addMirroring = true;
    answers.addGallery = true;
    run(answers);

    // The buttons that each combination has in common. The shared ready screen uses the
    // single_ready images for both start buttons.
    const QStringList base{u"gallery"_s, u"exit"_s, u"photo_start_single_ready"_s, u"gif_start_single_ready"_s};
    // The style and mirror arguments are positions in the two lists below. With 2 and 3, sepia and
    // mirror2x2 appear under their plain names and the other seven option buttons get the suffix
    // _unselected.
    const auto expectCombination = [&](const QString& file, int style, int mirror) {
        const QStringList styles{u"color"_s, u"bw"_s, u"sepia"_s, u"comic"_s};
        const QStringList mirrors{u"mirrorOff"_s, u"mirrorLeftRight"_s, u"mirrorTopBottom"_s, u"mirror2x2"_s,
                                  u"mirrorSwapTopHalves"_s};
        QStringList shown = base;
        for (qsizetype i = 0; i < styles.size(); ++i)
            shown.append(i == style ? styles[i] : styles[i] + u"_unselected"_s);
        for (qsizetype i = 0; i < mirrors.size(); ++i)
            shown.append(i == mirror ? mirrors[i] : mirrors[i] + u"_unselected"_s);
        expectButtonsShown(file, shown);
    };
    expectCombination(u"ready_normal+off_overlay.png"_s, 0, 0);
    expectCombination(u"ready_sepia+mosaic2x2_overlay.png"_s, 2, 3);
    expectCombination(u"gif_ready_comic+swapTopHalves_overlay.png"_s, 3, 4);
}

// Takes two images away from a full theme to show two different outcomes. Without bw_unselected
// the monoStyle action is dropped, yet the monochrome overlay is still written. Without
// gif_start_single_ready the action stays, because another image takes its place.
TEST_F(PhotoScreensTest, MissingButtonImagesLeaveTheirPlaceEmptyAndAddNoAction)
{
    QStringList theme = allButtons();
    theme.removeAll(u"bw_unselected"_s);
    theme.removeAll(u"gif_start_single_ready"_s);
    buttons(theme);
    SetupAnswers answers = plainAnswers(1);
    answers.addStyles = true;
    run(answers);

    EXPECT_EQ(actionNames(), (QStringList{u"exitFromReady"_s, u"switchToStillsAndStart"_s, u"switchToGifAndStart"_s,
                                          u"colorStyle"_s, u"sepiaStyle"_s, u"comicStyle"_s}));
    // Position 2 is switchToGifAndStart, after the exit and the stills start. With the GIF image
    // gone, its touch area comes from the boomerang image.
    EXPECT_EQ(m_settings.touch_screen_settings[2].rect, buttonPercent(u"boomerang_start_single_ready"_s));
    const QStringList base{u"exit"_s, u"photo_start_single_ready"_s, u"boomerang_start_single_ready"_s};
    // The selected image bw is still in the theme, so this overlay is complete; the gap shows only
    // where bw_unselected would be drawn, as on the normal overlay checked next.
    expectButtonsShown(u"ready_monochrome_overlay.png"_s,
                       base + QStringList{u"color_unselected"_s, u"bw"_s, u"sepia_unselected"_s, u"comic_unselected"_s});
    expectButtonsShown(u"gif_ready_normal_overlay.png"_s,
                       base + QStringList{u"color"_s, u"sepia_unselected"_s, u"comic_unselected"_s});
}

// One row of options with the .gif files it must leave in the output folder, listed in any order.
struct AnimationCase {
    const char* label;
    int mode;
    bool styles;
    bool mirrors;
    QStringList copied;
};

// Mode 0 stands for a ready screen of its own and mode 1 for a shared one. The animations given to
// the theme differ per row, so that each row meets the names it could copy.
TEST_F(PhotoScreensTest, ReadyAnimationsFollowTheOptionCase)
{
    const QStringList mirrorAnimations{u"ready_normal+off.gif"_s, u"ready_normal+mirrorLeftRight.gif"_s,
                                       u"ready_normal+mirrorTopBottom.gif"_s, u"ready_normal+mosaic2x2.gif"_s,
                                       u"ready_normal+swapTopHalves.gif"_s};
    const QStringList styleAnimations{u"ready_normal.gif"_s, u"ready_sepia.gif"_s, u"ready_monochrome.gif"_s,
                                      u"ready_comic.gif"_s};
    // A ready screen of its own also gets ready.gif, with or without options. A shared one gets
    // gif_ready.gif; ready.gif joins it with styles alone, but not with styles and mirrors
    // together or with no options.
    const QList<AnimationCase> cases{
        {"own, styles", 0, true, false, styleAnimations + QStringList{u"ready.gif"_s}},
        {"own, mirrors", 0, false, true, mirrorAnimations + QStringList{u"ready.gif"_s}},
        {"own, plain", 0, false, false, {u"ready.gif"_s}},
        {"shared, styles", 1, true, false, styleAnimations + QStringList{u"ready.gif"_s, u"gif_ready.gif"_s}},
        {"shared, styles and mirrors", 1, true, true, styleAnimations + QStringList{u"gif_ready.gif"_s}},
        {"shared, plain", 1, false, false, {u"gif_ready.gif"_s}},
    };
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(c.label);
        reset();
        // The mirror animations are a theme of their own: "ready_normal*" would find them first.
        SetupAnswers answers = plainAnswers(c.mode);
        answers.addStyles = c.styles;
        answers.addMirroring = c.mirrors;
        themeFiles(c.mirrors && !c.styles ? mirrorAnimations : styleAnimations);
        // This call adds to the one before: the rows with options expect files from both.
        themeFiles({u"ready.gif"_s, u"single_ready.gif"_s});
        run(answers);
        EXPECT_EQ(writtenFiles().filter(u".gif"_s), sorted(c.copied));
        // A copy under a new name keeps the source's bytes.
        if (c.copied.contains(u"gif_ready.gif"_s)) {
            QFile copy(outPath(u"gif_ready.gif"_s));
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            // The content names the file it was taken from, which proves that gif_ready.gif is a
            // copy of single_ready.gif and not of ready.gif.
            EXPECT_EQ(copy.readAll(), QByteArray("GIF89a-single_ready.gif"));
        }
    }
}

// Number 1 has both kinds and takes the video, 2 has just an animation and 3 just a video. Number
// 4 has both but lies beyond the three photos, so neither is copied.
TEST_F(PhotoScreensTest, CountdownsTakeTheVideoElseTheAnimationOfEachNumber)
{
    themeFiles({u"1.mov"_s, u"1.gif"_s, u"2.gif"_s, u"3.mov"_s, u"4.gif"_s, u"4.mov"_s});
    SetupAnswers answers = plainAnswers(0);
    answers.numPhotos = 3;
    run(answers);
    EXPECT_EQ(writtenFiles(), (QStringList{u"1.mov"_s, u"2.gif"_s, u"3.mov"_s, u"ready_overlay.png"_s}));
}

// Covers the buttons of the preview and of the print confirmation for both values of
// previewConfirmation, with zero and with two copies.
TEST_F(PhotoScreensTest, PreviewAndPrintConfirmationButtons)
{
    QStringList theme = allButtons();
    // With this image missing, the confirmed preview must fall back to the image named accept.
    theme.removeAll(u"preview_accept"_s);
    struct Case {
        bool confirmation;
        int copies;
        QStringList actions;
        QStringList preview;
        QStringList printing;
    };
    // Without preview confirmation the preview overlay is still expected, but with no buttons and
    // no actions. Printing can be accepted or rejected even with 0 copies, while plus and minus
    // come with the 2 copies of the second row.
    const QList<Case> cases{
        {false, 0, {u"stillsPrintsAccept"_s, u"stillsPrintsReject"_s}, {}, {u"print_confirm"_s, u"print_cancel"_s}},
        {true, 2,
         {u"stillsPhotoAccept"_s, u"stillsPhotoRetake"_s, u"stillsPrintsAccept"_s, u"stillsPrintsReject"_s,
          u"stillsPrintsIncrement"_s, u"stillsPrintsDecrement"_s},
         {u"accept"_s, u"preview_reject"_s},
         {u"print_confirm"_s, u"print_cancel"_s, u"plus"_s, u"minus"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        reset();
        buttons(theme);
        themeFiles({u"preview.gif"_s, u"confirm_printing.gif"_s});
        SetupAnswers answers = plainAnswers(0);
        answers.previewPhotos = true;
        answers.previewConfirmation = c.confirmation;
        answers.displayConfirmation = true;
        answers.printCopies = c.copies;
        run(answers);
        // The ready screen adds its own exit and start in each row; they are removed so that the
        // rows list just the preview and printing actions.
        QStringList actions = actionNames();
        actions.removeAll(u"exitFromReady"_s);
        actions.removeAll(u"stillsStart"_s);
        EXPECT_EQ(actions, c.actions);
        expectButtonsShown(u"preview.png"_s, c.preview);
        expectButtonsShown(u"confirm_printing.png"_s, c.printing);
        EXPECT_TRUE(QFile::exists(outPath(u"preview.gif"_s)));
        EXPECT_TRUE(QFile::exists(outPath(u"confirm_printing.gif"_s)));
    }
}

// One row of sharing options. Its files hold the overlays and the animations of the share screens,
// without the ready overlay.
struct ShareCase {
    const char* label;
    bool email;
    bool text;
    bool airdrop;
    bool gallery;
    bool slideshow;
    QStringList files;
    QStringList actions;
};

TEST_F(PhotoScreensTest, ShareOverlayCarriesTheActionsOfEveryScreenShowingIt)
{
    // With no way to share, the gallery and the slideshow bring no files. The actions are grouped
    // by button and not by screen: e-mail for stills, gallery and slideshow, then AirDrop, text
    // and close. The slideshow's own actions need the gallery too; without it the slideshow gets
    // files but no actions.
    const QList<ShareCase> cases{
        {"no sharing", false, false, false, true, true, {}, {}},
        {"gallery without slideshow", true, false, false, true, false,
         {u"share.png"_s, u"gallery_share.png"_s, u"share.gif"_s, u"gallery_share.gif"_s},
         {u"stillsShareEmail"_s, u"galleryPhotoEmail"_s, u"stillsShareClose"_s, u"galleryPhotoExit"_s}},
        {"slideshow without gallery", false, true, false, false, true,
         {u"share.png"_s, u"share_slideshow.png"_s, u"share.gif"_s, u"share_slideshow.gif"_s},
         {u"stillsShareText"_s, u"stillsShareClose"_s}},
        {"everything", true, true, true, true, true,
         {u"share.png"_s, u"share_slideshow.png"_s, u"gallery_share.png"_s, u"gallery_slideshow_share.png"_s,
          u"share.gif"_s, u"share_slideshow.gif"_s, u"gallery_share.gif"_s, u"gallery_slideshow_share.gif"_s},
         {u"stillsShareEmail"_s, u"galleryPhotoEmail"_s, u"gallerySlideshowEmail"_s, u"stillsShareAirDrop"_s,
          u"galleryPhotoAirDrop"_s, u"gallerySlideshowAirDrop"_s, u"stillsShareText"_s, u"galleryPhotoText"_s,
          u"gallerySlideshowText"_s, u"stillsShareClose"_s, u"galleryPhotoExit"_s, u"gallerySlideshowExit"_s}},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.label);
        reset();
        // The theme has share buttons only, so the ready screen adds no actions and the list below
        // can be compared without removing any.
        buttons({u"email"_s, u"airdrop"_s, u"mms"_s, u"share_cancel"_s});
        themeFiles({u"share.gif"_s, u"share_slideshow.gif"_s, u"gallery_share.gif"_s,
                    u"gallery_slideshow_share.gif"_s});
        SetupAnswers answers = plainAnswers(0);
        answers.email = c.email;
        answers.text = c.text;
        answers.airdrop = c.airdrop;
        answers.addGallery = c.gallery;
        answers.slideshow = c.slideshow;
        run(answers);
        QStringList files = writtenFiles();
        files.removeAll(u"ready_overlay.png"_s);
        EXPECT_EQ(files, sorted(c.files));
        EXPECT_EQ(actionNames(), c.actions);
        // All share overlays must be one picture under several names, since one button place
        // serves the actions of several screens.
        for (const QString& file : c.files.filter(u".png"_s))
            EXPECT_EQ(md5(file), md5(u"share.png"_s)) << file.toStdString();
    }
}

} // namespace
