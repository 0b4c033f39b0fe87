#pragma once

#include "event/EventInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

/** Reading and writing the document of events.xml. */
namespace EventsXml {

/**
 * Reads every child of "events" as one event, in file order, with the folder of the file as events
 * root. An entry whose folder name is not one plain path component is left out, with a line in
 * *refused. Throws std::runtime_error with the text to show when the root is not "quillon_ravaz".
 */
QList<CEventInfo> Read(const pugi::xml_document& document, const QString& folder, QStringList* refused);

/** The document of the list: legacy events in full, the others as entries naming their folder. */
void Write(const QList<CEventInfo>& events, pugi::xml_document& document);

/** True when name can be the folder of an event: one path component, not "." or "..". */
bool IsPlainFolderName(const QString& name);

} // namespace EventsXml
