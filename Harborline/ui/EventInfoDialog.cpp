/*
 * Puts a copy of the caller's event values into a form and takes the edits back into that copy on
 * OK. The constructor fills the fields, accept() checks the counter before it writes, and values()
 * then gives the caller the result. After a cancel the copy still holds what came in.
 */
#include "ui/EventInfoDialog.h"

#include "ui/settings/SettingsFields.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CEventInfoDialog::CEventInfoDialog(const EventInfoValues& values, QWidget* parent)
    : QDialog(parent)
    , m_values(values)
{
    setObjectName(QStringLiteral("132"));
    setWindowTitle(QStringLiteral("Event Info"));
    using SettingsFields::addField;
    auto* form = new QFormLayout;
    m_eventName = addField(form, QStringLiteral("Event name:"), "1464", values.eventName);
    static const char* const kStringIds[] = {"1465", "1466", "1467", "1468", "1469"};
    // The id table needs one entry for each element of m_eventStrings; index 0 gives "Event string
    // 1:" with id 1465.
    for (size_t i = 0; i < m_eventStrings.size(); ++i)
        m_eventStrings[i] = addField(form, QStringLiteral("Event string %1:").arg(i + 1), kStringIds[i],
                                     values.eventStrings[i]);
    // The field takes up to kMaxPrintCounter; a larger stored counter stays unless it is edited.
    m_shownCounter = QString::number(std::min<quint32>(values.printCounter, kMaxPrintCounter));
    m_printCounter = addField(form, QStringLiteral("Print counter:"), "1032", m_shownCounter);

    auto* note = new QLabel(QStringLiteral(
        "The event info can be accessed using the tokens {eventName} and {eventString1} to {eventString5}. "
        "This information can also be shared with other applications via the Windows registry."));
    note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(SettingsFields::buttons(this, true));
}

void CEventInfoDialog::accept()
{
    // Checked before the first write, so a refused counter leaves m_values whole.
    const std::optional<int> counter = SettingsFields::integerInRange(this, m_printCounter, 0, kMaxPrintCounter);
    if (!counter)
        return;
    m_values.eventName = m_eventName->text();
    for (size_t i = 0; i < m_eventStrings.size(); ++i)
        m_values.eventStrings[i] = m_eventStrings[i]->text();
    // A stored 250000000 is shown as 100000000; left alone it stays 250000000, while typing 5
    // stores 5.
    if (m_printCounter->text() != m_shownCounter)
        m_values.printCounter = quint32(*counter);
    QDialog::accept();
}
