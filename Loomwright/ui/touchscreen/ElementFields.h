#pragma once

#include "model/GRect.h"

#include <QString>

class QFormLayout;
class QLineEdit;
class QWidget;

/**
 * Number fields of the touchscreen element dialogs, read the way the editor's dialogs always read
 * them: a text that is no number, or a number out of range, shows the standard message ("Enter a
 * number between 0 and 99.") with the editor's name as caption, puts the focus on the field and
 * keeps the dialog open.
 */
namespace ElementFields {

/** The text a number is shown with: up to 15 significant digits, no locale. */
QString NumberText(double value);

/** Reads a real in [minimum, maximum]; false after showing the message. */
bool ReadReal(QLineEdit* field, double minimum, double maximum, double& value);

/** Reads an integer in [minimum, maximum]; false after showing the message. */
bool ReadInteger(QLineEdit* field, int minimum, int maximum, int& value);

} // namespace ElementFields

/** The four rectangle fields (1053 to 1056) every element dialog but the action list has. */
class CRectFields
{
public:
    /** Adds the labelled fields to the form, their object names being their control ids. */
    void AddTo(QFormLayout* form, QWidget* parent);

    void Show(const CGRect& rect);
    /** Reads x, y, w and h in order, stopping at the first that is not valid. */
    bool Read(CGRect& rect) const;

private:
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QLineEdit* m_w = nullptr;
    QLineEdit* m_h = nullptr;
};
