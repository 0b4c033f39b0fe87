/*
 * Moves the event info between the hub's values and a registry key that other programs use too. A
 * read replaces a value only where the key yields one; writes run inside RegistryKey::update,
 * where the stored counter is looked at again before it is changed. DecrementPrintCounter also
 * brings the hub's current values and run counters up to date.
 */
#include "eventinfo/EventInfoRegistry.h"

#include "core/HubState.h"
#include "platform/RegistryKey.h"

namespace EventInfoRegistry {

namespace {

QString stringName(size_t index)
{
    // Names count from 1: index 0 is EventString1.
    return QStringLiteral("EventString") + QString::number(index + 1);
}

} // namespace

void ReadEventInfo(RegistryKey& key, EventInfoValues& values)
{
    // An update that sets nothing is enough to create the key.
    if (!key.exists())
        key.update([](RegistryKey&) {});
    key.sync();
    if (const auto text = key.stringValue(QStringLiteral("PrintTemplateName")))
        values.printTemplateName = *text;
    if (const auto text = key.stringValue(QStringLiteral("EventName")))
        values.eventName = *text;
    if (const auto counter = key.dwordValue(QStringLiteral("PrintCounter")))
        values.printCounter = *counter;
    for (size_t i = 0; i < values.eventStrings.size(); ++i) {
        if (const auto text = key.stringValue(stringName(i)))
            values.eventStrings[i] = *text;
    }
}

void WriteEventInfo(const EventInfoValues& values, bool counterChanged)
{
    RegistryKey key(kKeyPath);
    key.update([&](RegistryKey& k) {
        if (counterChanged || !k.dwordValue(QStringLiteral("PrintCounter")))
            k.setDword(QStringLiteral("PrintCounter"), values.printCounter);
        k.setString(QStringLiteral("EventName"), values.eventName);
        for (size_t i = 0; i < values.eventStrings.size(); ++i)
            k.setString(stringName(i), values.eventStrings[i]);
    });
}

void DecrementPrintCounter(int printed, HubState& state)
{
    // The hub's own counter is the starting point when the key holds none.
    EventInfoValues values = EventInfoValues::current();
    RegistryKey key(kKeyPath);
    const bool stored = key.update([&](RegistryKey& k) {
        if (const auto counter = k.dwordValue(QStringLiteral("PrintCounter")))
            values.printCounter = *counter;
        // Tested before the cast below: -1 as quint32 would be 4294967295 and bring the counter to
        // 0.
        if (printed > 0) {
            // With 3 left and 5 printed, min gives 3 and the counter ends at 0; a plain
            // subtraction would wrap around.
            values.printCounter -= std::min(values.printCounter, quint32(printed));
            k.setDword(QStringLiteral("PrintCounter"), values.printCounter);
        }
    });
    if (stored) {
        // Read afresh so that other fields changed since the first read are kept; the counter
        // alone is carried over.
        EventInfoValues latest = EventInfoValues::current();
        latest.printCounter = values.printCounter;
        EventInfoValues::setCurrent(latest);
    }
    state.AddToCounters(RunCounters{printed, 0, 0});
}

} // namespace EventInfoRegistry
