#pragma once

#include "text/EventInfoValues.h"

#include <QString>

class HubState;
class RegistryKey;

/**
 * The event info in its own registry key, shared with other programs: PrintTemplateName,
 * EventName, EventString1 to EventString5 and PrintCounter. The key is created when missing.
 * A value that is absent or of another type leaves the hub's copy as it was.
 */
namespace EventInfoRegistry {

inline const QString kKeyPath = QStringLiteral("SOFTWARE\\QuillonSystems\\Event Info");

/** Refreshes values from the key (re-read from its file only when that changed). */
void ReadEventInfo(RegistryKey& key, EventInfoValues& values);

/**
 * Writes what the Event Info dialog edits: EventName, the five strings and, when the operator
 * changed it (or no DWORD is stored), PrintCounter, so that prints counted by others while the
 * dialog was open are not undone.
 */
void WriteEventInfo(const EventInfoValues& values, bool counterChanged);

/**
 * After a print job of `printed` prints: lowers PrintCounter by that many, not below 0, as one
 * locked read-modify-write against other programs, updates the hub's copies and adds the prints
 * to the run's print total (also when the key cannot be written).
 */
void DecrementPrintCounter(int printed, HubState& state);

} // namespace EventInfoRegistry
