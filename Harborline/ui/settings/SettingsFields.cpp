/*
 * Builds the controls of the settings dialogs and handles input they refuse. A dialog makes its
 * fields here, adds the button row, and in its own accept() calls integerInRange() or refuse(),
 * returning without closing when a value fails. The functions keep no state; widgets made without
 * a parent get one when the caller puts them in a layout installed on a dialog.
 */
#include "ui/settings/SettingsFields.h"

#include "core/WindowTexts.h"
#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace SettingsFields {

QLineEdit* lineEdit(const char* id, const QString& text, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QString::fromLatin1(id));
    return field;
}

QLineEdit* addField(QFormLayout* form, const QString& label, const char* id, const QString& text)
{
    QLineEdit* field = lineEdit(id, text);
    form->addRow(label, field);
    return field;
}

QCheckBox* checkBox(const char* id, const QString& label, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(label, parent);
    box->setObjectName(QString::fromLatin1(id));
    box->setChecked(checked);
    return box;
}

QDialogButtonBox* buttons(QDialog* dialog, bool withHelp)
{
    QDialogButtonBox::StandardButtons kinds = QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    if (withHelp)
        kinds |= QDialogButtonBox::Help;
    auto* box = new QDialogButtonBox(kinds, dialog);
    box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    // QDialog::accept is virtual, so this connection reaches the checks in the dialog's own
    // accept() override.
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    if (withHelp) {
        // button() returns null for a kind that was not requested, so Help may be touched in this
        // branch only.
        box->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("1035"));
        QObject::connect(box, &QDialogButtonBox::helpRequested, dialog, &OpenOnlineHelp);
        QObject::connect(new QShortcut(QKeySequence::HelpContents, dialog), &QShortcut::activated, dialog,
                         &OpenOnlineHelp);
    }
    return box;
}

void refuse(QDialog* dialog, QWidget* field, const QString& text)
{
    UserPrompts::message(dialog, QMessageBox::Critical, WindowTexts::kDisplayName, text);
    field->setFocus();
    // Selecting the old text lets the user type straight over it; a field that is not a line edit
    // just gets the focus.
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

std::optional<int> integerInRange(QDialog* dialog, QLineEdit* field, int min, int max)
{
    bool isNumber = false;
    // Parsing in 64 bits gives numbers too large for an int the range message: with limits 1 and
    // 1000, "3000000000" parses and is then refused as out of range. Empty text, "12.5" or a
    // number beyond 64 bits fails to parse and gets the first message.
    const qlonglong value = field->text().trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        refuse(dialog, field, QStringLiteral("Please enter an integer."));
        return std::nullopt;
    }
    if (value < min || value > max) {
        refuse(dialog, field, QStringLiteral("Please enter an integer between %1 and %2.").arg(min).arg(max));
        return std::nullopt;
    }
    // Nothing is lost in the cast, since the value lies between two ints.
    return int(value);
}

} // namespace SettingsFields
