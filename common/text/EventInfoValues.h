#pragma once

#include <QString>

#include <array>

/**
 * The hub's copies of the event-info values that placeholders show ("{eventName}",
 * "{printQuotaUsed}", ...). The hub refreshes them on its timer; BuildTokenMap reads them.
 * Safe to set and read from any thread.
 */
struct EventInfoValues
{
    QString printTemplateName;
    QString eventName;
    std::array<QString, 5> eventStrings;
    quint32 printCounter = 0; // as stored, a DWORD

    static EventInfoValues current();
    static void setCurrent(const EventInfoValues& values);
};
