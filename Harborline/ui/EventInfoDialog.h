#pragma once

#include "text/EventInfoValues.h"

#include <QDialog>

#include <array>

class QLineEdit;

/**
 * Edits the event name, the five event strings and the print counter (0 to 100,000,000).
 * OK refuses a counter that is no integer in range, with a message, and keeps the dialog open.
 * A stored counter above the range is shown as its top and kept unless the field is edited.
 */
class CEventInfoDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxPrintCounter = 100000000;

    explicit CEventInfoDialog(const EventInfoValues& values, QWidget* parent = nullptr);

    /** The values as edited; the print template name is passed through untouched. */
    EventInfoValues values() const { return m_values; }

    void accept() override;

private:
    EventInfoValues m_values;
    QLineEdit* m_eventName = nullptr;
    std::array<QLineEdit*, 5> m_eventStrings{};
    QLineEdit* m_printCounter = nullptr;
    QString m_shownCounter;
};
