/*
 * Maps an expression text to a three-way combo box and back, with a line edit for the free form.
 * The combo index is cast straight to and from InitialState, so the order of the entries added in
 * AddTo() must match the values of that enum.
 */
#include "ui/touchscreen/InitialStateChoice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

void CInitialStateChoice::AddTo(QFormLayout* form, QWidget* parent)
{
    m_form = form;
    m_choice = new QComboBox(parent);
    m_choice->setObjectName(QStringLiteral("1169"));
    m_choice->addItems({QStringLiteral("Set"), QStringLiteral("Not set"), QStringLiteral("Expression")});
    m_expression = new QLineEdit(parent);
    m_expression->setObjectName(QStringLiteral("1106"));
    form->addRow(QStringLiteral("Initial state:"), m_choice);
    form->addRow(QStringLiteral("Expression:"), m_expression);
    QObject::connect(m_choice, &QComboBox::currentIndexChanged, parent, [this] { UpdateVisibility(); });
}

void CInitialStateChoice::Show(const QString& expression)
{
    const QString trimmed = expression.trimmed();
    m_expression->setText(trimmed);
    m_choice->setCurrentIndex(int(InitialStateOf(trimmed)));
    // The combo sends no signal when the index stays the same, so the row is updated here as well.
    UpdateVisibility();
}

QString CInitialStateChoice::Read() const
{
    return ExpressionFor(InitialState(m_choice->currentIndex()), m_expression->text());
}

void CInitialStateChoice::UpdateVisibility()
{
    m_form->setRowVisible(m_expression, m_choice->currentIndex() == int(InitialState::Expression));
}
