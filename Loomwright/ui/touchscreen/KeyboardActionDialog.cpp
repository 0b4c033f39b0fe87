/*
 * Edits the two texts of a keyboard key together with its rectangle. ReadFields() and ShowFields()
 * carry the texts unchanged, so centring doesn't alter what was typed, and the blanks are
 * collapsed only in accept(). At least one of the two texts must be left after that.
 */
#include "ui/touchscreen/KeyboardActionDialog.h"

#include "touchscreen/ElementRules.h"
#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"

#include <QFormLayout>
#include <QLineEdit>

CKeyboardActionDialog::CKeyboardActionDialog(QWidget* parent)
    : CElementDialog(parent, QStringLiteral("Add Keyboard Action"), QStringLiteral("keyboard_actions"))
    , m_lowercase(new QLineEdit(this))
    , m_uppercase(new QLineEdit(this))
{
    m_lowercase->setObjectName(QStringLiteral("1095"));
    m_uppercase->setObjectName(QStringLiteral("1096"));
    form()->addRow(QStringLiteral("Lower-case action:"), m_lowercase);
    form()->addRow(QStringLiteral("Upper-case action:"), m_uppercase);
    Finish();
}

bool CKeyboardActionDialog::ReadFields()
{
    lowercaseAction = m_lowercase->text();
    uppercaseAction = m_uppercase->text();
    return ReadRect();
}

void CKeyboardActionDialog::ShowFields()
{
    m_lowercase->setText(lowercaseAction);
    m_uppercase->setText(uppercaseAction);
    ShowRect();
}

void CKeyboardActionDialog::accept()
{
    if (!ReadFields())
        return;
    // A single blank stays: it is the space key.
    lowercaseAction = CollapseBlanks(lowercaseAction);
    uppercaseAction = CollapseBlanks(uppercaseAction);
    // One filled text is enough. When both are empty the dialog stays open with the focus on the
    // first field.
    if (lowercaseAction.isEmpty() && uppercaseAction.isEmpty()) {
        UserPrompts::message(this, QMessageBox::Critical, kEditorDisplayName, QStringLiteral("Please enter an action"));
        m_lowercase->setFocus();
        return;
    }
    CElementDialog::accept();
}
