/*
 * Adds a checkbox's own fields to the form of CElementDialog and moves values between widgets and
 * public members, ReadFields() one way and ShowFields() the other. On OK the id is read, trimmed
 * and checked before the base class's accept() takes over.
 */
#include "ui/touchscreen/AddChechboxDialog.h"

#include "ui/UserPrompts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

CAddChechboxDialog::CAddChechboxDialog(QWidget* parent)
    : CElementDialog(parent, QStringLiteral("Add Checkbox"), QStringLiteral("checkboxes"))
    , m_id(new QLineEdit(this))
    , m_mandatory(new QCheckBox(QStringLiteral("Mandatory (user must set the checkbox to continue)"), this))
{
    m_id->setObjectName(QStringLiteral("1096"));
    m_mandatory->setObjectName(QStringLiteral("1098"));
    form()->addRow(QStringLiteral("Checkbox id:"), m_id);
    form()->addRow(m_mandatory);
    m_state.AddTo(form(), this);
    Finish();
}

bool CAddChechboxDialog::ReadFields()
{
    id = m_id->text();
    mandatory = m_mandatory->isChecked();
    expression = m_state.Read();
    // The rectangle is read last, so the other members are already overwritten when this returns
    // false.
    return ReadRect();
}

void CAddChechboxDialog::ShowFields()
{
    m_id->setText(id);
    m_mandatory->setChecked(mandatory);
    m_state.Show(expression);
    ShowRect();
}

void CAddChechboxDialog::accept()
{
    if (!ReadFields())
        return;
    id = id.trimmed();
    if (id.isEmpty()) {
        UserPrompts::message(this, QMessageBox::Warning, QStringLiteral("Checkbox Error"),
                             QStringLiteral("Please enter an id to identify this checkbox input"));
        m_id->setFocus();
        return;
    }
    // Puts the trimmed id back into its field: " terms " now reads "terms".
    ShowFields();
    CElementDialog::accept();
}
