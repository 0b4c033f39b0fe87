/*
 * Makes the widgets of pages and dialogs and moves values between them and the settings. A control
 * created with an id gets that number as its object name, and Apply later finds it by this name to
 * enable, show or retitle it. The functions that show values fill a control, those that read put a
 * number into its target only after the validator has accepted it, and the typed variants parse a
 * field directly with a fallback. No state is kept here; what links the steps is the object name.
 */
#include "ui/pages/PageControls.h"

#include "pages/WordChoice.h"
#include "ui/sheet/FieldValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <limits>

namespace {

// Naming and lookup both go through this function, so id 1169 is "1169" on either side.
QString idText(int id)
{
    return QString::number(id);
}

// Returns the pointer in its own type, so a control can be created and named in one expression
// without a cast.
template <class Control>
Control* named(Control* control, int id)
{
    control->setObjectName(idText(id));
    return control;
}

} // namespace

QCheckBox* PageControls::Check(QWidget* parent, int id, const QString& text)
{
    return named(new QCheckBox(text, parent), id);
}

QLineEdit* PageControls::Edit(QWidget* parent, int id)
{
    return named(new QLineEdit(parent), id);
}

QLineEdit* PageControls::NumberEdit(QWidget* parent, int id)
{
    QLineEdit* edit = Edit(parent, id);
    // Room for 6 to 10 digits in the field's font: with digits 7 pixels wide, from 54 to 82
    // pixels.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    return edit;
}

QComboBox* PageControls::List(QWidget* parent, int id, const QStringList& items)
{
    auto* list = named(new QComboBox(parent), id);
    list->addItems(items);
    // The default policy fixes the width when the list is first shown; this one also follows items
    // changed later.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QPushButton* PageControls::Button(QWidget* parent, int id, const QString& text)
{
    auto* button = named(new QPushButton(text, parent), id);
    // In a QDialog push buttons are auto-default unless told otherwise, and Enter could then click
    // this one instead of OK.
    button->setAutoDefault(false);
    return button;
}

QLabel* PageControls::Label(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QFormLayout* PageControls::Form()
{
    // Has no parent yet; the caller must add it to a layout or set it on a widget, which then owns
    // it.
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}

QLayout* PageControls::SizePair(QWidget* parent, QWidget* width, QWidget* height)
{
    auto* pair = new QHBoxLayout;
    pair->addWidget(width);
    pair->addWidget(new QLabel(QStringLiteral("x"), parent));
    pair->addWidget(height);
    pair->addStretch();
    return pair;
}

QDialogButtonBox* PageControls::OkCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // Named like the numbered controls, so Apply can reach these two as ids 1 and 2.
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    // accept is virtual, so a dialog that overrides it to check its fields has its own version
    // called.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// An id without a widget under root is skipped, and a control that states does not mention is left
// as it is.
void PageControls::Apply(QWidget* root, const ControlStates& states)
{
    for (auto it = states.enabled.cbegin(); it != states.enabled.cend(); ++it) {
        if (auto* control = root->findChild<QWidget*>(idText(it.key())))
            control->setEnabled(it.value());
    }
    for (auto it = states.visible.cbegin(); it != states.visible.cend(); ++it) {
        if (auto* control = root->findChild<QWidget*>(idText(it.key())))
            control->setVisible(it.value());
    }
    for (auto it = states.texts.cbegin(); it != states.texts.cend(); ++it) {
        // qobject_cast turns a null pointer into null, so a missing control needs no test of its
        // own. Widgets that are neither label nor button are passed over.
        QWidget* control = root->findChild<QWidget*>(idText(it.key()));
        if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(it.value());
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(it.value());
    }
}

QString PageControls::NumberText(double value)
{
    // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3, while the
    // default of six would cut 1234.5678 to 1234.57.
    return QString::number(value, 'g', 15);
}

void PageControls::ShowNumber(QLineEdit* field, double value)
{
    field->setText(NumberText(value));
}

void PageControls::ShowNumber(QLineEdit* field, int value)
{
    field->setText(QString::number(value));
}

void PageControls::ShowWord(QComboBox* list, const QString& stored)
{
    QStringList items;
    for (int index = 0; index < list->count(); ++index)
        items.append(list->itemText(index));
    list->setCurrentIndex(FindWordItem(items, stored));
}

void PageControls::StoreWord(QComboBox* list, QString& setting)
{
    // With nothing selected the setting keeps its value instead of becoming empty.
    if (list->currentIndex() >= 0)
        setting = list->currentText();
}

void PageControls::ShowMultiLine(QPlainTextEdit* field, const QString& text)
{
    field->setPlainText(text);
}

// The field returns lines ending in \n, while edited text is stored with \r\n. Unedited text comes
// back exactly as shown, so mixed line ends survive: "a\r\nb\nc" left alone stays so, but with c
// changed to d it becomes "a\r\nb\r\nd".
QString PageControls::MultiLineText(const QPlainTextEdit* field, const QString& shown)
{
    QString text = field->toPlainText();
    QString shownLines = shown;
    shownLines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text == shownLines)
        return shown;
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void PageControls::ShowIndex(QComboBox* list, int stored)
{
    // In a list of 4 items, 0 to 3 select an item; 4 or a negative number clears the selection,
    // and SelectedIndex then returns -1.
    list->setCurrentIndex(stored >= 0 && stored < list->count() ? stored : -1);
}

int PageControls::SelectedIndex(const QComboBox* list)
{
    return list->currentIndex();
}

// A refused field leaves target untouched.
bool PageControls::ReadInteger(FieldValidator& check, QLineEdit* field, int minimum, int maximum, int& target)
{
    const std::optional<int> value = check.integer(field, minimum, maximum);
    if (value)
        target = *value;
    return value.has_value();
}

bool PageControls::ReadAnyInteger(FieldValidator& check, QLineEdit* field, int& target)
{
    const std::optional<int> value = check.integer(field);
    if (value)
        target = *value;
    return value.has_value();
}

bool PageControls::ReadReal(FieldValidator& check, QLineEdit* field, double minimum, double maximum, double& target)
{
    const std::optional<double> value = check.real(field, minimum, maximum);
    if (value)
        target = *value;
    return value.has_value();
}

bool PageControls::ReadAnyReal(FieldValidator& check, QLineEdit* field, double& target)
{
    // lowest() is the most negative double; min() would be the smallest positive one and shut out
    // zero and negatives.
    return ReadReal(check, field, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(), target);
}

// Needs no FieldValidator object and applies no range, so the result may lie outside the limits
// that ReadReal is given.
double PageControls::TypedReal(const QLineEdit* field, double fallback)
{
    return FieldValidator::parseReal(field->text()).value_or(fallback);
}

int PageControls::TypedInteger(const QLineEdit* field, int fallback)
{
    return FieldValidator::parseInteger(field->text()).value_or(fallback);
}
