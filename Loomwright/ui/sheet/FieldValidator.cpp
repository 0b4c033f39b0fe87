/*
 * Reads and checks input fields while letting only the first failure speak. Each check ends in
 * require, which calls refuse on a failure; refuse sets m_failed, and from then on the checks
 * return false or nothing without a message. A validator cannot be reset, so each attempt to store
 * a page needs a new one. The two static parsers touch no state and can be used on their own.
 */
#include "ui/sheet/FieldValidator.h"

#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"

#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace {

// The C locale without group separators: "1,000" is no integer.
const QLocale& numberLocale()
{
    // Built once, on first use, and shared by both parsers.
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

// Limits shown the way C's "%.15g" shows them.
QString limitText(double value)
{
    // The default precision of 6 would show a limit of 1000000 as "1e+06"; 15 digits show it in
    // full.
    return QString::number(value, 'g', 15);
}

} // namespace

FieldValidator::FieldValidator(QWidget* owner)
    : m_owner(owner)
{
}

bool FieldValidator::require(bool ok, QWidget* field, const QString& text, QMessageBox::Icon icon)
{
    if (m_failed)
        return false;
    if (!ok)
        refuse(field, text, icon);
    return ok;
}

std::optional<int> FieldValidator::integer(QLineEdit* field, int minimum, int maximum)
{
    // The plain overload has already given its message when the text is no integer, so an empty
    // result is just passed on. Both limits are allowed values.
    const std::optional<int> value = integer(field);
    if (!value)
        return std::nullopt;
    if (!require(*value >= minimum && *value <= maximum, field,
                 QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum)))
        return std::nullopt;
    return value;
}

std::optional<int> FieldValidator::integer(QLineEdit* field)
{
    if (m_failed)
        return std::nullopt;
    const std::optional<int> value = parseInteger(field->text());
    if (!require(value.has_value(), field, QStringLiteral("Please enter an integer.")))
        return std::nullopt;
    return value;
}

std::optional<double> FieldValidator::real(QLineEdit* field, double minimum, double maximum)
{
    if (m_failed)
        return std::nullopt;
    const std::optional<double> value = parseReal(field->text());
    if (!require(value.has_value(), field, QStringLiteral("Please enter a number.")))
        return std::nullopt;
    if (!require(*value >= minimum && *value <= maximum, field,
                 QStringLiteral("Please enter a number between %1 and %2.").arg(limitText(minimum), limitText(maximum))))
        return std::nullopt;
    return value;
}

std::optional<int> FieldValidator::parseInteger(const QString& text)
{
    bool ok = false;
    // A number too large for int fails here too, so "3000000000" is refused as no integer, not as
    // out of range. Empty text also fails.
    const int value = numberLocale().toInt(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> FieldValidator::parseReal(const QString& text)
{
    bool ok = false;
    const double value = numberLocale().toDouble(text.trimmed(), &ok);
    // The C locale also reads "inf" and "nan" as numbers; the finite check turns them away.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void FieldValidator::refuse(QWidget* field, const QString& text, QMessageBox::Icon icon)
{
    // Set before the message box opens, so a check made while it is showing fails silently.
    m_failed = true;
    UserPrompts::message(m_owner, icon, kEditorDisplayName, text);
    // A rule that belongs to no single field may pass null: the message appears and the focus
    // stays.
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        // With the whole text selected, typing replaces the bad entry.
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
    }
}
