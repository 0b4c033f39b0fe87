#pragma once

#include <QString>

class EventsList;
struct EventSkeleton;
struct SetupAnswers;

/**
 * Generating a new event into the folders made for its skeleton. A step that fails throws
 * std::runtime_error with the text to show the user; files written before stay on disk.
 */

/** Draws every screen of the event into its settings folder, its touch actions into skeleton.settings. */
void GenerateEventScreens(EventSkeleton& skeleton, const SetupAnswers& answers);

/**
 * Writes settings.xml, then the settings folder's manifest.xml, then the event's event_info.xml.
 * Throws "Unable to save event settings file:\n" + path, or "Unable to save event info in folder:\n"
 * + the event folder.
 */
void WriteEventOutput(EventSkeleton& skeleton);

/** GenerateEventScreens, then WriteEventOutput. */
void GenerateEvent(EventSkeleton& skeleton, const SetupAnswers& answers);

/** Appends the new event to the list and sorts it by title. */
void AddCreatedEvent(EventsList& events, const EventSkeleton& skeleton);

/** "Event '<name>' created". */
QString EventCreatedText(const QString& eventName);
