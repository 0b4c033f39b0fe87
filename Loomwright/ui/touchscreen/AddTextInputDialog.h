#pragma once

#include "ui/touchscreen/ElementDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

/** "Add Text Input" (also "Edit Text Input"): a text input's id, text colour and size, and its checks. */
class CAddTextInputDialog : public CElementDialog
{
    Q_OBJECT

public:
    explicit CAddTextInputDialog(QWidget* parent);

    quint32 color = 0; // Windows RGB
    QString id;
    double textSize = 5.0;
    bool mandatory = false;
    int alignment = 0;
    QString regex;
    int maxChars = 0;
    QString initialValue;

    void accept() override;

protected:
    bool ReadFields() override;
    void ShowFields() override;

private:
    void ShowColor();
    void OnChooseColor();

    QLabel* m_swatch = nullptr;
    QLineEdit* m_id = nullptr;
    QLineEdit* m_textSize = nullptr;
    QCheckBox* m_mandatory = nullptr;
    QComboBox* m_alignment = nullptr;
    QLineEdit* m_regex = nullptr;
    QLineEdit* m_maxChars = nullptr;
    QLineEdit* m_initialValue = nullptr;
};
