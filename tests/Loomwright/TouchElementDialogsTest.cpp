/*
 * Drives the touch element dialogs as a user would. A test fills a dialog's public fields, runs it
 * modally, types and clicks through child widgets found by object name, and then reads the results
 * from the same public fields. Object names are number strings, and "1" is the button that
 * accepts. Message boxes and the colour picker are answered through UserPrompts, whose state is
 * shared by the whole process, so the fixture resets it before each test and answers are set
 * before the click that needs them.
 */
#include "ui/touchscreen/AddChechboxDialog.h"
#include "ui/touchscreen/AddRadioBtnDialog.h"
#include "ui/touchscreen/AddTextInputDialog.h"
#include "ui/touchscreen/AddTouchscreenActionDialog.h"
#include "ui/touchscreen/EditTouchscreenActionDialog.h"
#include "ui/touchscreen/KeyboardActionDialog.h"

#include "ui/UserPrompts.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QLineEdit* edit(QWidget* dialog, const char* id)
{
    auto* field = dialog->findChild<QLineEdit*>(QLatin1String(id));
    // Not ASSERT_NE, because a fatal assertion returns without a value and so compiles only in
    // functions that return void. The id is printed to show which widget was not found.
    EXPECT_NE(field, nullptr) << id;
    return field;
}

QComboBox* combo(QWidget* dialog, const char* id)
{
    auto* field = dialog->findChild<QComboBox*>(QLatin1String(id));
    EXPECT_NE(field, nullptr) << id;
    return field;
}

// The clicked signal is delivered before click() returns, so callers can check the outcome on the
// next line.
void click(QWidget* dialog, const char* id)
{
    auto* button = dialog->findChild<QPushButton*>(QLatin1String(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

// Runs the dialog modally; steps get it shown and return when done (closing it if they left it open).
int runModal(QDialog& dialog, const std::function<void()>& steps)
{
    // Has to be queued before exec(), which blocks until the dialog closes; the timer then fires
    // inside the dialog's own event loop. Capturing by reference works because exec() keeps this
    // frame alive while the steps run.
    QTimer::singleShot(0, qApp, [&] {
        steps();
        // Without this, steps that leave the dialog open would hang the test. After an accepted OK
        // the dialog is already hidden, so the Accepted result is kept.
        if (dialog.isVisible())
            dialog.reject();
    });
    return dialog.exec();
}

// Presses OK expecting a refusal with that message; the dialog must stay open.
void expectRefused(QDialog& dialog, const QString& message)
{
    // The message box opens inside the click, so its answer must be waiting beforehand.
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(&dialog, "1");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(UserPrompts::lastMessage(), message);
}

bool shown(QWidget* field)
{
    // isHidden() tells whether the field itself was hidden, whereas isVisible() would also be
    // false whenever a parent is not on screen.
    return !field->isHidden();
}

class TouchElementDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { UserPrompts::reset(); }
};

} // namespace

TEST_F(TouchElementDialogsTest, CheckboxInitialStates)
{
    // The expression picks the opening choice: "1" gives index 0, "0" or nothing gives 1, and
    // other text gives 2. Blanks around it are ignored, and the expression field is shown for
    // index 2 alone.
    const struct
    {
        const char* expression;
        int choice;
        bool fieldShown;
    } opening[] = {{" 1 ", 0, false}, {"0", 1, false}, {"", 1, false}, {"{survey1_text_age} > 17", 2, true}};
    for (const auto& o : opening) {
        CAddChechboxDialog dialog(nullptr);
        dialog.expression = text(o.expression);
        runModal(dialog, [&] {
            EXPECT_EQ(combo(&dialog, "1169")->currentIndex(), o.choice) << o.expression;
            EXPECT_EQ(shown(edit(&dialog, "1106")), o.fieldShown) << o.expression;
        });
    }

    // "Not set" drops a typed expression; "Expression" with nothing typed is "0".
    CAddChechboxDialog dialog(nullptr);
    dialog.captionOverride = text("Edit Checkbox");
    dialog.expression = text("x > 1");
    dialog.rect = {1, 2, 20, 5};
    const int result = runModal(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), text("Edit Checkbox"));
        // The id is still empty, so OK is refused. The same dialog then carries on, which also
        // shows that a refusal leaves it usable.
        expectRefused(dialog, text("Checkbox Error\nPlease enter an id to identify this checkbox input"));
        // The surrounding blanks are cut on OK, leaving "agree".
        edit(&dialog, "1096")->setText(text("  agree "));
        combo(&dialog, "1169")->setCurrentIndex(1);
        EXPECT_FALSE(shown(edit(&dialog, "1106")));
        click(&dialog, "1");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.expression, text("0"));
    EXPECT_EQ(dialog.id, text("agree"));
    EXPECT_EQ(dialog.rect, (CGRect{1, 2, 20, 5}));

    CAddChechboxDialog empty(nullptr);
    empty.id = text("a");
    empty.rect = {0, 0, 20, 5};
    runModal(empty, [&] {
        // The field is cleared after the choice is made, so OK meets "Expression" with an empty
        // text.
        combo(&empty, "1169")->setCurrentIndex(2);
        edit(&empty, "1106")->clear();
        click(&empty, "1");
    });
    EXPECT_EQ(empty.expression, text("0"));
}

TEST_F(TouchElementDialogsTest, RadioButtonGroupsAndIds)
{
    CAddRadioBtnDialog dialog(nullptr);
    dialog.rect = {0, 0, 20, 5};
    const int result = runModal(dialog, [&] {
        EXPECT_EQ(combo(&dialog, "1169")->currentIndex(), 1); // a new button opens on "Not set"
        // The refusals come in a fixed order: missing group, colon in the group, missing button
        // id. Each step mends one fault so that the next one is reached.
        expectRefused(dialog, text("Radio Button Error\nPlease enter a group name to identify the radio button group "
                                   "this button belongs to"));
        edit(&dialog, "1098")->setText(text("size:large"));
        expectRefused(dialog, text("Radio Button Error\nERROR: the group name may not contain : characters (colon)"));
        edit(&dialog, "1098")->setText(text(" size "));
        expectRefused(dialog,
                      text("Radio Button Error\nPlease enter button id to identify this button within the group"));
        // The ban on colons covers the group name only; this id is accepted as typed.
        edit(&dialog, "1096")->setText(text("x:large"));
        combo(&dialog, "1169")->setCurrentIndex(0);
        click(&dialog, "1");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.group, text("size"));
    EXPECT_EQ(dialog.id, text("x:large"));
    EXPECT_EQ(dialog.expression, text("1"));
}

TEST_F(TouchElementDialogsTest, KeyActionsAndCentring)
{
    CKeyboardActionDialog dialog(nullptr);
    dialog.rect = {10, 12, 30, 8};
    const int result = runModal(dialog, [&] {
        EXPECT_EQ(edit(&dialog, "1053")->text(), text("10"));
        // With both action fields empty there is nothing to store, so OK is refused.
        expectRefused(dialog, text("Quillon Ruvaz Event Editor\nPlease enter an action"));

        // "1016" centres across the screen in percent: (100 - 30) / 2 = 35. "1017" does the same
        // downwards: (100 - 8) / 2 = 46.
        click(&dialog, "1016");
        EXPECT_EQ(edit(&dialog, "1053")->text(), text("35"));
        click(&dialog, "1017");
        EXPECT_EQ(edit(&dialog, "1054")->text(), text("46"));
        edit(&dialog, "1055")->setText(text("100"));
        click(&dialog, "1016");
        EXPECT_EQ(edit(&dialog, "1053")->text(), text("0"));
        // A width above 100 cannot be centred. The button reports the range and leaves the left
        // edge at the 7 typed just before the click.
        edit(&dialog, "1055")->setText(text("150"));
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        edit(&dialog, "1053")->setText(text("7"));
        click(&dialog, "1016");
        EXPECT_EQ(UserPrompts::lastMessage(), text("Quillon Ruvaz Event Editor\nEnter a number between 1 and 100."));
        EXPECT_EQ(edit(&dialog, "1053")->text(), text("7"));
        edit(&dialog, "1055")->setText(text("wide"));
        expectRefused(dialog, text("Quillon Ruvaz Event Editor\nEnter a number."));
        // The width is put right first, so the left edge is the only fault left. Its upper limit
        // is 99, which makes 99.5 too large.
        edit(&dialog, "1055")->setText(text("30"));
        edit(&dialog, "1053")->setText(text("99.5"));
        expectRefused(dialog, text("Quillon Ruvaz Event Editor\nEnter a number between 0 and 99."));
        edit(&dialog, "1053")->setText(text("7"));

        edit(&dialog, "1096")->setText(text("two   words"));
        click(&dialog, "1");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(dialog.lowercaseAction.isEmpty()); // only the upper-case action is accepted too
    EXPECT_EQ(dialog.uppercaseAction, text("two words"));

    CKeyboardActionDialog space(nullptr);
    space.rect = {1, 1, 6, 8};
    runModal(space, [&] {
        // A run of blanks shrinks to one blank instead of being trimmed away, so a space key can
        // be entered.
        edit(&space, "1095")->setText(text("   "));
        click(&space, "1");
    });
    EXPECT_EQ(space.lowercaseAction, text(" "));
}

TEST_F(TouchElementDialogsTest, TextInputRangesAndColour)
{
    CAddTextInputDialog dialog(nullptr);
    dialog.rect = {0, 0, 30, 8};
    dialog.id = text("email");
    const int result = runModal(dialog, [&] {
        // A new text input starts with a text size of 5.
        EXPECT_EQ(edit(&dialog, "1099")->text(), text("5"));
        edit(&dialog, "1099")->setText(text("0.05"));
        expectRefused(dialog, text("Quillon Ruvaz Event Editor\nEnter a number between 0.1 and 100."));
        // Each field is corrected before the next is spoiled, so every refusal has one possible
        // cause. The size takes fractions from 0.1 to 100, the character count whole numbers from
        // 0 to 1000.
        edit(&dialog, "1099")->setText(text("3.5"));
        edit(&dialog, "1116")->setText(text("1001"));
        expectRefused(dialog, text("Quillon Ruvaz Event Editor\nEnter an integer between 0 and 1000."));
        edit(&dialog, "1116")->setText(text("0"));
        edit(&dialog, "1096")->setText(text("  "));
        expectRefused(dialog, text("Text Input Error\nPlease enter an id to identify this text input"));
        edit(&dialog, "1096")->setText(text("email"));
        // The colour goes in before "1100" is clicked, since the picker asks for it during the
        // click.
        UserPrompts::setNextColor(QColor(0x12, 0x34, 0x56));
        click(&dialog, "1100");
        combo(&dialog, "1115")->setCurrentIndex(2);
        click(&dialog, "1");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.textSize, 3.5);
    EXPECT_EQ(dialog.maxChars, 0);
    // Red sits in the lowest byte and blue in the third, the order of a Windows COLORREF: 0x12,
    // 0x34, 0x56 becomes 0x563412.
    EXPECT_EQ(dialog.color, 0x563412u);
    EXPECT_EQ(dialog.alignment, 2);

    UserPrompts::setRecordUrls(true);
    CAddTextInputDialog help(nullptr);
    runModal(help, [&] { QTest::keyClick(&help, Qt::Key_F1); });
    // Fatal, because first() on an empty list is not allowed. Comparing just the end of the
    // address leaves its leading part free to vary.
    ASSERT_EQ(UserPrompts::openedUrls().size(), 1);
    EXPECT_TRUE(UserPrompts::openedUrls().first().endsWith(text("touchscreen_editor.htm#text_inputs")));
}

TEST_F(TouchElementDialogsTest, ActionDialogsChooseAndCutTheName)
{
    // Each choice is a description followed by the action name in parentheses. Profiles 1 and 10
    // are both present because one name begins with the other.
    const QStringList choices{text("Load profile 1 (powerSavingProfile1)"), text("Load profile 10 (powerSavingProfile10)"),
                              text("Exit photo booth mode from power saving screen (powerSavingExit)")};
    CEditTouchscreenActionDialog dialog(nullptr, choices, text("powerSavingProfile1"));
    dialog.rect = {1, 2, 3, 4};
    const int result = runModal(dialog, [&] {
        EXPECT_EQ(combo(&dialog, "1057")->currentIndex(), 0);
        combo(&dialog, "1057")->setCurrentIndex(2);
        click(&dialog, "1");
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.actionName, text("powerSavingExit"));

    // A named area is not among the choices. The dialog then locks the combo box to a single entry
    // and puts the name in its title; the rectangle can still be edited, fractions included.
    CEditTouchscreenActionDialog area(nullptr, choices, text("Live view area"));
    area.rect = {0, 0, 100, 100};
    runModal(area, [&] {
        EXPECT_EQ(area.windowTitle(), text("Edit Live view area"));
        EXPECT_FALSE(combo(&area, "1057")->isEnabled());
        EXPECT_EQ(combo(&area, "1057")->count(), 1);
        edit(&area, "1053")->setText(text("12.5"));
        click(&area, "1");
    });
    EXPECT_EQ(area.actionName, text("Live view area"));
    EXPECT_EQ(area.rect.x, 12.5);

    CEditTouchscreenActionDialog unknown(nullptr, choices, text("notInTheList"));
    unknown.rect = {1, 2, 3, 4};
    runModal(unknown, [&] {
        // A name that is neither a choice nor a named area selects nothing. Pressing OK must then
        // keep the old name rather than replace it with an empty one.
        EXPECT_EQ(combo(&unknown, "1057")->currentIndex(), -1);
        click(&unknown, "1");
    });
    EXPECT_EQ(unknown.actionName, text("notInTheList"));

    CAddTouchscreenActionDialog add(nullptr, choices);
    runModal(add, [&] {
        EXPECT_EQ(add.findChild<QListWidget*>(text("1045"))->currentRow(), 0);
        click(&add, "1");
    });
    // Unlike the edit dialog, this one hands back the whole choice text, with the name still in
    // its parentheses.
    EXPECT_EQ(add.chosen, choices.first());
    // With no choices there is no row to take, and OK leaves the result empty.
    CAddTouchscreenActionDialog none(nullptr, {});
    runModal(none, [&] { click(&none, "1"); });
    EXPECT_TRUE(none.chosen.isEmpty());
}
