/*
 * Checks the settings pages for burst GIFs and slideshow GIFs, the rules that enable their
 * controls, and the frame layout editor the pages open. The rules are tested on bare settings; the
 * pages are driven through numbered controls, stored with storePage and compared with an expected
 * copy of the settings. Refusals arrive through UserPrompts and nested dialogs through ModalRun,
 * so an answer or handler has to be set before the click or store that leads to it. The editor
 * tests share a temporary folder with one title image, which fixes the frame list they expect.
 */
#include "gif/GifFrameComposer.h"
#include "gif/GifFramePlan.h"
#include "pages/GifPageRules.h"
#include "platform/KnownFolders.h"
#include "ui/UserPrompts.h"
#include "ui/pages/GifLayoutDialog.h"
#include "ui/pages/GifSettingsDialog.h"
#include "ui/pages/SlideshowGifSettingsDialog.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sheet/PageExchange.h"

#include "PagesTestHelpers.h"
#include "Printers.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>

namespace {

using PagesTest::fixtureSettings;
using PagesTest::control;
using PagesTest::shown;
using PagesTest::enabledIds;
using PagesTest::mouseClick;

// Sends a real click instead of calling setChecked, because the pages apply their enabling rule on
// clicks and on loading, not on a change made by code.
void clickBox(const QWidget* root, int id)
{
    mouseClick(control<QCheckBox>(root, id));
}

// A control id with the text shown() must give for it. Tick boxes read as "on" or "off", as 1037
// and 1038 do on the burst page.
struct Shown
{
    int id;
    const char16_t* text;
};

void expectShown(const QWidget* root, std::initializer_list<Shown> expected)
{
    // EXPECT lets the loop go on after a mismatch, so one run names every wrong control by its id.
    for (const Shown& row : expected)
        EXPECT_EQ(shown(root, row.id), QString::fromUtf16(row.text)) << "control " << row.id;
}

// One bad entry: the field's id, the text typed into it, and the expected message without the
// title line, which expectRefusals puts in front.
struct Refusal
{
    int id;
    const char16_t* text;
    const char16_t* message;
};

// Each bad value alone is refused with its message, and its field gets the focus; prepare enables every field.
template <class Page>
void expectRefusals(const std::function<void(CPhotoboothSettings&)>& prepare, std::initializer_list<Refusal> refusals)
{
    // Settings and page are built anew for each entry; otherwise a bad text left in one field
    // could cause the refusal counted for the next.
    for (const Refusal& refusal : refusals) {
        CPhotoboothSettings settings = fixtureSettings(true);
        // Has to run before the page is built, since the page loads its controls and their enabled
        // state from the settings at that point.
        prepare(settings);
        Page page(settings);
        page.show();
        page.activateWindow();
        auto* field = control<QLineEdit>(&page, refusal.id);
        field->setText(QString::fromUtf16(refusal.text));
        // The prompt comes up inside storePage, so the answer must be waiting before the call.
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(storePage(page, &page)) << refusal.id;
        EXPECT_EQ(UserPrompts::lastMessage(),
                  QStringLiteral("Quillon Ruvaz Event Editor\n") + QString::fromUtf16(refusal.message))
            << refusal.id;
        // QWidget::focusWidget gives the child that last got setFocus, so the check does not
        // depend on the desktop making the window active.
        EXPECT_EQ(page.focusWidget(), field) << refusal.id;
    }
}

class GifPages : public PagesTest::DialogFixture {};

// Gives the layout tests round burst numbers and a real folder. Three captured frames with the
// boomerang on, plus the title image, make the five list rows that the tests count on.
class GifLayoutEditor : public GifPages
{
protected:
    void SetUp() override
    {
        GifPages::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder or its title image.
        ASSERT_TRUE(m_dir.isValid());
        m_settings = fixtureSettings(true);
        // No settings.xml is written here. The path and the screen folder "." together lead to
        // m_dir, where the title image is saved below.
        m_settings.settingsPath = m_dir.filePath(QStringLiteral("settings.xml"));
        m_settings.screenFolder = QStringLiteral(".");
        m_settings.gifFrameSize = {200, 100};
        m_settings.gifPhotoRect = {10, 10, 180, 80};
        m_settings.gifFramesToCapture = 3;
        m_settings.gifOverlaysPerPhoto = 1;
        m_settings.gifBoomerang = true;
        QImage title(20, 10, QImage::Format_ARGB32);
        title.fill(Qt::blue);
        ASSERT_TRUE(title.save(m_dir.filePath(QStringLiteral("gif_title_1.jpg"))));
    }

    // Removes the folder with its contents when the fixture is destroyed, which is after the test
    // body and its local dialogs are gone.
    QTemporaryDir m_dir;
    // Tests may change it before they build a dialog. The copy-back test works on a copy and keeps
    // this one as the untouched original to compare with.
    CPhotoboothSettings m_settings;
};

// Reads the rows from the model and not from the view, so entries scrolled out of sight are
// included, in list order.
QStringList listItems(const CGifLayoutDialog& dialog)
{
    const QAbstractItemModel* model = control<QListView>(&dialog, 1059)->model();
    QStringList items;
    for (int row = 0; row < model->rowCount(); ++row)
        items.append(model->index(row, 0).data().toString());
    return items;
}

} // namespace

// Compares the complete set of enabled ids, so a control wrongly left enabled fails just like one
// wrongly disabled. Either output enables the common set; the GIF adds 1085, the MP4 adds 1086 and
// 1039. Sharpening adds 1045 and 1032, but not without an output, while confirmation adds 1043 and
// 1042 even when nothing is made.
TEST(GifPageRules, BurstControlsFollowTheOutputsConfirmationAndSharpening)
{
    // What either output enables by itself; the cases add the ids that hang on a single flag.
    const std::set<int> made{1016, 1033, 1035, 1036, 1044, 1040, 1041, 1034, 1087};
    // Takes ids by value, so made stays the same from case to case.
    const auto with = [](std::set<int> ids, std::initializer_list<int> more) {
        ids.insert(more);
        return ids;
    };
    struct Case
    {
        bool gif, mp4, confirmation, sharpen;
        std::set<int> enabled;
    };
    const Case cases[] = {
        {false, false, false, true, {}},
        {false, false, true, true, {1043, 1042}},
        {true, false, false, false, with(made, {1085})},
        {true, false, false, true, with(made, {1085, 1045, 1032})},
        {false, true, true, true, with(made, {1086, 1039, 1043, 1042, 1045, 1032})},
        {true, true, false, false, with(made, {1085, 1086, 1039})},
    };
    for (const Case& c : cases) {
        CPhotoboothSettings settings;
        settings.gifCreateGif = c.gif;
        settings.gifCreateMp4 = c.mp4;
        settings.gifDisplayConfirmation = c.confirmation;
        settings.gifSharpenPhotos = c.sharpen;
        // On failure the flags print as digits in the order of Case: 0111 is the MP4 with
        // confirmation and sharpening.
        EXPECT_EQ(enabledIds(BurstGifPageRule(settings)), c.enabled)
            << c.gif << c.mp4 << c.confirmation << c.sharpen;
    }
}

// Ids are not shared in meaning between the two pages: here sharpening enables 1033 and 1032,
// while on the burst page 1033 is the countdown and 1045 belongs to sharpening. The slideshow's
// own 1045, the loop count, is in none of these sets.
TEST(GifPageRules, SlideshowControlsFollowTheOutputsAndSharpening)
{
    struct Case
    {
        bool gif, mp4, sharpen;
        std::set<int> enabled;
    };
    const Case cases[] = {
        {false, false, true, {}},
        {true, false, true, {1085, 1016, 1036, 1044, 1040, 1087, 1033, 1032}},
        {false, true, false, {1086, 1039, 1016, 1036, 1044, 1040, 1087}},
    };
    for (const Case& c : cases) {
        CPhotoboothSettings settings;
        settings.slideshowCreateGif = c.gif;
        settings.slideshowCreateMp4 = c.mp4;
        settings.slideshowSharpenPhotos = c.sharpen;
        EXPECT_EQ(enabledIds(SlideshowGifPageRule(settings)), c.enabled) << c.gif << c.mp4 << c.sharpen;
    }
}

TEST_F(GifPages, BurstPageShowsStoresAndRefusesItsSettings)
{
    CPhotoboothSettings settings = fixtureSettings(true);
    // Copied before the page exists, because the page works on settings itself and storePage
    // writes into it.
    const CPhotoboothSettings loaded = settings;
    CGifSettingsDialog page(settings);
    expectShown(&page, {{1027, u"GIF in {gifCountdown}"}, {1033, u"7"},      {1035, u"0.25"},  {1036, u"0.15"},
                        {1044, u"3"},      {1037, u"off"},  {1038, u"on"},   {1046, u"on"},    {1040, u"off"},
                        {1039, u"5.5"},    {1041, u"off"},  {1043, u"45"},   {1042, u"on"},    {1034, u"6"},
                        {1085, u"prints"}, {1086, u"GIF"},  {1168, u"_b"},   {1087, u"off"},   {1045, u"1.5"},
                        {1032, u"0.75"},   {1169, u"multiply"}});

    // A mere store changes nothing; then one control of each kind.
    ASSERT_TRUE(storePage(page, &page));
    // A value that lost precision or changed its form between loading and storing would show here,
    // before any edit could hide it.
    EXPECT_TRUE(settings == loaded);
    control<QLineEdit>(&page, 1027)->setText(QStringLiteral("Go in {gifCountdown}"));
    control<QLineEdit>(&page, 1033)->setText(QStringLiteral("12"));
    // The blanks around the number are deliberate: the store must accept them and read 0.5.
    control<QLineEdit>(&page, 1035)->setText(QStringLiteral(" 0.5 "));
    // 1037 was loaded as off, so one click turns it on and gifCreateGif is expected to be true.
    clickBox(&page, 1037);
    control<QComboBox>(&page, 1169)->setCurrentText(QStringLiteral("hard light"));
    ASSERT_TRUE(storePage(page, &page));
    CPhotoboothSettings expected = loaded;
    expected.gifCountdownText = QStringLiteral("Go in {gifCountdown}");
    expected.gifCountdownInSecs = 12;
    expected.gifCaptureInterval = 0.5;
    expected.gifCreateGif = true;
    expected.gifOverlayBlendMode = QStringLiteral("hard light");
    EXPECT_TRUE(settings == expected);

    // Every flag the burst rule looks at is on, as a disabled field could not be tried: 1039 needs
    // the MP4, 1043 the confirmation, 1045 and 1032 the sharpening.
    const auto everythingOn = [](CPhotoboothSettings& s) {
        s.gifCreateGif = s.gifCreateMp4 = s.gifDisplayConfirmation = s.gifSharpenPhotos = true;
    };
    // Three kinds of refusal occur. Text that is no number and a fraction in an integer field get
    // a message without limits, as "fast" and 1.5 do; a number outside its range gets the limits,
    // as 0.02 does just below 0.03.
    expectRefusals<CGifSettingsDialog>(everythingOn, {
        {1033, u"101", u"Please enter an integer between 0 and 100."},
        {1035, u"0.02", u"Please enter a number between 0.03 and 10."},
        {1036, u"fast", u"Please enter a number."},
        {1044, u"51", u"Please enter an integer between 1 and 50."},
        {1039, u"0.5", u"Please enter a number between 1 and 100."},
        {1043, u"1001", u"Please enter an integer between 0 and 1000."},
        {1034, u"1.5", u"Please enter an integer."},
        {1045, u"4.5", u"Please enter a number between 0 and 4."},
        {1032, u"-1", u"Please enter a number between 0 and 4."},
    });
}

TEST_F(GifPages, BurstPageEnablesWhatTheTickedBoxesAllow)
{
    CPhotoboothSettings settings = fixtureSettings(true);
    CGifSettingsDialog page(settings);
    // The fixture makes an MP4 and sharpens nothing, without a confirmation screen.
    EXPECT_TRUE(control(&page, 1033)->isEnabled());
    // 1085 goes with the GIF output, which the fixture leaves off.
    EXPECT_FALSE(control(&page, 1085)->isEnabled());
    EXPECT_FALSE(control(&page, 1045)->isEnabled());
    EXPECT_FALSE(control(&page, 1043)->isEnabled());

    // Sharpening goes on and off again. 1045 and 1032 follow it, while 1033 hangs on the outputs
    // and stays enabled.
    clickBox(&page, 1087);
    EXPECT_TRUE(control(&page, 1045)->isEnabled());
    EXPECT_TRUE(control(&page, 1032)->isEnabled());
    clickBox(&page, 1087);
    EXPECT_FALSE(control(&page, 1045)->isEnabled());
    EXPECT_FALSE(control(&page, 1032)->isEnabled());
    EXPECT_TRUE(control(&page, 1033)->isEnabled());

    clickBox(&page, 1041);
    EXPECT_TRUE(control(&page, 1043)->isEnabled());
    // Unticking the MP4 leaves no output, so the common controls go off. 1043 follows the
    // confirmation alone and stays enabled.
    clickBox(&page, 1038);
    EXPECT_FALSE(control(&page, 1033)->isEnabled());
    EXPECT_FALSE(control(&page, 1016)->isEnabled());
    EXPECT_TRUE(control(&page, 1043)->isEnabled());
    // Only clicks and loading apply the rule; the settings are untouched until the page is left.
    EXPECT_TRUE(settings.gifCreateMp4);
}

TEST_F(GifPages, SlideshowPageShowsStoresAndRefusesItsSettings)
{
    CPhotoboothSettings settings = fixtureSettings(true);
    const CPhotoboothSettings loaded = settings;
    CSlideshowGifSettingsDialog page(settings);
    expectShown(&page, {{1036, u"0.8"}, {1045, u"3"},    {1044, u"2"},      {1037, u"on"},    {1038, u"off"},
                        {1040, u"off"}, {1039, u"4"},    {1085, u"MP4"},    {1086, u"prints"}, {1087, u"off"},
                        {1033, u"1.25"}, {1032, u"0.4"}, {1169, u"screen"}});
    // The fixture's slideshow makes a GIF but no MP4 and does not sharpen, so the MP4 folder and
    // the first sharpening field are off.
    EXPECT_FALSE(control(&page, 1086)->isEnabled());
    EXPECT_FALSE(control(&page, 1033)->isEnabled());
    EXPECT_TRUE(control(&page, 1045)->isEnabled());

    ASSERT_TRUE(storePage(page, &page));
    EXPECT_TRUE(settings == loaded);
    // 20 loops and the 0.03 seconds typed next are the limits of their ranges, and both are
    // accepted. The refusals below try values outside, such as 0 loops and 10.5 seconds.
    control<QLineEdit>(&page, 1045)->setText(QStringLiteral("20"));
    control<QLineEdit>(&page, 1036)->setText(QStringLiteral("0.03"));
    clickBox(&page, 1087);
    control<QComboBox>(&page, 1085)->setCurrentText(QStringLiteral("GIF"));
    ASSERT_TRUE(storePage(page, &page));
    CPhotoboothSettings expected = loaded;
    expected.slideshowLoops = 20;
    expected.slideshowPlaybackInterval = 0.03;
    expected.slideshowSharpenPhotos = true;
    expected.slideshowGifOutputFolder = QStringLiteral("GIF");
    EXPECT_TRUE(settings == expected);
    EXPECT_TRUE(control(&page, 1033)->isEnabled());

    const auto everythingOn = [](CPhotoboothSettings& s) {
        s.slideshowCreateGif = s.slideshowCreateMp4 = s.slideshowSharpenPhotos = true;
    };
    // An empty field is refused as no number and is not read as 0. The value 4.01 lies just above
    // the limit of 4.
    expectRefusals<CSlideshowGifSettingsDialog>(everythingOn, {
        {1036, u"10.5", u"Please enter a number between 0.03 and 10."},
        {1045, u"0", u"Please enter an integer between 1 and 20."},
        {1044, u"201", u"Please enter an integer between 1 and 200."},
        {1039, u"", u"Please enter a number."},
        {1033, u"5", u"Please enter a number between 0 and 4."},
        {1032, u"4.01", u"Please enter a number between 0 and 4."},
    });
}

// A stored name selects the list entry that begins with it, without regard to case: "pri" finds
// "prints" and "COLOR" finds "color". "my folder" finds nothing, so the list shows an empty text
// and the store replaces the name by an empty string.
TEST_F(GifPages, ListsMatchTheBeginningOfAWordAndStoreNoneTheyDoNotOffer)
{
    CPhotoboothSettings settings = fixtureSettings(true);
    settings.gifGifOutputFolder = QStringLiteral("my folder");
    settings.gifMp4OutputFolder = QStringLiteral("pri");
    settings.gifOverlayBlendMode = QStringLiteral("COLOR");
    CGifSettingsDialog page(settings);
    expectShown(&page, {{1085, u""}, {1086, u"prints"}, {1169, u"color"}});
    // The GIF output is off in the fixture, so 1085 is disabled here; its value is written back
    // all the same.
    ASSERT_TRUE(storePage(page, &page));
    EXPECT_EQ(settings.gifGifOutputFolder, QString());
    EXPECT_EQ(settings.gifMp4OutputFolder, QStringLiteral("prints"));
    EXPECT_EQ(settings.gifOverlayBlendMode, QStringLiteral("color"));
}

// Checks what the constructor alone has done, as the dialogs are never shown: out-of-range values
// corrected in Settings(), fields and list filled, the first frame composed.
TEST_F(GifLayoutEditor, OpensOnTheModesSettingsAndListsItsFrames)
{
    // Zero is below the range, and the dialog has to work with 1 instead.
    m_settings.gifOverlaysPerPhoto = 0;
    CGifLayoutDialog dialog(nullptr, m_settings, GifLayoutMode::Burst);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Burst GIF Layout: ") + m_dir.path());
    EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(dialog.Settings().gifOverlaysPerPhoto, 1);
    expectShown(&dialog, {{1051, u"200"}, {1052, u"100"}, {1053, u"10"}, {1054, u"10"}, {1055, u"180"},
                          {1056, u"80"}, {1108, u"on"}});
    // The title image is the first row. The three captured frames with the boomerang on add four
    // rows, and the folder holds no image for those.
    EXPECT_EQ(listItems(dialog), (QStringList{QStringLiteral("1) gif_title_1.jpg"), QStringLiteral("2) no background or overlay"),
                                              QStringLiteral("3) no background or overlay"),
                                              QStringLiteral("4) no background or overlay"),
                                              QStringLiteral("5) no background or overlay")}));

    // The first frame is shown, with the program's silhouette in the photo box; selecting another shows that one.
    const GifFramePlan plan = GifFramePlan::Scan(dialog.Settings(), GifLayoutMode::Burst, m_dir.path(),
                                                 KnownFolders::programFolder(QStringLiteral("loomwright"))
                                                     + QStringLiteral("/silhouette.png"));
    // Without this check the dialog and the composer could agree on a frame that has no silhouette
    // in it.
    EXPECT_FALSE(plan.SilhouettePath().isEmpty());
    const GifFrameComposer composer(plan);
    EXPECT_EQ(dialog.ShownFrame(), composer.Compose(0));
    auto* list = control<QListView>(&dialog, 1059);
    // Model rows and Compose count from 0 while the list texts count from 1, so this is the entry
    // "4) ...".
    list->setCurrentIndex(list->model()->index(3, 0));
    EXPECT_EQ(dialog.ShownFrame(), composer.Compose(3));

    // Both values are out of range: 30 loops come down to 20, the most the slideshow page accepts,
    // and -4 overlays go up to 1.
    CPhotoboothSettings slideshow = m_settings;
    slideshow.slideshowLoops = 30;
    slideshow.slideshowOverlaysPerPhoto = -4;
    CGifLayoutDialog slideshowDialog(nullptr, slideshow, GifLayoutMode::Slideshow);
    EXPECT_EQ(slideshowDialog.windowTitle(), QStringLiteral("Slideshow GIF Layout: ") + m_dir.path());
    EXPECT_EQ(slideshowDialog.Settings().slideshowLoops, 20);
    EXPECT_EQ(slideshowDialog.Settings().slideshowOverlaysPerPhoto, 1);
    // These sizes are the slideshow's own from the fixture settings, which SetUp leaves alone, and
    // not the burst's 200 by 100.
    expectShown(&slideshowDialog, {{1051, u"900"}, {1052, u"600"}, {1055, u"800"}});
}

// The fields are read in order, and a value is taken over even when it is the one refused; then
// reading stops. So the width 150.75 and the refused height 5 arrive, while x keeps its 10
// although 20 was typed.
TEST_F(GifLayoutEditor, RefreshTakesWhatIsTypedUpToTheFirstRefusal)
{
    CGifLayoutDialog dialog(nullptr, m_settings, GifLayoutMode::Burst);
    dialog.show();
    control<QLineEdit>(&dialog, 1051)->setText(QStringLiteral("150.75"));
    control<QLineEdit>(&dialog, 1052)->setText(QStringLiteral("5"));
    control<QLineEdit>(&dialog, 1053)->setText(QStringLiteral("20"));
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(control<QPushButton>(&dialog, 1016), Qt::LeftButton);
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Quillon Ruvaz Event Editor\nPlease enter an integer between 10 and 10000."));
    EXPECT_EQ(dialog.Settings().gifFrameSize.w, 150.75);
    EXPECT_EQ(dialog.Settings().gifFrameSize.h, 5);
    EXPECT_EQ(dialog.Settings().gifPhotoRect.x, 10); // not read after the refusal
    // The preview is drawn in spite of the refusal, from the values taken so far, with 150.75 cut
    // down to 150 pixels.
    EXPECT_EQ(dialog.ShownFrame().size(), QSize(150, 5));

    // A GIF without pixels has no preview.
    control<QLineEdit>(&dialog, 1052)->setText(QStringLiteral("0.5"));
    // The height 0.5 is cut down to 0 pixels. It is refused as well, so another answer has to be
    // ready.
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(control<QPushButton>(&dialog, 1016), Qt::LeftButton);
    EXPECT_TRUE(dialog.ShownFrame().isNull());
    EXPECT_EQ(listItems(dialog).size(), 5);

    // OK refuses the same and keeps the dialog open on the field.
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    dialog.accept();
    // A dialog that was never closed has the result 0, which is Rejected. Together with isVisible
    // this shows that accept did not close it.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(&dialog, 1052));
}

TEST_F(GifLayoutEditor, PlayStepsThroughTheFramesUntilStopped)
{
    // A round of five frames takes about 0.15 seconds at this interval, well within the five
    // seconds qWaitFor allows by default.
    m_settings.gifPlaybackInterval = 0.03;
    CGifLayoutDialog dialog(nullptr, m_settings, GifLayoutMode::Burst);
    dialog.show();
    auto* play = control<QPushButton>(&dialog, 1060);
    auto* list = control<QListView>(&dialog, 1059);
    EXPECT_EQ(play->text(), QStringLiteral("Play"));
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(play->text(), QStringLiteral("Stop"));
    // Round the five frames and back to the first.
    std::set<int> seen;
    // Needs all five rows seen and row 0 current again, so reaching the last frame without going
    // round is not enough. qWaitFor runs the event loop between its checks, which lets the
    // dialog's timer fire. A row missed between two checks can still be seen in a later round.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        seen.insert(list->currentIndex().row());
        return seen.size() == 5 && list->currentIndex().row() == 0;
    }));
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_EQ(play->text(), QStringLiteral("Play"));
    // Stopped: no frame timer runs any more, so the shown frame stays.
    ASSERT_NE(dialog.findChild<QTimer*>(), nullptr);
    EXPECT_FALSE(dialog.findChild<QTimer*>()->isActive());
}

TEST_F(GifLayoutEditor, PageTakesTheEditorsCopyBackOnlyOnOk)
{
    CPhotoboothSettings settings = m_settings;
    CGifSettingsDialog page(settings);
    // Acts as the user while the editor is open, so it must be set before the click on 1016. It
    // edits two values and cancels; neither may reach the page's settings.
    ModalRun::setNextHandler([](QDialog& dialog) {
        EXPECT_NE(qobject_cast<CGifLayoutDialog*>(&dialog), nullptr);
        control<QLineEdit>(&dialog, 1055)->setText(QStringLiteral("170.5"));
        clickBox(&dialog, 1108);
        dialog.reject();
        return dialog.result();
    });
    QTest::mouseClick(control<QPushButton>(&page, 1016), Qt::LeftButton);
    EXPECT_TRUE(settings == m_settings);

    // OK: the copy comes back whole and the page shows it; the typed page values went in first.
    control<QLineEdit>(&page, 1033)->setText(QStringLiteral("9"));
    ModalRun::setNextHandler([](QDialog& dialog) {
        auto* editor = qobject_cast<CGifLayoutDialog*>(&dialog);
        EXPECT_EQ(editor->Settings().gifCountdownInSecs, 9);
        control<QLineEdit>(&dialog, 1055)->setText(QStringLiteral("170.5"));
        clickBox(&dialog, 1108);
        // Button 1 is OK. Clicking it instead of calling accept also checks that the button is
        // connected.
        QTest::mouseClick(control<QPushButton>(&dialog, 1), Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(control<QPushButton>(&page, 1016), Qt::LeftButton);
    CPhotoboothSettings expected = m_settings;
    expected.gifCountdownInSecs = 9;
    expected.gifPhotoRect.w = 170.5;
    // 1108 starts as on, so the single click in the editor clears it.
    expected.gifPhotoCropToFit = false;
    EXPECT_TRUE(settings == expected);
    EXPECT_EQ(shown(&page, 1033), QStringLiteral("9"));

    // The slideshow page opens the slideshow mode.
    CSlideshowGifSettingsDialog slideshowPage(settings);
    ModalRun::setNextHandler([](QDialog& dialog) {
        EXPECT_TRUE(dialog.windowTitle().startsWith(QStringLiteral("Slideshow GIF Layout: ")));
        dialog.reject();
        return dialog.result();
    });
    QTest::mouseClick(control<QPushButton>(&slideshowPage, 1016), Qt::LeftButton);
}
