#pragma once

#include "event/EventInfo.h"

#include <QList>
#include <QSet>
#include <QString>

/**
 * The editor's list of events and its events.xml: the list as edited (kept sorted by title), the
 * list as last loaded or saved, and the open file with its folder, which holds the event folders.
 *
 * events.xml is a "quillon_ravaz" document with one "events" element; an entry with an
 * "event_info" text names the event's folder (list form), an entry without one carries the whole
 * event (a legacy event, written back in full). A folder name must be one plain path component.
 */
class EventsList
{
public:
    QList<CEventInfo> currentEvents;
    QList<CEventInfo> savedEvents;
    /** The open events.xml; empty while none is open. */
    QString eventsPathname;
    /** The folder of the event folders; ends with "/" once a file is open. */
    QString eventsRootFolder;

    bool IsEventListModified() const;
    /** Sorts by title ignoring case; events with equal titles keep their order. */
    void SortEvents();
    /** Every title of the list. */
    QSet<QString> EventTitles() const;

    /**
     * Loads an events file. On success the lists, the path and the folder are replaced, folder
     * names that differ from a folder on disk only in case are corrected (which leaves the list
     * modified), and *report holds the warnings and errors to show (empty when none). On failure
     * nothing changes and *error holds the text to show.
     */
    bool LoadEventsFile(const QString& path, QString* error, QString* report);

    /** Sorts, then writes the file when the list is modified; false with *error set when that fails. */
    bool SaveEvents(QString* error);

    /**
     * Makes path the open file with an empty list and writes it as a new events file. The new
     * path stays set when writing fails (false, *error set).
     */
    bool CreateEventsFile(const QString& path, QString* error);

    /** The folder of a file path, ending with "/". */
    static QString FolderOf(const QString& path);
};
