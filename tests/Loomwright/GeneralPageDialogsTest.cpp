/*
 * Checks the power saving and background removal dialogs opened from the general settings. Each
 * test adjusts m_settings if needed, builds a dialog from it, works the controls by numeric id and
 * compares the dialog's Settings() after OK with an expected copy. Refused input goes through
 * expectRefusals(), which both dialogs share. Prompt answers, picker colours and URL recording are
 * set in UserPrompts before the action that uses them.
 */
#include "ui/pages/PowerSavingDialog.h"
#include "ui/pages/RemoveBgDialog.h"

#include "PagesTestHelpers.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace PagesTest;

namespace {

class GeneralPageDialogs : public DialogFixture
{
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        m_settings = fixtureSettings();
    }

    CPhotoboothSettings m_settings;
};

// One bad entry: the control, the text typed into it and the message it must cause.
struct Refusal
{
    const char* id;
    const char16_t* text;
    const char16_t* message;
};

// Each bad text refuses OK with its message and focus, and the dialog stays open.
template<typename D>
void expectRefusals(const CPhotoboothSettings& settings, std::initializer_list<Refusal> cases)
{
    for (const Refusal& c : cases) {
        // A new dialog per case keeps the bad text of one case from being refused in the next.
        D dialog(nullptr, settings);
        dialog.show();
        enter(&dialog, c.id, QString::fromUtf16(c.text));
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        // Rejected is also the initial result of a QDialog, so the visibility check below is what
        // tells a refused OK from a closed dialog.
        EXPECT_EQ(pressOk(dialog), int(QDialog::Rejected)) << c.id;
        EXPECT_TRUE(dialog.isVisible()) << c.id;
        EXPECT_EQ(UserPrompts::lastMessage(), refusal(QString::fromUtf16(c.message))) << c.id;
        EXPECT_EQ(dialog.focusWidget(), control<QWidget>(&dialog, c.id)) << c.id;
    }
}

} // namespace

TEST_F(GeneralPageDialogs, PowerSavingShowsStoresAndChecksItsSettings)
{
    CPowerSavingDialog dialog(nullptr, m_settings);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Power Saving Settings"));
    EXPECT_EQ(shown(&dialog, "1106"), QStringLiteral("72"));
    EXPECT_EQ(shown(&dialog, "1107"), QStringLiteral("15"));
    EXPECT_EQ(shown(&dialog, "1109"), QStringLiteral("66"));
    // The first element is written as a std::pair so that the braced list has a type to deduce.
    for (const auto& [id, value] : {std::pair{"1017", true}, {"1167", false}, {"1154", true}, {"1168", false}, {"1108", true}})
        EXPECT_EQ(checked(&dialog, id), value) << id;

    click(&dialog, "1167");
    enter(&dialog, "1106", QStringLiteral("10"));
    enter(&dialog, "1109", QStringLiteral("100"));
    EXPECT_EQ(pressOk(dialog), int(QDialog::Accepted));
    // The dialog returns its changes through Settings(), so the expected result is the fixture's
    // settings plus the three edits. The 10 and 100 entered are still accepted.
    CPhotoboothSettings expected = m_settings;
    expected.powerSavingWhenInLowerPowerMode = true;
    expected.powerSavingBatteryLevel = 10;
    expected.powerSavingReadyScreenBrightness = 100;
    EXPECT_TRUE(dialog.Settings() == expected);

    // 9 and 101 lie one step outside 10 to 100. Text that is not a number gets a message without a
    // range.
    expectRefusals<CPowerSavingDialog>(m_settings, {
                                                       {"1106", u"9", u"Please enter an integer between 10 and 100."},
                                                       {"1107", u"101", u"Please enter an integer between 10 and 100."},
                                                       {"1109", u"x", u"Please enter an integer."},
                                                   });
}

TEST_F(GeneralPageDialogs, PowerSavingEnablesItsConditionsAndBrightnessByItsTicks)
{
    // Both values must be set before the dialog is built, since it takes its starting state from
    // them.
    m_settings.powerSavingEnabled = false;
    m_settings.powerSavingAdjustScreenBrightness = true;
    CPowerSavingDialog dialog(nullptr, m_settings);
    const char* conditions[] = {"1167", "1154", "1106", "1168", "1108"};
    for (const char* id : conditions)
        EXPECT_FALSE(enabled(&dialog, id)) << id;
    // The brightness tick 1108 is on, yet this field is disabled because power saving itself is
    // off. It needs both ticks.
    EXPECT_FALSE(enabled(&dialog, "1107"));
    click(&dialog, "1017");
    for (const char* id : conditions)
        EXPECT_TRUE(enabled(&dialog, id)) << id;
    EXPECT_TRUE(enabled(&dialog, "1107"));
    EXPECT_TRUE(enabled(&dialog, "1109"));
    // Power saving stays on, so this shows that clearing the brightness tick alone disables the
    // two number fields.
    click(&dialog, "1108");
    EXPECT_FALSE(enabled(&dialog, "1107"));
    EXPECT_FALSE(enabled(&dialog, "1109"));
}

TEST_F(GeneralPageDialogs, RemoveBackgroundShowsStoresAndChecksItsSettings)
{
    CRemoveBgDialog dialog(nullptr, m_settings);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Remove Background Settings"));
    struct Case
    {
        const char* id;
        const char16_t* text;
    };
    for (const Case& c : {Case{"1214", u"0.45"}, {"1106", u"22.125"}, {"1210", u"2.75"}, {"1211", u"2.875"},
                          {"1169", u"web service - full size"}, {"1217", u"0.25"}, {"1218", u"13.375"}, {"1219", u"12.625"},
                          {"1220", u"12.75"}})
        EXPECT_EQ(shown(&dialog, c.id), QString::fromUtf16(c.text)) << c.id;
    for (const auto& [id, value] : {std::pair{"1108", true}, {"1167", false}, {"1154", true}, {"1168", false}, {"1155", true}})
        EXPECT_EQ(checked(&dialog, id), value) << id;
    // The swatch shows the plain colour; the opacity has its own field, 1214, which reads 0.45
    // above.
    EXPECT_EQ(swatchColor(&dialog, "1212"), QColor(64, 64, 64));

    // This tick enables the method list 1169 and disables the opacity field 1214. The 1 put into
    // the disabled field is stored all the same, as alpha.
    click(&dialog, "1167");
    enter(&dialog, "1169", QStringLiteral("built-in background removal"));
    enter(&dialog, "1218", QStringLiteral("0.1"));
    enter(&dialog, "1214", QStringLiteral("1"));
    EXPECT_EQ(pressOk(dialog), int(QDialog::Accepted));
    CPhotoboothSettings expected = m_settings;
    expected.removeBgBackgroundTransparent = true;
    // The method is stored as a list index, and the built-in one is index 0.
    expected.removeBg = 0;
    expected.removeBgHaloPercentage = 0.1;
    expected.removeBgBackgroundColor.alpha = 1;
    EXPECT_TRUE(dialog.Settings() == expected);

    // Every field enabled, so that each can take the focus.
    CPhotoboothSettings allEnabled = m_settings;
    allEnabled.removeBgBackgroundBlur = true;
    // Values such as 5.01 and 0.05 fall just outside their ranges, while the lower limit 0.1 of
    // field 1218 was accepted above. An empty field gets the message without a range.
    expectRefusals<CRemoveBgDialog>(allEnabled, {
                                                    {"1214", u"1.5", u"Please enter a number between 0 and 1."},
                                                    {"1106", u"100.5", u"Please enter a number between 0 and 100."},
                                                    {"1210", u"5.01", u"Please enter a number between 0 and 5."},
                                                    {"1211", u"-1", u"Please enter a number between 0 and 5."},
                                                    {"1217", u"", u"Please enter a number."},
                                                    {"1218", u"0.05", u"Please enter a number between 0.1 and 50."},
                                                    {"1219", u"51", u"Please enter a number between 0 and 50."},
                                                    {"1220", u"-0.5", u"Please enter a number between 0 and 50."},
                                                });
}

TEST_F(GeneralPageDialogs, TransparentBackgroundDisablesTheBackgroundEffectsAndEnablesTheMethod)
{
    // Blur and colour wash are switched on so that transparency is the one thing that can disable
    // their fields below.
    m_settings.removeBgBackgroundTransparent = false;
    m_settings.removeBgBackgroundBlur = true;
    m_settings.removeBgBackgroundColorWash = true;
    m_settings.removeBgAddHalo = false;
    CRemoveBgDialog dialog(nullptr, m_settings);
    const char* effects[] = {"1168", "1154", "1210", "1211", "1106", "1213", "1214"};
    for (const char* id : effects)
        EXPECT_TRUE(enabled(&dialog, id)) << id;
    // The method can be chosen only with a transparent background, the reverse of the effects.
    EXPECT_FALSE(enabled(&dialog, "1169"));
    for (const char* id : {"1216", "1217", "1218", "1219", "1220"})
        EXPECT_FALSE(enabled(&dialog, id)) << id;

    click(&dialog, "1167");
    for (const char* id : effects)
        EXPECT_FALSE(enabled(&dialog, id)) << id;
    EXPECT_TRUE(enabled(&dialog, "1169"));
    // Transparency is still on here, so the halo fields follow their own tick and not the
    // transparent one.
    click(&dialog, "1155");
    for (const char* id : {"1216", "1217", "1218", "1219", "1220"})
        EXPECT_TRUE(enabled(&dialog, id)) << id;
}

TEST_F(GeneralPageDialogs, PickingAColourKeepsTheOpacityTypedIn)
{
    CRemoveBgDialog dialog(nullptr, m_settings);
    dialog.show();
    // The opacity is typed but not yet stored when the picker opens, so the pick must not reset
    // the field to an older value.
    enter(&dialog, "1214", QStringLiteral("0.4"));
    UserPrompts::setNextColor(QColor(255, 0, 51));
    click(&dialog, "1213");
    EXPECT_EQ(swatchColor(&dialog, "1212"), QColor(255, 0, 51));
    EXPECT_EQ(shown(&dialog, "1214"), QStringLiteral("0.4"));

    // A cancelled picker changes nothing.
    UserPrompts::setNextColor(QColor());
    click(&dialog, "1216");
    EXPECT_EQ(pressOk(dialog), int(QDialog::Accepted));
    // The picked channels are divided by 255, so 51 becomes 0.2. Alpha comes from the typed 0.4,
    // not from the opaque colour that was picked.
    EXPECT_EQ(dialog.Settings().removeBgBackgroundColor, (CColorRGBA{1, 0, 0.2, 0.4}));
    EXPECT_EQ(dialog.Settings().removeBgHaloColor, m_settings.removeBgHaloColor);
}

TEST_F(GeneralPageDialogs, RemoveBackgroundMethodOutsideTheListIsStoredAsNoSelection)
{
    // No list item has index 3, so the list shows no text. OK does not refuse this and stores -1,
    // Qt's index for no selection.
    m_settings.removeBg = 3;
    CRemoveBgDialog dialog(nullptr, m_settings);
    EXPECT_EQ(shown(&dialog, "1169"), QString());
    EXPECT_EQ(pressOk(dialog), int(QDialog::Accepted));
    EXPECT_EQ(dialog.Settings().removeBg, -1);
}

TEST_F(GeneralPageDialogs, RemoveBackgroundHelpAndF1OpenItsTopic)
{
    // Recording is switched on before the help is asked for, so that both requests can be read
    // back.
    UserPrompts::setRecordUrls(true);
    CRemoveBgDialog dialog(nullptr, m_settings);
    dialog.show();
    click(&dialog, "1119");
    // The key goes to an edit field, not to the dialog, so F1 has to work from wherever the focus
    // is.
    QTest::keyClick(control<QLineEdit>(&dialog, "1210"), Qt::Key_F1);
    // One URL comes from the button and one from F1. The check is fatal because the loop below
    // would pass on an empty list.
    ASSERT_EQ(UserPrompts::openedUrls().size(), 2);
    for (const QString& url : UserPrompts::openedUrls())
        EXPECT_TRUE(url.endsWith(QStringLiteral("/remove_background.htm"))) << url.toStdString();
}
