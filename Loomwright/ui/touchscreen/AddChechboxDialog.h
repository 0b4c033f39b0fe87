#pragma once

#include "ui/touchscreen/ElementDialog.h"
#include "ui/touchscreen/InitialStateChoice.h"

class QCheckBox;
class QLineEdit;

/** "Add Checkbox" (also "Edit Checkbox"): a checkbox's id, whether it is mandatory, its initial state. */
class CAddChechboxDialog : public CElementDialog
{
    Q_OBJECT

public:
    explicit CAddChechboxDialog(QWidget* parent);

    QString id;
    bool mandatory = false;
    QString expression = QStringLiteral("0");

    void accept() override;

protected:
    bool ReadFields() override;
    void ShowFields() override;

private:
    QLineEdit* m_id = nullptr;
    QCheckBox* m_mandatory = nullptr;
    CInitialStateChoice m_state;
};
