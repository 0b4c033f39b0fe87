#pragma once

#include <QColor>
#include <QString>

class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

/**
 * Fields of the print layout editor and its item dialogs. Numbers are read in the C locale; a text
 * that is no number, or one out of range, shows the standard message ("Enter an integer between 0
 * and 10000.") with the editor's name as caption, puts the focus on the field and keeps the dialog open.
 */
namespace LayoutFields {

/** Adds an edit field with a label to the form; its object name is its control id. */
QLineEdit* AddField(QFormLayout* form, QWidget* parent, const char* id, const QString& label);

/** Shows a number: up to 15 significant digits. */
void Show(QLineEdit* field, double value);

/** Reads any real number. */
bool ReadNumber(QLineEdit* field, double& value);
/** Reads a real whose integer part (truncated) lies in [minimum, maximum]; the real itself is kept. */
bool ReadWholeInRange(QLineEdit* field, int minimum, int maximum, double& value);
/** Refuses a field with the integer range message. */
bool RefuseIntegerRange(QLineEdit* field, int minimum, int maximum);

/** A 100 x 100 square of the colour in a picture control. */
void PaintColourSample(QLabel* sample, const QColor& colour);

} // namespace LayoutFields
