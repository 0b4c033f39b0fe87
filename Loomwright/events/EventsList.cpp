/*
 * Keeps the edited list of events beside the list as last loaded or saved, and detects changes by
 * comparing the two. Loading parses into local lists and replaces the members only after parsing
 * has succeeded. Saving writes to the path set by the last load or creation, so one of these has
 * to come first.
 */
#include "events/EventsList.h"

#include "events/EventsXml.h"
#include "model/XmlFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace {

char16_t foldAscii(char16_t u)
{
    // Folds A to Z alone: "A" (65) becomes 97, "a", while an accented capital keeps its code.
    return (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
}

// The order of CSortStringArray: A-Z taken as a-z, then UTF-16 order.
bool titleLess(const CEventInfo& a, const CEventInfo& b)
{
    return std::lexicographical_compare(a.title.begin(), a.title.end(), b.title.begin(), b.title.end(),
                                        [](QChar x, QChar y) { return foldAscii(x.unicode()) < foldAscii(y.unicode()); });
}

bool writeFile(const QList<CEventInfo>& events, const QString& path, QString* error)
{
    pugi::xml_document document;
    EventsXml::Write(events, document);
    if (XmlFile::Save(document, path))
        return true;
    if (error)
        *error = QStringLiteral("Error saving events file:\n") + path;
    return false;
}

// Corrects folder names that match a folder on disk only ignoring case; reports the others.
QStringList checkEventFolders(QList<CEventInfo>& events, const QString& root)
{
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    QStringList report;
    for (CEventInfo& event : events) {
        // An exact match is accepted first, so when "party" and "Party" both exist on disk, the
        // event keeps the one it names.
        if (event.legacy || event.folderName.isEmpty() || folders.contains(event.folderName))
            continue;
        const auto match = std::find_if(folders.begin(), folders.end(), [&](const QString& folder) {
            return folder.compare(event.folderName, Qt::CaseInsensitive) == 0;
        });
        if (match != folders.end()) {
            event.folderName = *match;
            report.append(QStringLiteral("WARNING: Event '%1' subfolder updated (upper/lower case mismatch)").arg(event.title));
        } else {
            // The two-argument form fills both places in one pass, so a "%2" inside a title stays
            // plain text.
            report.append(QStringLiteral("ERROR: Event '%1' subfolder not found: %2").arg(event.title, event.folderName));
        }
    }
    return report;
}

} // namespace

bool EventsList::IsEventListModified() const
{
    return currentEvents != savedEvents;
}

void EventsList::SortEvents()
{
    std::stable_sort(currentEvents.begin(), currentEvents.end(), titleLess);
}

QSet<QString> EventsList::EventTitles() const
{
    QSet<QString> titles;
    for (const CEventInfo& event : currentEvents)
        titles.insert(event.title);
    return titles;
}

QString EventsList::FolderOf(const QString& path)
{
    QString folder = QFileInfo(path).absolutePath();
    // absolutePath() ends with a slash only for a root such as "/", where adding another would
    // give "//".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool EventsList::LoadEventsFile(const QString& path, QString* error, QString* report)
{
    pugi::xml_document document;
    if (!XmlFile::Load(path, document)) {
        if (error)
            *error = QStringLiteral("Error loading XML file:\n") + path;
        return false;
    }
    const QString folder = FolderOf(path);
    QStringList lines;
    QList<CEventInfo> events;
    try {
        events = EventsXml::Read(document, folder, &lines);
    } catch (const std::runtime_error& failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return false;
    }
    // Taken before the folder names are corrected and the list is sorted, so it keeps the file's
    // names and order. A correction or a new order therefore shows up as a modification.
    savedEvents = events;
    lines += checkEventFolders(events, folder);
    currentEvents = events;
    eventsPathname = path;
    eventsRootFolder = folder;
    SortEvents();
    if (report)
        *report = lines.join(u'\n').trimmed();
    return true;
}

bool EventsList::SaveEvents(QString* error)
{
    // Sorting comes before the comparison because the order of the events counts in it.
    SortEvents();
    if (!IsEventListModified())
        return true;
    if (!writeFile(currentEvents, eventsPathname, error))
        return false;
    // Updated only after a successful write, so a failed save leaves the list modified and can be
    // tried again.
    savedEvents = currentEvents;
    return true;
}

bool EventsList::CreateEventsFile(const QString& path, QString* error)
{
    eventsPathname = path;
    eventsRootFolder = FolderOf(path);
    currentEvents.clear();
    savedEvents.clear();
    return writeFile(currentEvents, path, error);
}
