/*
 * Converts between the events document and a list of events. Reading tells two forms of entry
 * apart by their event_info text: without it the whole element goes to ReadEventElement, with it
 * the folder and a few texts are taken here. Writing chooses the form by the event's legacy flag.
 */
#include "events/EventsXml.h"

#include "model/ProgramVersion.h"
#include "model/XmlElements.h"

#include <stdexcept>
#include <string_view>

namespace EventsXml {

namespace {

QString childText(pugi::xml_node event, const char* name)
{
    return ElementText(event.child(name)).trimmed();
}

// The folder of a list entry: the text before its last "/", unless that is its first character.
QString folderNameOf(const QString& eventInfo)
{
    // "Party/event_info.xml" gives "Party". "event_info.xml" and "/event_info.xml" give an empty
    // name, and "a/b/event_info.xml" gives "a/b"; Read leaves all three out.
    const qsizetype slash = eventInfo.lastIndexOf(u'/');
    return slash > 0 ? eventInfo.left(slash) : QString();
}

} // namespace

bool IsPlainFolderName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

QList<CEventInfo> Read(const pugi::xml_document& document, const QString& folder, QStringList* refused)
{
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "quillon_ravaz")
        throw std::runtime_error(
            (QStringLiteral("Error: <quillon_ravaz> tag not found\nRoot tag: ") + QString::fromUtf8(root.name()))
                .toStdString());
    QList<CEventInfo> events;
    for (const pugi::xml_node entry : root.child("events").children()) {
        // children() also yields comments and text, which are not events.
        if (entry.type() != pugi::node_element)
            continue;
        CEventInfo event;
        const QString eventInfo = childText(entry, "event_info");
        if (eventInfo.isEmpty()) {
            event.ReadEventElement(entry, folder, refused);
            events.append(event);
            continue;
        }
        event.eventsRoot = folder;
        event.folderName = folderNameOf(eventInfo);
        event.title = childText(entry, "title");
        event.description = childText(entry, "description");
        event.galleryId = childText(entry, "eventMarlinGalleryId");
        // The name is later joined to the events root, so a separator or ".." could lead to a
        // place other than a direct child.
        if (!IsPlainFolderName(event.folderName)) {
            if (refused)
                refused->append(QStringLiteral("ERROR: Event '%1' left out, its folder is not a plain folder name: %2")
                                    .arg(event.title, eventInfo));
            continue;
        }
        events.append(event);
    }
    return events;
}

void Write(const QList<CEventInfo>& events, pugi::xml_document& document)
{
    // Clears earlier content, so that the document ends up with a single root element.
    document.reset();
    pugi::xml_node root = document.append_child("quillon_ravaz");
    AppendTextAttribute(root, "version", ProgramVersionText());
    pugi::xml_node list = root.append_child("events");
    for (const CEventInfo& event : events)
        event.WriteEventElement(list, event.legacy);
}

} // namespace EventsXml
