#pragma once

#include "ui/touchscreen/ElementDialog.h"

class QLineEdit;

/** "Add Keyboard Action": a key's rectangle and what it types in lower and upper case. */
class CKeyboardActionDialog : public CElementDialog
{
    Q_OBJECT

public:
    explicit CKeyboardActionDialog(QWidget* parent);

    QString lowercaseAction;
    QString uppercaseAction;

    void accept() override;

protected:
    bool ReadFields() override;
    void ShowFields() override;

private:
    QLineEdit* m_lowercase = nullptr;
    QLineEdit* m_uppercase = nullptr;
};
