#pragma once

#include "event/Profile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

/**
 * One event: a folder below the events root that holds event_info.xml and, per profile and orientation,
 * a settings.xml. The record is the content of event_info.xml and, in its list form, of one entry of
 * events.xml. A legacy event was read from events.xml without a folder of its own; ConvertLegacyEvent or
 * a successful SaveEventInfo ends that state.
 */
class CEventInfo
{
public:
    QString folderName;  // relative to the events root; empty for a legacy event
    QString eventsRoot;  // ends with a separator
    bool legacy = false;
    QString title;
    QString description;
    QString galleryId;   // element eventMarlinGalleryId
    QString password;    // stored-secret cipher text, kept as it is
    QString passwordHint;
    int defaultProfile = 0;
    int initialProfile = 0;
    QList<CProfile> profiles;

    bool operator==(const CEventInfo&) const = default;

    /** The events root followed directly by the folder name. */
    QString GetEventFolder() const;
    /** The path of a file in the event folder; empty for an empty name. */
    QString GetFilePath(const QString& name) const;
    QString GetEventInfoPath() const;

    /**
     * Reads event_info.xml of this event below eventsRoot. Throws std::runtime_error with the text to
     * show, the file's path appended. Profile paths that would leave the event folder are dropped and a
     * text for each is appended to refusedPaths.
     */
    bool LoadEventInfo(const QString& eventsRoot, QStringList* refusedPaths = nullptr);
    /** Fills the record from an "event" element; members whose elements are missing keep their values. */
    void ReadEventElement(pugi::xml_node event, const QString& eventsRoot, QStringList* refusedPaths = nullptr);
    /** Appends the profiles of a "profiles" element: ids 1 to 10, the first of an id, at least one path. */
    void ReadProfiles(pugi::xml_node profilesElement, QStringList* refusedPaths = nullptr);
    /**
     * Trims the path and gives it "/" separators. With takeFolder, a leading folder is cut off and
     * becomes the folder name when that is still empty.
     */
    QString NormaliseProfilePath(const QString& path, bool takeFolder);
    /** Gives a legacy event the folder of its first profile path and makes its paths relative to it. */
    void ConvertLegacyEvent();

    /** Writes event_info.xml atomically; false (with *error set) when there is no event folder or on failure. */
    bool SaveEventInfo(QString* error = nullptr);
    /** Appends the "event" element: the whole record (full) or the entry of events.xml. */
    void WriteEventElement(pugi::xml_node parent, bool full) const;

private:
    bool IsInsideEventFolder(const QString& path) const;
};
