/*
 * Checks a video settings page at two levels. The rule tests call plain functions that turn
 * settings into enabled controls, notes, list indexes and stored values; the dialog tests click,
 * type and store through the real widgets, then compare the whole settings object so that a stray
 * change also fails. Rule tests for the page start from plainVideo() and alter a few fields, while
 * dialog tests start from an XML fixture. Widgets are looked up by their numeric id, used as
 * object name. Prompt answers and modal handlers are shared state: they must be set before the
 * action that opens the dialog, and the fixture clears them around each test.
 */
#include "event/ProfileSettingsFile.h"
#include "pages/VideoEffectsChoice.h"
#include "pages/VideoPageRules.h"
#include "ui/UserPrompts.h"
#include "ui/pages/VideoEditListDialog.h"
#include "ui/pages/VideoEffectsSettings.h"
#include "ui/pages/VideoSettingsDialog.h"
#include "ui/sheet/ModalRun.h"
#include "ui/sheet/PageExchange.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <set>

namespace {

// Reads the file anew on each call, so a caller may change the result without affecting another
// test.
CPhotoboothSettings fixtureSettings()
{
    return LoadProfileSettings(TestEnvironment::fixture(QStringLiteral("Loomwright/pages/settings_pages.xml")),
                               true);
}

// Searches all descendants for an object named with the decimal id and of the requested class. A
// widget of another class counts as missing: that records a failure and returns null, which
// callers that use the pointer directly don't guard against.
template <class Control = QWidget>
Control* control(const QWidget* root, int id)
{
    auto* found = root->findChild<Control*>(QString::number(id));
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

// Reduces different widget classes to one string, so a table of ids and texts can check a whole
// page. A missing widget fails in control() and then comes back as "?", because qobject_cast
// passes null through.
QString shown(const QWidget* root, int id)
{
    QWidget* widget = control(root, id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    if (auto* list = qobject_cast<QComboBox*>(widget))
        return list->currentText();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return QStringLiteral("?");
}

void click(const QWidget* root, int id)
{
    auto* button = control<QAbstractButton>(root, id);
    // A check box reacts only within its indicator and label, which can be much narrower than the
    // widget. The click therefore goes near the left edge at mid-height; other buttons take the
    // default click in the centre.
    if (qobject_cast<QCheckBox*>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// Keeps the ids whose state is true. An id set to false and an id the rule doesn't mention look
// the same here, so comparing with a full set proves that the listed controls are enabled and that
// no other is.
std::set<int> enabledIds(const ControlStates& states)
{
    std::set<int> ids;
    for (auto it = states.enabled.cbegin(); it != states.enabled.cend(); ++it)
        if (it.value())
            ids.insert(it.key());
    return ids;
}

// Settings that turn every reason for the audio note off.
CPhotoboothSettings plainVideo()
{
    CPhotoboothSettings settings;
    settings.videoEnable = true;
    settings.videoPlaybackSpeed = 1;
    settings.videoBoomerang = false;
    settings.videoLoops = 1;
    // 30 is still free of the note; the "all four" case uses 31 to cross the limit.
    settings.videoFrameRate = 30;
    // Capture has to be on for the note to be testable: with it off, even the guestbook case below
    // expects an empty note.
    settings.videoCaptureAudio = true;
    return settings;
}

// Gives each dialog test its own loaded settings and a clean prompt and modal state.
class VideoPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserPrompts::reset();
        ModalRun::reset();
    }
    void TearDown() override
    {
        // Clearing again here keeps an answer or handler that a failed test never used from
        // reaching a later test.
        UserPrompts::reset();
        ModalRun::reset();
    }

    // GoogleTest builds a new fixture object for each test, so this load runs once per test,
    // before SetUp. Pages write into this object when stored, so it has to outlive them; the tests
    // keep their pages as locals for that.
    CPhotoboothSettings m_settings = fixtureSettings();
};

} // namespace

// The reasons are joined with "or" in a fixed order: speed, boomerang, loops, frame rate. The edit
// list and the guestbook each replace that list with a text of their own.
TEST(VideoPageRules, AudioNoteNamesWhatChangesTheVideosTime)
{
    struct Case
    {
        const char* name;
        std::function<void(CPhotoboothSettings&)> change;
        const char16_t* note;
    };
    const Case cases[] = {
        {"nothing", [](CPhotoboothSettings&) {}, u""},
        {"speed and loops",
         [](CPhotoboothSettings& s) {
             s.videoPlaybackSpeed = 2;
             s.videoLoops = 3;
         },
         u"Note: audio capture is disabled if the playback speed is not set to 1 or the number of loops is more than 1."},
        {"all four",
         [](CPhotoboothSettings& s) {
             // Slower than normal counts as well as faster: any speed other than 1 is a reason.
             s.videoPlaybackSpeed = 0.5;
             s.videoBoomerang = true;
             s.videoLoops = 2;
             s.videoFrameRate = 31;
         },
         u"Note: audio capture is disabled if the playback speed is not set to 1 or boomerang is selected or the number "
         u"of loops is more than 1 or the frame rate is more than 30fps."},
        {"edit list wins",
         [](CPhotoboothSettings& s) {
             // Boomerang is set too, to show that its reason is left out once the edit list
             // supplies the note.
             s.customVideoEditList = true;
             s.videoBoomerang = true;
         },
         u"Note: audio capture is disabled if custom edit list is selected."},
        {"guestbook",
         [](CPhotoboothSettings& s) {
             s.videoAudioGuestbook = true;
             s.videoBoomerang = true;
         },
         u"Audio guestbook mode: video postprocessing is disabled"},
        {"guestbook without audio",
         [](CPhotoboothSettings& s) {
             // Without audio capture the guestbook flag has no effect, so its text doesn't appear
             // either.
             s.videoAudioGuestbook = true;
             s.videoCaptureAudio = false;
         },
         u""},
    };
    for (const Case& c : cases) {
        CPhotoboothSettings settings = plainVideo();
        c.change(settings);
        EXPECT_EQ(VideoAudioNote(settings), QString::fromUtf16(c.note)) << c.name;
        // The page rule must carry the same text for control 1201. A missing entry would read as
        // an empty string, so the cases with a non-empty note are the ones that prove the entry
        // exists.
        EXPECT_EQ(VideoPageRule(settings, {}).texts.value(1201), QString::fromUtf16(c.note)) << c.name;
    }
}

// Each case lists the complete set of enabled ids. Some depend on a single setting: 1016 on the
// edit list, 1060 on an effect other than "none" in any letter case, 1106 on an active guestbook
// mode.
TEST(VideoPageRules, ControlsFollowTheVideoTheEditListAndTheAudioGuestbook)
{
    // Enabled in every case that makes a video, whatever the other settings are.
    const std::set<int> always{1195, 1193, 1154, 1167, 1168, 1027, 1033, 1034, 1194, 1043, 1042};
    // Drops out as a group in guestbook mode, where postprocessing is disabled; the edit list
    // leaves it enabled.
    const std::set<int> processing{1218, 1044, 1222, 1169, 1103, 1104, 1217};
    // Merges the groups into one set; an id present in two parts is simply kept once.
    const auto join = [](std::initializer_list<std::set<int>> parts) {
        std::set<int> all;
        for (const std::set<int>& part : parts)
            all.insert(part.begin(), part.end());
        return all;
    };
    struct Case
    {
        const char* name;
        std::function<void(CPhotoboothSettings&)> change;
        std::set<int> enabled;
    };
    const Case cases[] = {
        {"no video", [](CPhotoboothSettings& s) { s.videoEnable = false; }, {}},
        {"plain", [](CPhotoboothSettings&) {}, join({always, processing, {1040, 1045, 1046, 1108, 1221}})},
        {"time changed",
         [](CPhotoboothSettings& s) {
             // A changed running time removes 1108 and 1221 from the plain set, but the speed and
             // loop fields stay enabled so the user can undo it.
             s.videoPlaybackSpeed = 2;
             s.videoLoops = 3;
         },
         join({always, processing, {1040, 1045, 1046}})},
        {"time changed, guestbook ticked",
         [](CPhotoboothSettings& s) {
             // The guestbook outranks the speed: 1108 and 1221 are enabled although the speed is
             // 2, and the processing controls are not.
             s.videoPlaybackSpeed = 2;
             s.videoAudioGuestbook = true;
         },
         join({always, {1108, 1221, 1106}})},
        {"guestbook without audio",
         [](CPhotoboothSettings& s) {
             // The mode needs both flags. With capture off the processing controls stay enabled,
             // 1221 is disabled, and 1108 remains available.
             s.videoAudioGuestbook = true;
             s.videoCaptureAudio = false;
         },
         join({always, processing, {1040, 1045, 1046, 1108}})},
        {"edit list",
         [](CPhotoboothSettings& s) { s.customVideoEditList = true; },
         join({always, processing, {1016}})},
        {"effect",
         [](CPhotoboothSettings& s) { s.videoPresetEffect = QStringLiteral("3x3"); },
         join({always, processing, {1040, 1045, 1046, 1108, 1221, 1060}})},
        {"effect NONE",
         [](CPhotoboothSettings& s) { s.videoPresetEffect = QStringLiteral("NONE"); },
         join({always, processing, {1040, 1045, 1046, 1108, 1221}})},
        {"effect in the guestbook mode",
         [](CPhotoboothSettings& s) {
             // An effect is chosen, yet 1060 stays disabled because the guestbook mode switches
             // processing off.
             s.videoPresetEffect = QStringLiteral("3x3");
             s.videoAudioGuestbook = true;
         },
         join({always, {1108, 1221, 1106}})},
    };
    for (const Case& c : cases) {
        CPhotoboothSettings settings = plainVideo();
        c.change(settings);
        EXPECT_EQ(enabledIds(VideoPageRule(settings, {})), c.enabled) << c.name;
    }

    CPhotoboothSettings settings = plainVideo();
    // These two lines rely on videoResizeToFit being true in freshly constructed settings, as
    // plainVideo() doesn't set it.
    EXPECT_EQ(VideoPageRule(settings, {}).texts.value(1215), QStringLiteral("Max width (pixels):"));
    EXPECT_EQ(VideoPageRule(settings, {}).texts.value(1216), QStringLiteral("Max height (pixels):"));
    settings.videoResizeToFit = false;
    EXPECT_EQ(VideoPageRule(settings, {}).texts.value(1215), QStringLiteral("Actual width (pixels):"));
    EXPECT_EQ(VideoPageRule(settings, {}).texts.value(1216), QStringLiteral("Actual height (pixels):"));
    // The fallback is true, so this passes only if the rule hides 1219 explicitly; leaving it out
    // of the map would fail.
    EXPECT_FALSE(VideoPageRule(settings, {}).visible.value(1219, true));
}

// The two conversions aren't inverse for unlisted rates: 25 gives index 0, and index 0 gives 30,
// so storing replaces the old rate.
TEST(VideoPageRules, FrameRatesOutsideTheListShowAndStoreThirty)
{
    const std::pair<int, int> shownAt[] = {{30, 0}, {60, 1}, {120, 2}, {240, 3}, {25, 0}, {0, 0}, {480, 0}};
    for (const auto& [rate, index] : shownAt)
        EXPECT_EQ(VideoFrameRateIndex(rate), index) << rate;
    // -1 is what a combo box reports when nothing is selected, and 4 is one past the last entry;
    // both fall back to 30.
    const std::pair<int, int> storedAt[] = {{0, 30}, {1, 60}, {2, 120}, {3, 240}, {-1, 30}, {4, 30}};
    for (const auto& [index, rate] : storedAt)
        EXPECT_EQ(VideoFrameRateAt(index), rate) << index;
}

// The text follows a fixed order, not the order in which files were created. When both forms
// exist, the intro prefers mp4 while the background and the guestbook video prefer mov; the png
// and mov overlays are both listed. Guestbook mode names one video track and falls back to the
// intro if its own file is absent.
TEST(VideoPageRules, ExtraFilesNameWhatTheScreenFolderHolds)
{
    struct Case
    {
        const char* name;
        QStringList files;
        std::function<void(CPhotoboothSettings&)> change;
        const char16_t* text;
    };
    const auto plain = [](CPhotoboothSettings&) {};
    const auto guestbook = [](CPhotoboothSettings& s) { s.videoAudioGuestbook = true; };
    const Case cases[] = {
        {"nothing", {}, plain, u"No additional files found."},
        {"intro in both forms", {QStringLiteral("video_intro.mov"), QStringLiteral("video_intro.mp4")}, plain,
         u"Additional files applied to video: video_intro.mp4"},
        {"overlay and background", {QStringLiteral("video_background.mp4"), QStringLiteral("video_overlay.png")}, plain,
         u"Additional files applied to video: video_overlay.png, video_background.mp4"},
        {"all of them",
         {QStringLiteral("video_intro.mov"), QStringLiteral("video_outro.mov"), QStringLiteral("video_soundtrack.mp3"),
          QStringLiteral("video_overlay.png"), QStringLiteral("video_overlay.mov"), QStringLiteral("video_background.mov"),
          QStringLiteral("video_background.mp4"), QStringLiteral("video_audio_guestbook.mp4")},
         plain,
         u"Additional files applied to video: video_intro.mov, video_outro.mov, video_soundtrack.mp3, video_overlay.png, "
         u"video_overlay.mov, video_background.mov"},
        {"guestbook video",
         {QStringLiteral("video_intro.mp4"), QStringLiteral("video_audio_guestbook.mp4"),
          QStringLiteral("video_audio_guestbook.mov")},
         guestbook, u"Audio guestbook mode: output video will contain audio capture + video track from: video_audio_guestbook.mov"},
        {"guestbook without its video", {QStringLiteral("video_intro.mp4")}, guestbook,
         u"Audio guestbook mode: output video will contain audio capture + video track from: video_intro.mp4"},
        {"no video made", {QStringLiteral("video_intro.mp4")}, [](CPhotoboothSettings& s) { s.videoEnable = false; }, u""},
    };
    for (const Case& c : cases) {
        // A new folder for each case, deleted at the end of the iteration, so files from one case
        // can't show up in the next.
        QTemporaryDir dir;
        for (const QString& name : c.files) {
            // Opening for writing creates an empty file, which is enough because only the names
            // matter here.
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        CPhotoboothSettings settings = plainVideo();
        c.change(settings);
        EXPECT_EQ(VideoExtraFilesText(settings, dir.path()), QString::fromUtf16(c.text)) << c.name;
    }
    // An empty folder path gives the same text as a folder without matching files.
    EXPECT_EQ(VideoExtraFilesText(plainVideo(), QString()), QStringLiteral("No additional files found."));
}

// The dialog shows the duration two seconds longer than it is stored: a stored 4 is shown as 6,
// and a shown 5 is stored as 3. The start is either one of the fixed fractions, choices 0 to 4, or
// a time in seconds, choice 5.
TEST(VideoEffectsChoice, StartDurationAndBorderAsShownAndStored)
{
    struct Load
    {
        double fraction, seconds, duration;
        int border;
        VideoEffectsValues shown;
    };
    // A start time of zero or more selects choice 5; -1 means the fraction decides. Fractions
    // between the fixed points go to a range: 0.1 still gives choice 0, 0.11 and 0.4 give 1, 0.55
    // gives 2, and 0.71 gives 4. Negative durations and borders are raised to 0 first, so -3 is
    // shown as 2.
    const Load loads[] = {
        {0.1, -1, 4, 1, {0, 0, 6, 1}},
        {0.11, -1, -3, -2, {1, 0, 2, 0}},
        {0.4, -1, 0, 0, {1, 0, 2, 0}},
        {0.55, -1, 1, 3, {2, 0, 3, 3}},
        {2.0 / 3.0, -1, 4, 1, {3, 0, 6, 1}},
        {0.71, -1, 4, 1, {4, 0, 6, 1}},
        {0.5, 0, 4, 1, {5, 0, 6, 1}},
        {0.5, 7.5, 4, 1, {5, 7.5, 6, 1}},
    };
    for (const Load& load : loads) {
        CPhotoboothSettings settings;
        settings.videoPresetEffectStart = load.fraction;
        settings.videoPresetEffectStartInSecs = load.seconds;
        settings.videoPresetEffectDuration = load.duration;
        settings.videoPresetEffectBorder = load.border;
        EXPECT_EQ(LoadVideoEffects(settings), load.shown) << load.fraction << " " << load.seconds;
    }

    struct Store
    {
        VideoEffectsValues shown;
        double fraction, seconds, duration;
        int border;
    };
    // A shown duration below 2 can't be stored after subtracting 2, so 1.5 becomes 4, whereas
    // exactly 2 becomes 0. Choices 0 to 4 discard the typed 9 seconds and store -1. Choice 5 keeps
    // the seconds, with -3 raised to 0.
    const Store stores[] = {
        {{0, 9, 1.5, 2}, 0, -1, 4, 2},
        {{1, 9, 5, -1}, 1.0 / 3.0, -1, 3, 0},
        {{2, 9, 2, 1}, 0.5, -1, 0, 1},
        {{3, 9, 6, 1}, 2.0 / 3.0, -1, 4, 1},
        {{4, 9, 6, 1}, 1.0, -1, 4, 1},
        {{5, 9, 6, 1}, 0.25, 9, 4, 1},
        {{5, -3, 6, 1}, 0.25, 0, 4, 1},
    };
    for (const Store& store : stores) {
        CPhotoboothSettings settings;
        // 0.25 matches none of the fixed fractions, so the rows for choice 5 can show that the
        // fraction is left untouched.
        settings.videoPresetEffectStart = 0.25;
        StoreVideoEffects(settings, store.shown);
        // Exact comparison of doubles holds only while the code stores the same values as
        // expressions such as 1.0 / 3.0, not rounded decimals.
        EXPECT_EQ(settings.videoPresetEffectStart, store.fraction) << store.shown.start;
        EXPECT_EQ(settings.videoPresetEffectStartInSecs, store.seconds) << store.shown.start;
        EXPECT_EQ(settings.videoPresetEffectDuration, store.duration) << store.shown.start;
        EXPECT_EQ(settings.videoPresetEffectBorder, store.border) << store.shown.start;
    }

    EXPECT_EQ(enabledIds(VideoEffectsRule(QStringLiteral("none"), 5)), std::set<int>{});
    EXPECT_FALSE(VideoEffectsRule(QStringLiteral("None"), 5).visible.value(1106));
    // The start choice affects only the visibility of 1106: hidden for a fixed fraction, shown for
    // choice 5.
    EXPECT_EQ(enabledIds(VideoEffectsRule(QStringLiteral("2x2"), 1)), (std::set<int>{1220, 1169}));
    EXPECT_FALSE(VideoEffectsRule(QStringLiteral("2x2"), 1).visible.value(1106));
    EXPECT_TRUE(VideoEffectsRule(QStringLiteral("2x2"), 5).visible.value(1106));
}

// Three stages: the page shows the loaded values, storing writes exactly the edited fields, and
// invalid input is refused with a message.
TEST_F(VideoPage, ShowsStoresAndRefusesItsSettings)
{
    // Copied before the page exists, because storing writes into m_settings itself.
    const CPhotoboothSettings loaded = m_settings;
    CVideoSettingsDialog page(m_settings);
    struct Shown
    {
        int id;
        const char16_t* text;
    };
    const Shown expected[] = {
        {1038, u"on"},   {1195, u"MP4"},  {1224, u"on"},  {1193, u"on"},         {1167, u"on"},
        {1108, u"off"},  {1154, u"on"},   {1168, u"on"},  {1221, u"off"},        {1027, u"Smile in {videoCountdown}"},
        {1033, u"6"},    {1034, u"8"},    {1103, u"1280"}, {1104, u"720"},       {1169, u"Actual size"},
        {1194, u"off"},  {1040, u"off"},  {1043, u"90"},  {1042, u"on"},         {1045, u"2"},
        {1046, u"1.5"},  {1044, u"on"},   {1217, u"2x2"}, {1218, u"60 fps"},     {1106, u"3.5"},
        {1222, u"_v"},   {1215, u"Actual width (pixels):"}, {1216, u"Actual height (pixels):"},
        {1201, u"Note: audio capture is disabled if custom edit list is selected."},
        {1204, u"No additional files found."},
    };
    for (const Shown& row : expected)
        EXPECT_EQ(shown(&page, row.id), QString::fromUtf16(row.text)) << row.id;
    // The fixture uses the edit list, so its button is enabled while the loop count it overrides
    // is not.
    EXPECT_TRUE(control(&page, 1016)->isEnabled());
    EXPECT_FALSE(control(&page, 1045)->isEnabled());
    // isHidden() reads the widget's own flag and so works on a page that was never shown, where
    // isVisible() would be false for every control.
    EXPECT_TRUE(control(&page, 1219)->isHidden());

    // Storing an untouched page must not alter anything, including values in disabled controls and
    // fields the page doesn't display.
    ASSERT_TRUE(storePage(page, &page));
    EXPECT_TRUE(m_settings == loaded);
    click(&page, 1194);
    control<QComboBox>(&page, 1195)->setCurrentText(QStringLiteral("prints"));
    control<QComboBox>(&page, 1218)->setCurrentIndex(3);
    control<QComboBox>(&page, 1169)->setCurrentIndex(0);
    // The label has already changed before storing, as the rule runs again when the list selection
    // changes.
    EXPECT_EQ(shown(&page, 1215), QStringLiteral("Max width (pixels):"));
    control<QLineEdit>(&page, 1104)->setText(QStringLiteral("5000"));
    // A negative minimum is accepted because this field is checked only for being a number. It is
    // stored although the guestbook mode is off.
    control<QLineEdit>(&page, 1106)->setText(QStringLiteral("-2.5"));
    control<QLineEdit>(&page, 1027)->setText(QString());
    ASSERT_TRUE(storePage(page, &page));
    // Starting from the loaded copy makes the final comparison cover every other field too.
    CPhotoboothSettings expectedSettings = loaded;
    expectedSettings.videoDisplayConfirmation = true;
    expectedSettings.videoOutputFolder = QStringLiteral("prints");
    expectedSettings.videoFrameRate = 240;
    expectedSettings.videoResizeToFit = true;
    expectedSettings.videoSize.h = 5000;
    expectedSettings.videoAudioGuestbookMinDuration = -2.5;
    expectedSettings.videoCountdownText = QString();
    EXPECT_TRUE(m_settings == expectedSettings);

    struct Refusal
    {
        int id;
        const char16_t* text;
        const char16_t* message;
    };
    // The range cases sit just outside a limit, such as 101 for 0 to 100 or 0.09 for 0.1 to 10.
    // The others are a fraction in an integer field and a word in a number field.
    const Refusal refusals[] = {
        {1033, u"101", u"Please enter an integer between 0 and 100."},
        {1034, u"0", u"Please enter an integer between 1 and 100."},
        {1103, u"99", u"Please enter an integer between 100 and 5000."},
        {1104, u"720.5", u"Please enter an integer."},
        {1043, u"1001", u"Please enter an integer between 0 and 1000."},
        {1045, u"11", u"Please enter an integer between 1 and 10."},
        {1046, u"0.09", u"Please enter a number between 0.1 and 10."},
        {1106, u"long", u"Please enter a number."},
    };
    for (const Refusal& refusal : refusals) {
        // Each row gets its own settings and page, so one refused value can't influence the next
        // row.
        CPhotoboothSettings settings = loaded;
        settings.customVideoEditList = false; // loops and speed enabled
        settings.videoCaptureAudio = true;
        // Turning the mode on for the other rows would disable the size, loop and speed fields. A
        // disabled widget can't take focus, which the last check needs.
        settings.videoAudioGuestbook = refusal.id == 1106; // the guestbook's minimum is enabled in its mode only
        CVideoSettingsDialog fresh(settings);
        fresh.show();
        auto* field = control<QLineEdit>(&fresh, refusal.id);
        field->setText(QString::fromUtf16(refusal.text));
        // The prompt opens inside storePage(), so its answer must be ready beforehand.
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(storePage(fresh, &fresh)) << refusal.id;
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\n") + QString::fromUtf16(refusal.message))
            << refusal.id;
        // After a refusal the focus is on the offending field.
        EXPECT_EQ(fresh.focusWidget(), field) << refusal.id;
    }
}

// Storing isn't neutral here: values the controls can't represent are replaced even though the
// user edited nothing.
TEST_F(VideoPage, StoredValuesTheListsDoNotOfferAreNormalised)
{
    m_settings.videoFrameRate = 25;
    // The sizes are cut to whole pixels, not rounded: 1280.9 becomes 1280, where rounding would
    // give 1281.
    m_settings.videoSize = {1280.9, 719.2};
    CVideoSettingsDialog page(m_settings);
    EXPECT_EQ(shown(&page, 1218), QStringLiteral("30 fps"));
    EXPECT_EQ(shown(&page, 1103), QStringLiteral("1280"));
    EXPECT_EQ(shown(&page, 1104), QStringLiteral("719"));
    ASSERT_TRUE(storePage(page, &page));
    EXPECT_EQ(m_settings.videoFrameRate, 30);
    EXPECT_EQ(m_settings.videoSize.w, 1280);
    EXPECT_EQ(m_settings.videoSize.h, 719);
}

TEST_F(VideoPage, RuleFollowsClicksListsAndTypedNumbers)
{
    // The fixture's edit list would supply the note by itself; these values clear every reason so
    // that the note starts empty.
    m_settings.customVideoEditList = false;
    m_settings.videoCaptureAudio = true;
    m_settings.videoLoops = 1;
    m_settings.videoPlaybackSpeed = 1;
    m_settings.videoFrameRate = 30;
    CVideoSettingsDialog page(m_settings);
    page.show();
    EXPECT_EQ(shown(&page, 1201), QString());
    EXPECT_TRUE(control(&page, 1108)->isEnabled());

    auto* loops = control<QLineEdit>(&page, 1045);
    loops->setText(QStringLiteral("3"));
    // setText() doesn't count as finishing the edit, so the rule still works with the old loop
    // count.
    EXPECT_EQ(shown(&page, 1201), QString());
    QTest::keyClick(loops, Qt::Key_Return); // the field is left
    EXPECT_EQ(shown(&page, 1201), QStringLiteral("Note: audio capture is disabled if the number of loops is more than 1."));
    EXPECT_FALSE(control(&page, 1108)->isEnabled());
    EXPECT_FALSE(control(&page, 1221)->isEnabled());

    // Going back to 1 must remove the note, which also makes the guestbook box clickable again.
    loops->setText(QStringLiteral("1"));
    QTest::keyClick(loops, Qt::Key_Return);
    EXPECT_EQ(shown(&page, 1201), QString());
    click(&page, 1221);
    EXPECT_TRUE(control(&page, 1108)->isEnabled());
    EXPECT_EQ(shown(&page, 1201), QStringLiteral("Audio guestbook mode: video postprocessing is disabled"));
    // The loop, speed and 1040 controls go along with the processing group in this mode.
    for (const int id : {1218, 1044, 1045, 1046, 1040, 1103, 1104, 1169, 1217})
        EXPECT_FALSE(control(&page, id)->isEnabled()) << id;
    EXPECT_TRUE(control(&page, 1106)->isEnabled());

    // Turning the video off overrides the guestbook mode and also empties the text about extra
    // files.
    click(&page, 1038);
    EXPECT_FALSE(control(&page, 1033)->isEnabled());
    EXPECT_EQ(shown(&page, 1204), QString());
}

// The handlers run while the click that opens the dialog is still being processed, so the settings
// can be checked as soon as click() returns.
TEST_F(VideoPage, EffectSettingsAndTheEditListWorkOnACopy)
{
    CVideoSettingsDialog page(m_settings);
    const CPhotoboothSettings before = m_settings;
    ModalRun::setNextHandler([](QDialog& dialog) {
        EXPECT_NE(qobject_cast<CVideoEffectsSettings*>(&dialog), nullptr);
        EXPECT_EQ(shown(&dialog, 1217), QStringLiteral("2x2"));
        EXPECT_EQ(shown(&dialog, 1169), QStringLiteral("time from start (secs):"));
        EXPECT_EQ(shown(&dialog, 1106), QStringLiteral("2.5"));
        // The dialog's 5 corresponds to a stored duration of 3.
        EXPECT_EQ(shown(&dialog, 1220), QStringLiteral("5"));
        EXPECT_EQ(shown(&dialog, 1221), QStringLiteral("3"));
        EXPECT_FALSE(control(&dialog, 1106)->isHidden());
        // Choice 1 is the one-third fraction, so the field for seconds is hidden.
        control<QComboBox>(&dialog, 1169)->setCurrentIndex(1);
        EXPECT_TRUE(control(&dialog, 1106)->isHidden());
        // 1.5 is below the two-second offset, so it ends up as a stored duration of 4.
        control<QLineEdit>(&dialog, 1220)->setText(QStringLiteral("1.5"));
        control<QComboBox>(&dialog, 1217)->setCurrentText(QStringLiteral("3x3+fade out"));
        click(&dialog, 1);
        return dialog.result();
    });
    click(&page, 1060);
    CPhotoboothSettings expected = before;
    expected.videoPresetEffect = QStringLiteral("3x3+fade out");
    // -1 makes the fraction count again; without it the earlier 2.5 seconds would still win on the
    // next load.
    expected.videoPresetEffectStartInSecs = -1;
    expected.videoPresetEffectStart = 1.0 / 3.0;
    expected.videoPresetEffectDuration = 4;
    EXPECT_TRUE(m_settings == expected);
    // The page must show the effect chosen in the dialog, not the one it was opened with.
    EXPECT_EQ(shown(&page, 1217), QStringLiteral("3x3+fade out"));

    // Choosing no effect in the dialog disables its timing; the page's button follows on OK.
    ModalRun::setNextHandler([](QDialog& dialog) {
        // The first entry is the one stored as "none".
        control<QComboBox>(&dialog, 1217)->setCurrentIndex(0);
        EXPECT_FALSE(control(&dialog, 1220)->isEnabled());
        EXPECT_FALSE(control(&dialog, 1169)->isEnabled());
        click(&dialog, 1);
        return dialog.result();
    });
    click(&page, 1060);
    EXPECT_EQ(m_settings.videoPresetEffect, QStringLiteral("none"));
    EXPECT_FALSE(control(&page, 1060)->isEnabled());

    // The edit list: Cancel drops every change, OK brings the copy back.
    const CPhotoboothSettings listed = m_settings;
    ModalRun::setNextHandler([](QDialog& dialog) {
        EXPECT_NE(qobject_cast<CVideoEditListDialog*>(&dialog), nullptr);
        qobject_cast<CVideoEditListDialog*>(&dialog)->MenuAction(QStringLiteral("delete"))->trigger();
        dialog.reject();
        return dialog.result();
    });
    click(&page, 1016);
    // The effect changes made earlier are part of this copy, so only the cancelled edit is being
    // tested.
    EXPECT_TRUE(m_settings == listed);
    ModalRun::setNextHandler([](QDialog& dialog) {
        auto* editor = qobject_cast<CVideoEditListDialog*>(&dialog);
        auto* list = control<QTreeWidget>(&dialog, 1081);
        // Makes the first clip the current one, so the delete action has a known target that
        // matches removeFirst() below.
        list->setCurrentItem(list->topLevelItem(0));
        editor->MenuAction(QStringLiteral("delete"))->trigger();
        click(&dialog, 1);
        return dialog.result();
    });
    click(&page, 1016);
    CPhotoboothSettings oneClip = listed;
    oneClip.videoEditList.removeFirst();
    EXPECT_TRUE(m_settings == oneClip);
}
