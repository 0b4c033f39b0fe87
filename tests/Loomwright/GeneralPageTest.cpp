/*
 * Checks the general settings page at two levels: its free rule functions are run over tables of
 * inputs, and a real page is driven through its controls. In the page tests, values go from
 * m_settings into the controls when the page loads, are changed by typing or clicking, and come
 * back when the page is stored or a button stores it before opening a dialog. Modal dialogs and
 * message boxes run inside the click or store that raises them, so a test queues its handler or
 * answer first. Controls are addressed by numeric id, and an id has meaning only within one
 * dialog.
 */
#include "pages/GeneralPageRules.h"
#include "pages/PageValues.h"
#include "pages/PowerSavingRules.h"
#include "pages/RemoveBackgroundRules.h"
#include "settings/EditorRegistryValues.h"
#include "ui/main/LoomwrightDlg.h"
#include "ui/pages/BluetoothDialog.h"
#include "ui/pages/EditorValues.h"
#include "ui/pages/GeneralSettingsDialog.h"
#include "ui/pages/PowerSavingDialog.h"
#include "ui/pages/RemoveBgDialog.h"
#include "ui/props/PropEditorDialog.h"
#include "ui/touchscreen/TouchscreenDialog.h"

#include "PagesTestHelpers.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace PagesTest;

namespace {

using Flag = bool CPhotoboothSettings::*;
// Pairs the id of a tick box with the setting it shows. The table is walked by
// ShowsEverySettingOfTheProfile, which also needs the fixture value of each flag to differ from
// its default, so a new row needs a matching non-default value in the fixture.
const std::pair<const char*, Flag> kChecks[] = {
    {"1017", &CPhotoboothSettings::powerSaving},
    {"1108", &CPhotoboothSettings::frontCameraMirrorLiveView},
    {"1026", &CPhotoboothSettings::standbyScreenDimming},
    {"1021", &CPhotoboothSettings::virtualProps},
    {"1167", &CPhotoboothSettings::qrStrings},
    {"1168", &CPhotoboothSettings::qrCommands},
    {"1154", &CPhotoboothSettings::showLiveViewInSharingScreen},
    {"1022", &CPhotoboothSettings::virtualPropsBeforeStyles},
    {"1192", &CPhotoboothSettings::skinSmoothing},
    {"1155", &CPhotoboothSettings::removeBgBuiltIn},
};

// Holds a shown page that works directly on m_settings. Tests change m_settings and call
// loadControls() to see it in the controls, or change the controls and call store() to see it in
// m_settings.
class GeneralPage : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        m_settings = fixtureSettings();
        // Two tests depend on this path: its folder is what control 1023 shows and what the prop
        // editor opens on.
        m_settings.settingsPath = QStringLiteral("/events/wedding/profile1/landscape/settings.xml");
        m_page = std::make_unique<CGeneralSettingsDialog>(m_settings);
        m_page->show();
    }

    // Returns false when a field is refused; fields taken before the refused one have then already
    // reached m_settings.
    bool store() { return storePage(*m_page, m_page.get()); }

    // Declared before m_page so that it is destroyed after the page, which keeps working on this
    // object for its whole life.
    CPhotoboothSettings m_settings;
    std::unique_ptr<CGeneralSettingsDialog> m_page;
};

} // namespace

// Whatever the text, the lookup yields an action: a text that matches neither a value nor a label
// falls back to standby.
TEST(GeneralPageRules, InactivityActionsAreFoundByLabelOrValueIgnoringCase)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* value;
        const char16_t* label;
    };
    // The whole text has to match, apart from case. "profile11" is not taken for "profile1" with
    // something behind it, and the leading space in " profile2" is not trimmed, so both end at
    // standby.
    const Case cases[] = {
        {u"standBy", u"standBy", u"Switch to standby"},
        {u"standby", u"standBy", u"Switch to standby"},
        {u"PROFILE3", u"profile3", u"Load profile 3"},
        {u"load PROFILE 10", u"profile10", u"Load profile 10"},
        {u"profile1", u"profile1", u"Load profile 1"},
        {u"profile11", u"standBy", u"Switch to standby"},
        {u"", u"standBy", u"Switch to standby"},
        {u" profile2", u"standBy", u"Switch to standby"},
    };
    for (const Case& c : cases) {
        const InactivityAction& action = FindInactivityAction(QString::fromUtf16(c.text));
        EXPECT_EQ(action.value, QString::fromUtf16(c.value)) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(action.label, QString::fromUtf16(c.label)) << QString::fromUtf16(c.text).toStdString();
    }
    EXPECT_EQ(InactivityActions().size(), 11u);
}

// Stored codes don't follow the order of the list: code 4 sits at position 1, which moves codes 1,
// 2 and 3 one place further down. Saving a list position as the code would therefore change the
// ratio.
TEST(GeneralPageRules, ScreenAspectRatioCodesMapToTheirListPositions)
{
    EXPECT_EQ(ScreenAspectRatioItems(),
              QStringList({QStringLiteral("4:3 (most iPads)"), QStringLiteral("iPad Air 10.9\""), QStringLiteral("iPad Pro 11\""),
                           QStringLiteral("16.9 (most iPhones)"), QStringLiteral("19.5:9 (iPhone X series)")}));
    struct Case
    {
        int code;
        int position;
    };
    // Codes without an item, here 7, 5 and -1, select the first item.
    for (const Case c : {Case{0, 0}, {4, 1}, {1, 2}, {2, 3}, {3, 4}, {7, 0}, {5, 0}, {-1, 0}})
        EXPECT_EQ(ScreenAspectRatioPosition(c.code), c.position) << c.code;
    // The way back has the same fallback: position -1, which Qt uses for no selection, and
    // position 5, one past the end, both give code 0.
    for (const Case c : {Case{0, 0}, {4, 1}, {1, 2}, {2, 3}, {3, 4}, {0, -1}, {0, 5}})
        EXPECT_EQ(ScreenAspectRatioCode(c.position), c.code) << c.position;
}

// The stored text must be the beginning of the item, not the other way round. "filter" and
// "filter1" both stop at position 2 because "filter1" comes before "filter10", empty text begins
// every item and so gives 0, and "sepia " is longer than "sepia" and gives -1.
TEST(GeneralPageRules, ListsSelectTheFirstItemThatBeginsWithTheStoredText)
{
    const QStringList items{QStringLiteral("normal"), QStringLiteral("sepia"), QStringLiteral("filter1"), QStringLiteral("filter10")};
    struct Case
    {
        const char16_t* text;
        int position;
    };
    const Case cases[] = {
        {u"sepia", 1}, {u"SEPIA", 1}, {u"sep", 1}, {u"filter1", 2}, {u"filter10", 3},
        {u"filter", 2}, {u"", 0},     {u"sepia ", -1}, {u"comic", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindItemStartingWith(items, QString::fromUtf16(c.text)), c.position) << QString::fromUtf16(c.text).toStdString();
}

// Both slash and backslash separate folders, whatever the platform. A doubled separator is removed
// completely, and a bare file name has no folder, so the result is empty.
TEST(GeneralPageRules, TheProfileFolderIsTheSettingsFileFolderWithoutTrailingSeparators)
{
    struct Case
    {
        const char16_t* path;
        const char16_t* folder;
    };
    const Case cases[] = {
        {u"/events/a/profile1/settings.xml", u"/events/a/profile1"},
        {u"/events/a/profile1//settings.xml", u"/events/a/profile1"},
        {u"C:\\events\\a\\p1\\settings.xml", u"C:\\events\\a\\p1"},
        {u"/events/a/", u"/events/a"},
        {u"settings.xml", u""},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileFolder(QString::fromUtf16(c.path)), QString::fromUtf16(c.folder)) << QString::fromUtf16(c.path).toStdString();
}

TEST(GeneralPageRules, EnableRulesFollowTheTicks)
{
    for (const bool skin : {false, true}) {
        for (const bool removeBg : {false, true}) {
            const GeneralEnables general = GeneralEnableRule(skin, removeBg);
            EXPECT_EQ(general.skinSmoothingAmount, skin);
            EXPECT_EQ(general.removeBgSettings, removeBg);
        }
    }

    struct PowerCase
    {
        bool enabled, adjust, conditions, brightness;
    };
    // Brightness needs both ticks, while the conditions follow the first alone: {false, true}
    // leaves both disabled even though adjusting is ticked.
    for (const PowerCase c : {PowerCase{false, false, false, false}, {false, true, false, false}, {true, false, true, false},
                              {true, true, true, true}}) {
        const PowerSavingEnables enables = PowerSavingEnableRule(c.enabled, c.adjust);
        EXPECT_EQ(enables.conditions, c.conditions) << c.enabled << c.adjust;
        EXPECT_EQ(enables.brightness, c.brightness) << c.enabled << c.adjust;
    }

    struct RemoveCase
    {
        bool transparent, blur, wash, outline;
        RemoveBackgroundEnables expected;
    };
    // The transparent tick switches between two groups. With it, the method is enabled and the
    // background effects, blur radius and wash colour are disabled even when blur and wash are
    // ticked; without it, blur and wash each enable their own field. The outline follows its own
    // tick in both states.
    const RemoveCase cases[] = {
        {false, false, false, false, {true, false, false, false, false}},
        {false, true, false, false, {true, true, false, false, false}},
        {false, false, true, false, {true, false, true, false, false}},
        {false, true, true, true, {true, true, true, true, false}},
        {true, true, true, false, {false, false, false, false, true}},
        {true, false, false, true, {false, false, false, true, true}},
    };
    for (const RemoveCase& c : cases) {
        const RemoveBackgroundEnables enables = RemoveBackgroundEnableRule(c.transparent, c.blur, c.wash, c.outline);
        // Names the four ticks of the row in a failure message, since the five checks below are
        // the same for each row.
        const auto row = ::testing::Message() << c.transparent << c.blur << c.wash << c.outline;
        EXPECT_EQ(enables.backgroundEffects, c.expected.backgroundEffects) << row;
        EXPECT_EQ(enables.blurRadius, c.expected.blurRadius) << row;
        EXPECT_EQ(enables.washColor, c.expected.washColor) << row;
        EXPECT_EQ(enables.outline, c.expected.outline) << row;
        EXPECT_EQ(enables.method, c.expected.method) << row;
    }
}

TEST_F(GeneralPage, ShowsEverySettingOfTheProfile)
{
    struct Case
    {
        const char* id;
        const char16_t* text;
    };
    // The texts are what the operator sees, which is not always what is stored: 1027 and 1030 show
    // list labels for a stored value and code, and 1023 shows the folder of settingsPath. The rows
    // with line breaks, markup characters and an emoji prove that text reaches the control
    // unaltered.
    const Case texts[] = {
        {"1031", u"videos"},
        {"1018", u"sepia"},
        {"1029", u"mosaic2x2"},
        {"1019", u"changed downloadFilename é€😀"},
        {"1020", u"line one\r\nline two\t<b>&amp;</b> \"quoted\" downloadFolder"},
        {"1024", u"104"},
        {"1028", u"0.575"},
        {"1106", u"1.75"},
        {"1025", u"square"},
        {"1027", u"Load profile 7"},
        {"1036", u"0.275"},
        {"1030", u"19.5:9 (iPhone X series)"},
        {"1032", u"133"},
        {"1023", u"/events/wedding/profile1/landscape"},
    };
    for (const Case& c : texts)
        EXPECT_EQ(shown(m_page.get(), c.id), QString::fromUtf16(c.text)) << c.id;
    for (const auto& [id, member] : kChecks) {
        EXPECT_EQ(checked(m_page.get(), id), m_settings.*member) << id;
        // Guards the check above: if the fixture held the default, a tick box that was never
        // loaded could still appear to be right.
        EXPECT_NE(m_settings.*member, CPhotoboothSettings().*member) << id << " keeps its default in the fixture";
    }
}

TEST_F(GeneralPage, StoresWhatTheOperatorChanged)
{
    // The expected settings are changed step by step alongside the controls, so the final
    // comparison also catches a store that touches a field nobody edited.
    CPhotoboothSettings expected = m_settings;
    click(m_page.get(), "1017");
    expected.powerSaving = !expected.powerSaving;
    enter(m_page.get(), "1018", QStringLiteral("filter6"));
    expected.evfStyle = QStringLiteral("filter6");
    // Spaces around the file name are part of the value and are kept, whereas those around the
    // number 10000 further down are ignored.
    enter(m_page.get(), "1019", QStringLiteral(" {time}_{iPadName} "));
    expected.downloadFilename = QStringLiteral(" {time}_{iPadName} ");
    // 10000 here, 0.1 for the brightness and 5 for the menu timeout are the exact limits of their
    // ranges, which shows that the limits themselves are accepted.
    enter(m_page.get(), "1024", QStringLiteral(" 10000 "));
    expected.inactivityTimeout = 10000;
    enter(m_page.get(), "1028", QStringLiteral("0.1"));
    expected.standbyScreenBrightness = 0.1;
    // The label is entered but its value is stored: "Load profile 10" becomes "profile10", and the
    // ratio label at position 3 becomes code 2.
    enter(m_page.get(), "1027", QStringLiteral("Load profile 10"));
    expected.inactivityAction = QStringLiteral("profile10");
    enter(m_page.get(), "1030", QStringLiteral("16.9 (most iPhones)"));
    expected.screenAspectRatio = 2;
    enter(m_page.get(), "1032", QStringLiteral("5"));
    expected.menuTimeout = 5;

    ASSERT_TRUE(store());
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
    EXPECT_TRUE(m_settings == expected);
    // Equality of the whole object only says yes or no; these two comparisons print the texts when
    // they differ.
    EXPECT_EQ(m_settings.evfStyle, expected.evfStyle);
    EXPECT_EQ(m_settings.inactivityAction, expected.inactivityAction);
}

TEST_F(GeneralPage, StoredValuesAreNormalisedAsTheListsShowThem)
{
    struct Case
    {
        const char16_t* inactivityAction;
        int screenAspectRatio;
        const char16_t* mirrorStyle;
        const char16_t* shownAction;
        const char16_t* shownRatio;
        const char16_t* storedAction;
        int storedRatio;
        const char16_t* storedMirror;
    };
    // Loading and storing without any edit can change the settings. In the last row, "nowhere" and
    // 7 show as the first items and are stored as standBy and 0, while the unmatched mirror style
    // is stored as empty. "MIRRORtop" is completed to "mirrorTopBottom" because it matches the
    // beginning of that item.
    const Case cases[] = {
        {u"PROFILE3", 4, u"MIRRORtop", u"Load profile 3", u"iPad Air 10.9\"", u"profile3", 4, u"mirrorTopBottom"},
        {u"standby", 1, u"off", u"Switch to standby", u"iPad Pro 11\"", u"standBy", 1, u"off"},
        {u"nowhere", 7, u"sideways", u"Switch to standby", u"4:3 (most iPads)", u"standBy", 0, u""},
    };
    for (const Case& c : cases) {
        m_settings.inactivityAction = QString::fromUtf16(c.inactivityAction);
        m_settings.screenAspectRatio = c.screenAspectRatio;
        m_settings.mirrorStyle = QString::fromUtf16(c.mirrorStyle);
        m_page->loadControls();
        EXPECT_EQ(shown(m_page.get(), "1027"), QString::fromUtf16(c.shownAction));
        EXPECT_EQ(shown(m_page.get(), "1030"), QString::fromUtf16(c.shownRatio));
        ASSERT_TRUE(store());
        EXPECT_EQ(m_settings.inactivityAction, QString::fromUtf16(c.storedAction));
        EXPECT_EQ(m_settings.screenAspectRatio, c.storedRatio);
        EXPECT_EQ(m_settings.mirrorStyle, QString::fromUtf16(c.storedMirror));
    }
}

TEST_F(GeneralPage, RefusesOutOfRangeNumbersWithTheirMessageAndFocus)
{
    struct Case
    {
        const char* id;
        const char16_t* text;
        const char16_t* message;
    };
    // Text that is no number of the right kind gets a message without limits, while a number
    // outside its range gets one that names them. "1.5" is refused as an integer, and "0,5" fails
    // because a comma is not a decimal point here.
    const Case cases[] = {
        {"1024", u"10001", u"Please enter an integer between 0 and 10000."},
        {"1024", u"1.5", u"Please enter an integer."},
        {"1028", u"0.05", u"Please enter a number between 0.1 and 1."},
        {"1028", u"0,5", u"Please enter a number."},
        {"1106", u"2.01", u"Please enter a number between 0 and 2."},
        {"1036", u"-0.1", u"Please enter a number between 0 and 1."},
        {"1032", u"4", u"Please enter an integer between 5 and 100000."},
        {"1032", u"100001", u"Please enter an integer between 5 and 100000."},
    };
    for (const Case& c : cases) {
        // Puts valid text back into the field that the previous case spoiled; otherwise that field
        // would still be refused.
        m_page->loadControls();
        // A change made before the bad field is kept, one after it is not.
        click(m_page.get(), "1017");
        click(m_page.get(), "1155");
        enter(m_page.get(), c.id, QString::fromUtf16(c.text));
        // Taken after the two clicks but before store(). Clicking alone leaves the settings as
        // they were, so this is the state from before either tick took effect.
        const CPhotoboothSettings before = m_settings;
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        EXPECT_FALSE(store()) << c.id;
        EXPECT_EQ(UserPrompts::lastMessage(), refusal(QString::fromUtf16(c.message))) << c.id;
        EXPECT_EQ(m_page->focusWidget(), control<QWidget>(m_page.get(), c.id)) << c.id;
        EXPECT_EQ(m_settings.powerSaving, !before.powerSaving) << c.id;
        EXPECT_EQ(m_settings.removeBgBuiltIn, before.removeBgBuiltIn) << c.id;
        // The refused store has already flipped powerSaving, so the next case would start from a
        // different state without this.
        m_settings = before;
    }
}

TEST_F(GeneralPage, TicksEnableTheStrengthAndTheBackgroundRemovalSettings)
{
    // The two flags start opposite to each other, so one pair of clicks shows both enabling and
    // disabling.
    m_settings.skinSmoothing = false;
    m_settings.removeBgBuiltIn = true;
    m_page->loadControls();
    EXPECT_FALSE(enabled(m_page.get(), "1036"));
    EXPECT_TRUE(enabled(m_page.get(), "1209"));
    click(m_page.get(), "1192");
    click(m_page.get(), "1155");
    EXPECT_TRUE(enabled(m_page.get(), "1036"));
    EXPECT_FALSE(enabled(m_page.get(), "1209"));
    // A click only enables: the settings change when the page is left.
    EXPECT_FALSE(m_settings.skinSmoothing);
}

TEST_F(GeneralPage, SettingsDialogsWorkOnACopyTakenBackOnlyOnOk)
{
    // Each opener stores the page first, so the dialog sees what was just typed.
    enter(m_page.get(), "1032", QStringLiteral("77"));
    // The handler is set before the click because the dialog runs to its end inside that click.
    // Its return value serves as the dialog's result.
    onNextDialog<CPowerSavingDialog>([](CPowerSavingDialog& dialog) {
        EXPECT_EQ(dialog.Settings().menuTimeout, 77);
        // Id 1017 is a different setting here than on the page: in this dialog it switches
        // powerSavingEnabled, on the page powerSaving.
        click(&dialog, "1017");
        return pressCancel(dialog);
    });
    click(m_page.get(), "1200");
    // Cancel gives up only the dialog's own changes. The 77 stays because the page was stored
    // before the dialog opened.
    EXPECT_EQ(m_settings.menuTimeout, 77);
    EXPECT_TRUE(m_settings.powerSavingEnabled);

    onNextDialog<CPowerSavingDialog>([](CPowerSavingDialog& dialog) {
        click(&dialog, "1017");
        return pressOk(dialog);
    });
    click(m_page.get(), "1200");
    EXPECT_FALSE(m_settings.powerSavingEnabled);

    onNextDialog<CRemoveBgDialog>([](CRemoveBgDialog& dialog) {
        enter(&dialog, "1211", QStringLiteral("4.5"));
        return pressOk(dialog);
    });
    click(m_page.get(), "1209");
    EXPECT_EQ(m_settings.removeBgBackgroundContrast, 4.5);

    onNextDialog<CBluetoothDialog>([](CBluetoothDialog& dialog) {
        // The row has to be chosen before the text is entered, since the text belongs to the
        // selected command. The first row is "Startup", as the final check shows.
        control<QListWidget>(&dialog, "1166")->setCurrentRow(0);
        enter(&dialog, "1106", QStringLiteral("BOOT"));
        return pressOk(dialog);
    });
    click(m_page.get(), "1164");
    EXPECT_EQ(m_settings.bluetoothCommands.value(QStringLiteral("Startup")), QStringLiteral("BOOT"));
}

TEST_F(GeneralPage, NoDialogOpensWhileAFieldIsRefused)
{
    enter(m_page.get(), "1032", QStringLiteral("4"));
    for (const char* opener : {"1016", "1164", "1200", "1209"}) {
        bool opened = false;
        // If a dialog does open, the handler notes it and cancels it, so a failure is reported
        // instead of leaving the test stuck in a modal loop.
        ModalRun::setNextHandler([&](QDialog& dialog) {
            opened = true;
            return pressCancel(dialog);
        });
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        click(m_page.get(), opener);
        EXPECT_FALSE(opened) << opener;
        EXPECT_EQ(UserPrompts::lastMessage(), refusal(QStringLiteral("Please enter an integer between 5 and 100000.")));
        // The handler is normally still waiting at this point; dropping it keeps it from answering
        // a dialog in the next round.
        ModalRun::reset();
    }
}

TEST_F(GeneralPage, TheTouchscreenEditorGetsACopyAndItsResultReplacesTheSettingsOnSave)
{
    enter(m_page.get(), "1024", QStringLiteral("55"));
    onNextDialog<CTouchscreenDialog>([&](CTouchscreenDialog& editor) {
        EXPECT_EQ(editor.Settings().inactivityTimeout, 55);
        EXPECT_EQ(editor.Settings().settingsPath, m_settings.settingsPath);
        // Clears the editor's own settings. Since the page's list is still filled after Cancel,
        // the editor must be working on a copy.
        editor.Editor().settings().touch_screen_settings.clear();
        return pressCancel(editor);
    });
    click(m_page.get(), "1016");
    EXPECT_EQ(m_settings.inactivityTimeout, 55);
    EXPECT_FALSE(m_settings.touch_screen_settings.isEmpty());

    onNextDialog<CTouchscreenDialog>([&](CTouchscreenDialog& editor) {
        editor.Editor().settings().touch_screen_settings.clear();
        // Ends the editor as accepted without pressing a button, which is enough for the page to
        // take over its settings.
        return int(QDialog::Accepted);
    });
    click(m_page.get(), "1016");
    EXPECT_TRUE(m_settings.touch_screen_settings.isEmpty());
}

TEST_F(GeneralPage, ThePropEditorOpensOnTheProfileFolderAndLeavesTheSettingsAlone)
{
    // The value 4 would be refused by the other buttons. Here it proves that this button doesn't
    // store the page first: the editor opens, no message appears and the settings stay equal.
    enter(m_page.get(), "1032", QStringLiteral("4"));
    const CPhotoboothSettings before = m_settings;
    QString folder;
    onNextDialog<CPropEditorDialog>([&](CPropEditorDialog& editor) {
        folder = editor.Editor().folder();
        return int(QDialog::Accepted);
    });
    click(m_page.get(), "1060");
    EXPECT_EQ(folder, QStringLiteral("/events/wedding/profile1/landscape"));
    EXPECT_TRUE(m_settings == before);
    EXPECT_EQ(UserPrompts::lastMessage(), QString()) << "the page's fields are not taken";
}

TEST_F(GeneralPage, F1OpensThePageHelp)
{
    UserPrompts::setRecordUrls(true);
    // The key goes to a text field inside the page, so the test also shows that F1 works while an
    // input has the focus.
    QTest::keyClick(control<QLineEdit>(m_page.get(), "1019"), Qt::Key_F1);
    ASSERT_EQ(UserPrompts::openedUrls().size(), 1);
    EXPECT_TRUE(UserPrompts::openedUrls().front().endsWith(QStringLiteral("/general_settings.htm")));
}

TEST(EditorValuesOfAPage, AreTheMainWindowsWhenThePageLiesInOne)
{
    CLoomwrightDlg window;
    CPhotoboothSettings settings;
    // The page lies in the window as its Qt child, which is how its values are found; the window
    // also deletes it, so no delete is needed here.
    auto* inside = new CGeneralSettingsDialog(settings, &window);
    EXPECT_EQ(&EditorValuesOf(inside), &window.Values());

    // A page without a main window and a null page share one fallback object. The addresses are
    // compared because the identity of the object matters, not equal contents.
    CGeneralSettingsDialog alone(settings);
    EditorRegistryValues& fallback = EditorValuesOf(&alone);
    EXPECT_NE(&fallback, &window.Values());
    EXPECT_EQ(&EditorValuesOf(nullptr), &fallback) << "one set of values for the whole run";
}
