#pragma once

#include "ui/touchscreen/ElementDialog.h"
#include "ui/touchscreen/InitialStateChoice.h"

class QLineEdit;

/** "Add Radio Button" (also "Edit Radio Btn"): a button's id, its group and its initial state. */
class CAddRadioBtnDialog : public CElementDialog
{
    Q_OBJECT

public:
    explicit CAddRadioBtnDialog(QWidget* parent);

    QString id;
    QString group;
    QString expression;

    void accept() override;

protected:
    bool ReadFields() override;
    void ShowFields() override;

private:
    bool Refuse(QLineEdit* field, const QString& message);

    QLineEdit* m_id = nullptr;
    QLineEdit* m_group = nullptr;
    CInitialStateChoice m_state;
};
