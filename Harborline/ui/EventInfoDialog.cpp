#include "ui/EventInfoDialog.h"

#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QLineEdit* addField(QFormLayout* form, const QString& label, const char* id, const QString& text)
{
    auto* field = new QLineEdit(text);
    field->setObjectName(QString::fromLatin1(id));
    form->addRow(label, field);
    return field;
}

} // namespace

CEventInfoDialog::CEventInfoDialog(const EventInfoValues& values, QWidget* parent)
    : QDialog(parent)
    , m_values(values)
{
    setObjectName(QStringLiteral("132"));
    setWindowTitle(QStringLiteral("Event Info"));
    auto* form = new QFormLayout;
    m_eventName = addField(form, QStringLiteral("Event name:"), "1464", values.eventName);
    static const char* const kStringIds[] = {"1465", "1466", "1467", "1468", "1469"};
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

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("1035"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CEventInfoDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CEventInfoDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &OpenOnlineHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, &OpenOnlineHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

void CEventInfoDialog::accept()
{
    bool isNumber = false;
    const qlonglong counter = m_printCounter->text().trimmed().toLongLong(&isNumber);
    if (!isNumber || counter < 0 || counter > kMaxPrintCounter) {
        UserPrompts::message(this, QMessageBox::Critical, QStringLiteral("Quillon Hub"),
                             isNumber ? QStringLiteral("Please enter an integer between 0 and %1.").arg(kMaxPrintCounter)
                                      : QStringLiteral("Please enter an integer."));
        m_printCounter->setFocus();
        m_printCounter->selectAll();
        return;
    }
    m_values.eventName = m_eventName->text();
    for (size_t i = 0; i < m_eventStrings.size(); ++i)
        m_values.eventStrings[i] = m_eventStrings[i]->text();
    if (m_printCounter->text() != m_shownCounter)
        m_values.printCounter = quint32(counter);
    QDialog::accept();
}
