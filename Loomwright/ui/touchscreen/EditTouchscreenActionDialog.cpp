/*
 * Lets the user give an existing area another action and edit its rectangle, on top of the fields
 * and buttons that CElementDialog supplies. The constructor decides whether the action can be
 * changed at all, and accept() turns the chosen entry back into an action name before the
 * rectangle is checked.
 */
#include "ui/touchscreen/EditTouchscreenActionDialog.h"

#include "touchscreen/ElementRules.h"
#include "touchscreen/ScreenNames.h"

#include <QComboBox>
#include <QFormLayout>

CEditTouchscreenActionDialog::CEditTouchscreenActionDialog(QWidget* parent, const QStringList& choices,
                                                           const QString& name)
    : CElementDialog(parent, QStringLiteral("Edit Touchscreen Action"), QString())
    , actionName(name)
    , m_action(new QComboBox(this))
{
    m_action->setObjectName(QStringLiteral("1057"));
    form()->addRow(QStringLiteral("Action:"), m_action);
    if (IsNamedAreaName(name)) {
        m_action->addItem(name);
        m_action->setCurrentIndex(0);
        m_action->setEnabled(false);
        captionOverride = QStringLiteral("Edit ") + name;
    } else {
        m_action->addItems(choices);
        // With no match the combo stays at -1 and shows no entry, and accept() then keeps the name
        // that was passed in. If several choices match, the last one wins.
        int selected = -1;
        for (int i = 0; i < choices.size(); ++i) {
            if (ChoiceNamesAction(choices[i], name))
                selected = i;
        }
        m_action->setCurrentIndex(selected);
    }
    m_action->setMinimumContentsLength(48);
    Finish();
}

bool CEditTouchscreenActionDialog::ReadFields()
{
    return ReadRect();
}

void CEditTouchscreenActionDialog::ShowFields()
{
    ShowRect();
}

void CEditTouchscreenActionDialog::accept()
{
    if (m_action->currentIndex() >= 0)
        actionName = ActionNameFromChoice(m_action->currentText());
    if (!ReadFields())
        return;
    CElementDialog::accept();
}
