#pragma once

#include <QMessageBox>
#include <QString>

#include <optional>

class QLineEdit;
class QWidget;

/**
 * Checks the fields of one page or dialog in order and stops at the first bad one: that field
 * alone gets its message (a message box with the editor's caption, through UserPrompts) and
 * the focus; every later check fails silently, so a page shows one message per attempt.
 *
 * Numbers are read in the C locale, whatever the user's, and refused with the standard texts
 * "Please enter an integer." / "Please enter an integer between %1 and %2." (and the same
 * with "a number" for reals).
 */
class FieldValidator
{
public:
    explicit FieldValidator(QWidget* owner);

    bool isValid() const { return !m_failed; }

    /** Refuses field with text (exclamation icon unless given) when ok is false; returns ok. */
    bool require(bool ok, QWidget* field, const QString& text, QMessageBox::Icon icon = QMessageBox::Warning);

    /** The field's integer within [minimum, maximum]. */
    std::optional<int> integer(QLineEdit* field, int minimum, int maximum);
    /** The field's integer, any value. */
    std::optional<int> integer(QLineEdit* field);
    /** The field's finite real within [minimum, maximum]. */
    std::optional<double> real(QLineEdit* field, double minimum, double maximum);

    /** The integer of a text as the fields read it: blanks around, optional sign, decimal digits. */
    static std::optional<int> parseInteger(const QString& text);
    /** The finite real of a text in the C locale, blanks around allowed. */
    static std::optional<double> parseReal(const QString& text);

private:
    void refuse(QWidget* field, const QString& text, QMessageBox::Icon icon);

    QWidget* m_owner;
    bool m_failed = false;
};
