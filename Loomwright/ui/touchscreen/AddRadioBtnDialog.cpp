/*
 * Collects a radio button's id, group and initial state in the form of CElementDialog. On OK the
 * group is checked before the id, and the first failure ends the attempt with the focus in the
 * field concerned; only when both pass does the base class's accept() run.
 */
#include "ui/touchscreen/AddRadioBtnDialog.h"

#include "ui/UserPrompts.h"

#include <QFormLayout>
#include <QLineEdit>

CAddRadioBtnDialog::CAddRadioBtnDialog(QWidget* parent)
    : CElementDialog(parent, QStringLiteral("Add Radio Button"), QStringLiteral("radio"))
    , m_id(new QLineEdit(this))
    , m_group(new QLineEdit(this))
{
    m_id->setObjectName(QStringLiteral("1096"));
    m_group->setObjectName(QStringLiteral("1098"));
    form()->addRow(QStringLiteral("Button id:"), m_id);
    form()->addRow(QStringLiteral("Radio button group:"), m_group);
    m_state.AddTo(form(), this);
    Finish();
}

bool CAddRadioBtnDialog::ReadFields()
{
    // The members change before any check, so after a refusal they hold what was typed, not the
    // earlier values.
    id = m_id->text();
    group = m_group->text();
    expression = m_state.Read();
    return ReadRect();
}

void CAddRadioBtnDialog::ShowFields()
{
    m_id->setText(id);
    m_group->setText(group);
    m_state.Show(expression);
    ShowRect();
}

// Showing the message does not end accept(), which ignores the result and has to return by itself
// after each call.
bool CAddRadioBtnDialog::Refuse(QLineEdit* field, const QString& message)
{
    UserPrompts::message(this, QMessageBox::Warning, QStringLiteral("Radio Button Error"), message);
    field->setFocus();
    return false;
}

void CAddRadioBtnDialog::accept()
{
    if (!ReadFields())
        return;
    // Trimmed before the checks, so a group of blanks counts as empty. Inner blanks stay: " size a
    // " becomes "size a".
    group = group.trimmed();
    if (group.isEmpty()) {
        Refuse(m_group, QStringLiteral("Please enter a group name to identify the radio button group this button belongs to"));
        return;
    }
    // The group is part of the token the booth app reports ({radio_group}), which a colon would break.
    if (group.contains(u':')) {
        Refuse(m_group, QStringLiteral("ERROR: the group name may not contain : characters (colon)"));
        return;
    }
    id = id.trimmed();
    if (id.isEmpty()) {
        Refuse(m_id, QStringLiteral("Please enter button id to identify this button within the group"));
        return;
    }
    ShowFields();
    CElementDialog::accept();
}
