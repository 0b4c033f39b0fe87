#pragma once

#include "touchscreen/ElementRules.h"

#include <QString>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

/**
 * The initial state of a checkbox or radio button: the choice "Set", "Not set" or "Expression"
 * (combo 1169) and the expression field (1106), shown only while "Expression" is chosen.
 */
class CInitialStateChoice
{
public:
    void AddTo(QFormLayout* form, QWidget* parent);

    /** Shows the choice the expression stands for (trimmed). */
    void Show(const QString& expression);
    /** The expression the choice stands for. */
    QString Read() const;

private:
    void UpdateVisibility();

    QComboBox* m_choice = nullptr;
    QLineEdit* m_expression = nullptr;
    QFormLayout* m_form = nullptr;
};
