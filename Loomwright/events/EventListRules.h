#pragma once

#include "event/EventInfo.h"

#include <QList>
#include <QString>

#include <optional>

/** The rules of the events list's commands that need no window: paths, names and what may be deleted. */

/** The folder holding an event folder (ending with "/") and the event folder's name, from a file in it. */
struct EventPath
{
    QString parent;
    QString name;
};

/** "\" counts as "/"; "/x/events/Party/event_info.xml" gives "/x/events/" and "Party". */
EventPath SplitEventPath(const QString& path);

/** True when both name the same existing folder (links resolved). */
bool IsSameFolder(const QString& first, const QString& second);

/** An event of the current form: not legacy, with a folder whose event_info.xml exists below eventsRoot. */
bool HasEventInfoFile(const CEventInfo& event, const QString& eventsRoot);

/**
 * The event of the list that already stands for the folder: one with that folder name, or a legacy
 * event with a profile path below it (names compared ignoring case); nothing when none does.
 */
std::optional<CEventInfo> ListedEventForFolder(const QList<CEventInfo>& events, const QString& folderName);

/**
 * The title an event found in the events root is listed with: its own when no listed event has it
 * (ignoring case), else the folder name when that is free as a title, else the title + " (copy)".
 */
QString ImportedEventTitle(const QList<CEventInfo>& events, const QString& title, const QString& folderName);

/**
 * The folder that deleting the event may move to the trash: the event's own folder, a direct child
 * of the events root (canonical paths compared), not a link, and never the root itself. A folder
 * that is already gone is returned as named. Nothing, with *refusal set, otherwise.
 */
std::optional<QString> DeletableEventFolder(const CEventInfo& event, const QString& eventsRoot, QString* refusal);
