/*
 * Builds the widgets of the settings pages and moves values between them and plain C++ types.
 * Every id becomes a widget's object name, and apply() later finds controls by that name, so a
 * page rule can work with bare numbers and know no widgets. The show functions put stored values
 * on screen, and their counterparts read back what the user left there. No state is kept here; the
 * widgets hold all of it.
 */
#include "ui/pages/PageFields.h"

#include "pages/PageValues.h"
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

namespace PageFields {

QCheckBox* checkBox(QWidget* parent, const char* id, const QString& label)
{
    auto* box = new QCheckBox(label, parent);
    box->setObjectName(QLatin1String(id));
    return box;
}

QLineEdit* edit(QWidget* parent, const char* id)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(id));
    return field;
}

QComboBox* list(QWidget* parent, const char* id, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(id));
    box->addItems(items);
    return box;
}

QPushButton* button(QWidget* parent, const char* id, const QString& label)
{
    auto* push = new QPushButton(label, parent);
    push->setObjectName(QLatin1String(id));
    // Inside a dialog Qt makes push buttons auto-default, so Enter in a text field could press
    // this one instead of OK.
    push->setAutoDefault(false);
    return push;
}

QPushButton* pickButton(QWidget* parent, const char* id)
{
    QPushButton* pick = button(parent, id, QStringLiteral("..."));
    // Sized from the font, so the three dots fit at any text size; the 24 extra pixels leave room
    // for the frame.
    pick->setFixedWidth(pick->fontMetrics().horizontalAdvance(pick->text()) + 24);
    return pick;
}

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* shown = new QLabel(text, parent);
    if (buddy)
        shown->setBuddy(buddy);
    return shown;
}

QString numberText(double value)
{
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3. From 1e15 on the 'g'
    // format switches to an exponent.
    return QString::number(value, 'g', 15);
}

void selectItemStartingWith(QComboBox* list, const QString& text)
{
    // The matching works on plain strings, so the items are copied out in list order and the index
    // found is valid for the list itself.
    QStringList items;
    for (int index = 0; index < list->count(); ++index)
        items.append(list->itemText(index));
    list->setCurrentIndex(FindItemStartingWith(items, text));
}

QString selectedText(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentText();
}

QLineEdit* numberEdit(QWidget* parent, const char* id)
{
    QLineEdit* field = edit(parent, id);
    // Between six and ten digits wide in the current font, plus 12 pixels for the frame, so a form
    // can shrink the field but not stretch it across the row.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    return field;
}

QFormLayout* formLayout()
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    return form;
}

QLayout* sizePair(QWidget* parent, QWidget* width, QWidget* height)
{
    auto* pair = new QHBoxLayout;
    pair->addWidget(width);
    pair->addWidget(new QLabel(QStringLiteral("x"), parent));
    pair->addWidget(height);
    pair->addStretch();
    return pair;
}

QDialogButtonBox* okCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // The standard buttons get names like the other controls, so apply() can reach them as 1 and
    // 2.
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

void apply(QWidget* root, const ControlStates& states)
{
    // Searches all descendants of root, not just its direct children, so controls inside group
    // boxes are found too. The name must be the plain decimal id: 1157 finds "1157". An id without
    // a control gives null and is skipped.
    const auto find = [root](int id) { return root->findChild<QWidget*>(QString::number(id)); };
    for (auto it = states.enabled.cbegin(); it != states.enabled.cend(); ++it) {
        if (QWidget* control = find(it.key()))
            control->setEnabled(it.value());
    }
    for (auto it = states.visible.cbegin(); it != states.visible.cend(); ++it) {
        if (QWidget* control = find(it.key()))
            control->setVisible(it.value());
    }
    for (auto it = states.texts.cbegin(); it != states.texts.cend(); ++it) {
        QWidget* control = find(it.key());
        // Check boxes and push buttons are both abstract buttons, so one branch serves them. A
        // cast of null gives null, so an absent control falls through both branches, as does a
        // line edit, whose content stays the user's.
        if (auto* shown = qobject_cast<QLabel*>(control))
            shown->setText(it.value());
        else if (auto* push = qobject_cast<QAbstractButton*>(control))
            push->setText(it.value());
    }
}

void showNumber(QLineEdit* field, double value)
{
    field->setText(numberText(value));
}

void showNumber(QLineEdit* field, int value)
{
    field->setText(QString::number(value));
}

void showIndex(QComboBox* list, int stored)
{
    // With three items, 2 selects the last one, while 3 or -2 clears the selection.
    list->setCurrentIndex(stored >= 0 && stored < list->count() ? stored : -1);
}

int selectedIndex(const QComboBox* list)
{
    return list->currentIndex();
}

void showMultiLine(QPlainTextEdit* field, const QString& text)
{
    field->setPlainText(text);
}

QString multiLineText(const QPlainTextEdit* field, const QString& shown)
{
    // The field gives back bare LF line ends whatever it was shown, so the shown text is brought
    // to the same form before comparing. Shown "a\nb" and left alone, it returns as it was; edited
    // to "a\nbc", it returns "a\r\nbc". Any edit therefore rewrites all line ends, not just those
    // of the changed line.
    QString text = field->toPlainText();
    QString shownLines = shown;
    shownLines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text == shownLines)
        return shown;
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

std::optional<double> anyReal(FieldValidator& check, QLineEdit* field)
{
    // lowest() is the most negative double; min() would be the smallest positive one and shut out
    // zero and negatives.
    return check.real(field, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
}

double typedReal(const QLineEdit* field, double fallback)
{
    // Parses the text directly, without a range, so half-typed input just yields the fallback.
    return FieldValidator::parseReal(field->text()).value_or(fallback);
}

int typedInteger(const QLineEdit* field, int fallback)
{
    return FieldValidator::parseInteger(field->text()).value_or(fallback);
}

} // namespace PageFields
