/*
 * Converts between the text of line edits and numbers, and tells the user when a text can't be
 * used. The Read functions write their output only on success and return false after refuse() has
 * shown the message. CRectFields builds on them to move a whole rectangle to and from its four
 * fields.
 */
#include "ui/touchscreen/ElementFields.h"

#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

// Returns false in every case, so that a reader can report the problem and fail in one return
// statement.
bool refuse(QLineEdit* field, const QString& message)
{
    UserPrompts::message(field->window(), QMessageBox::Warning, kEditorDisplayName, message);
    field->setFocus();
    field->selectAll();
    return false;
}

QLineEdit* addField(QFormLayout* form, QWidget* parent, const char* id, const char* label)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(id));
    form->addRow(QLatin1String(label), field);
    return field;
}

} // namespace

QString ElementFields::NumberText(double value)
{
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3 and not as
    // 0.30000000000000004.
    return QString::number(value, 'g', 15);
}

bool ElementFields::ReadReal(QLineEdit* field, double minimum, double maximum, double& value)
{
    bool ok = false;
    // QString converts with the C locale whatever the system uses, so "12.5" is read and "12,5" is
    // refused.
    const double read = field->text().trimmed().toDouble(&ok);
    if (!ok)
        return refuse(field, QStringLiteral("Enter a number."));
    if (read < minimum || read > maximum) {
        return refuse(field,
                      QStringLiteral("Enter a number between %1 and %2.").arg(NumberText(minimum), NumberText(maximum)));
    }
    value = read;
    return true;
}

bool ElementFields::ReadInteger(QLineEdit* field, int minimum, int maximum, int& value)
{
    bool ok = false;
    const int read = field->text().trimmed().toInt(&ok);
    if (!ok)
        return refuse(field, QStringLiteral("Enter an integer."));
    if (read < minimum || read > maximum)
        return refuse(field, QStringLiteral("Enter an integer between %1 and %2.").arg(minimum).arg(maximum));
    value = read;
    return true;
}

void CRectFields::AddTo(QFormLayout* form, QWidget* parent)
{
    m_x = addField(form, parent, "1053", "Horizontal offset (% of screen width):");
    m_y = addField(form, parent, "1054", "Vertical offset (% of screen height):");
    m_w = addField(form, parent, "1055", "Width (% of screen width):");
    m_h = addField(form, parent, "1056", "Height (% of screen height):");
}

void CRectFields::Show(const CGRect& rect)
{
    m_x->setText(ElementFields::NumberText(rect.x));
    m_y->setText(ElementFields::NumberText(rect.y));
    m_w->setText(ElementFields::NumberText(rect.w));
    m_h->setText(ElementFields::NumberText(rect.h));
}

bool CRectFields::Read(CGRect& rect) const
{
    // Values go into a local first, so a bad field leaves the caller's rectangle as it was. The ||
    // chain stops at the first failure, which limits the user to one message per attempt.
    CGRect read;
    if (!ElementFields::ReadReal(m_x, 0, 99, read.x) || !ElementFields::ReadReal(m_y, 0, 99, read.y)
        || !ElementFields::ReadReal(m_w, 1, 100, read.w) || !ElementFields::ReadReal(m_h, 1, 100, read.h))
        return false;
    rect = read;
    return true;
}
