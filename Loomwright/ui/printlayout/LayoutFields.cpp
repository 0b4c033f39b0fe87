/*
 * Creates, fills and checks the number fields shared by the layout dialogs. Readers write their
 * result after the checks pass and otherwise end in refuse, whose false lets callers chain reads
 * with || and stop at the first bad field.
 */
#include "ui/printlayout/LayoutFields.h"

#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"
#include "ui/touchscreen/ElementFields.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <cmath>

namespace {

bool refuse(QLineEdit* field, const QString& message)
{
    UserPrompts::message(field->window(), QMessageBox::Warning, kEditorDisplayName, message);
    field->setFocus();
    field->selectAll();
    return false;
}

} // namespace

QLineEdit* LayoutFields::AddField(QFormLayout* form, QWidget* parent, const char* id, const QString& label)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(id));
    form->addRow(label, field);
    return field;
}

void LayoutFields::Show(QLineEdit* field, double value)
{
    field->setText(ElementFields::NumberText(value));
}

bool LayoutFields::ReadNumber(QLineEdit* field, double& value)
{
    bool ok = false;
    const double read = field->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(read))
        return refuse(field, QStringLiteral("Enter a number."));
    value = read;
    return true;
}

bool LayoutFields::ReadWholeInRange(QLineEdit* field, int minimum, int maximum, double& value)
{
    double read = 0;
    if (!ReadNumber(field, read))
        return false;
    // The limits apply to the truncated number: with a maximum of 10000, 10000.7 passes and is
    // stored as 10000.7, while 10001 is refused.
    const double whole = std::trunc(read);
    if (whole < minimum || whole > maximum)
        return RefuseIntegerRange(field, minimum, maximum);
    value = read;
    return true;
}

bool LayoutFields::RefuseIntegerRange(QLineEdit* field, int minimum, int maximum)
{
    return refuse(field, QStringLiteral("Enter an integer between %1 and %2.").arg(minimum).arg(maximum));
}

void LayoutFields::PaintColourSample(QLabel* sample, const QColor& colour)
{
    QPixmap square(100, 100);
    square.fill(colour);
    sample->setPixmap(square);
}
