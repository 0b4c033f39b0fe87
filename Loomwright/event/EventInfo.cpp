/*
 * Reads an event's record from XML and writes it back. LoadEventInfo checks the document's outer
 * elements and passes the event element to ReadEventElement, which hands the profiles on to
 * ReadProfiles; there, paths are normalised and held to the event folder. SaveEventInfo builds a
 * new document through WriteEventElement. The file's place comes from eventsRoot and folderName,
 * so folderName must be set before a load. Load failures are thrown, while save failures come back
 * as false.
 */
#include "event/EventInfo.h"

#include "event/EventId.h"
#include "event/ManifestPath.h"
#include "fs/SafePath.h"
#include "model/ProgramVersion.h"
#include "model/XmlElements.h"
#include "model/XmlFile.h"
#include "model/XmlText.h"
#include "text/Numbers.h"

#include <QSet>

#include <stdexcept>
#include <string_view>

namespace {

// The message is UTF-8 with the path on a second line; code that shows what() has to decode it as
// UTF-8.
[[noreturn]] void fail(const char* text, const QString& path)
{
    throw std::runtime_error((QString::fromUtf8(text) + u'\n' + path).toStdString());
}

void readTrimmed(pugi::xml_node event, const char* name, QString& member)
{
    // A missing element leaves the member's earlier value, which is then only trimmed. An element
    // that is present but empty clears it.
    if (const pugi::xml_node child = event.child(name))
        member = ElementText(child);
    member = member.trimmed();
}

void appendText(pugi::xml_node parent, const char* name, const QString& text)
{
    SetElementText(parent.append_child(name), text);
}

} // namespace

QString CEventInfo::GetEventFolder() const
{
    // No separator is added here: "/ev/" and "party" give "/ev/party", so a root without its final
    // slash would name a different folder.
    return eventsRoot + folderName;
}

QString CEventInfo::GetFilePath(const QString& name) const
{
    if (name.isEmpty())
        return {};
    const QString folder = GetEventFolder();
    // The folder ends with a slash when folderName is empty, as the root then stands alone; a
    // second slash is avoided.
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString CEventInfo::GetEventInfoPath() const
{
    return GetFilePath(QStringLiteral("event_info.xml"));
}

bool CEventInfo::LoadEventInfo(const QString& root, QStringList* refusedPaths)
{
    // Must come before GetEventInfoPath, which reads it. It stays changed even when the load then
    // fails.
    eventsRoot = root;
    const QString path = GetEventInfoPath();
    pugi::xml_document document;
    // This and the three checks below throw instead of returning false, so a caller needs a
    // handler and not just a test of the result.
    if (!XmlFile::Load(path, document))
        fail("Error loading XML file:", path);
    const pugi::xml_node top = document.document_element();
    if (std::string_view(top.name()) != "quillon_ravaz")
        fail("XML file is not a Quillon Ruvaz XML file:", path);
    const pugi::xml_node info = top.child("event_info");
    if (!info)
        fail("XML file is not an event info file:", path);
    const pugi::xml_node event = info.child("event");
    if (!event)
        fail("event info doesn't contain any event information:", path);
    // ReadProfiles appends, so a second load would otherwise double the list. Clearing waits until
    // the checks have passed, so a rejected file leaves the old profiles in place.
    profiles.clear();
    ReadEventElement(event, root, refusedPaths);
    return true;
}

void CEventInfo::ReadEventElement(pugi::xml_node event, const QString& root, QStringList* refusedPaths)
{
    // Whether the event is legacy depends solely on folderName, which the XML does not supply
    // here; the caller sets it beforehand.
    legacy = folderName.isEmpty();
    eventsRoot = root;
    readTrimmed(event, "title", title);
    readTrimmed(event, "description", description);
    readTrimmed(event, "eventMarlinGalleryId", galleryId);
    readTrimmed(event, "password", password);
    readTrimmed(event, "passwordHint", passwordHint);
    if (const pugi::xml_node profilesElement = event.child("profiles")) {
        // An absent attribute keeps the number the record already had, as with the text members.
        if (const pugi::xml_attribute attribute = profilesElement.attribute("default"))
            defaultProfile = ParseLeadingInt(attribute.value());
        if (const pugi::xml_attribute attribute = profilesElement.attribute("initial"))
            initialProfile = ParseLeadingInt(attribute.value());
        ReadProfiles(profilesElement, refusedPaths);
    }
}

void CEventInfo::ReadProfiles(pugi::xml_node profilesElement, QStringList* refusedPaths)
{
    // Tracks ids within this call only; profiles already in the list are not looked at.
    QSet<int> seen;
    for (const pugi::xml_node child : profilesElement.children()) {
        if (std::string_view(child.name()) != "profile")
            continue;
        CProfile profile;
        profile.id = ParseLeadingInt(child.attribute("id").value());
        // Reads one orientation's path. A refused path is emptied on its own, so the profile lives
        // on if its other orientation is usable.
        auto readPath = [&](const char* name, QString& path) {
            if (const pugi::xml_node element = child.child(name))
                path = NormaliseProfilePath(ElementText(element), false);
            // A file names only settings below its own event folder.
            if (!path.isEmpty() && !IsInsideEventFolder(path)) {
                if (refusedPaths)
                    refusedPaths->append(QStringLiteral("Settings path outside the event folder ignored:\n") + path);
                path.clear();
            }
        };
        readPath("portrait", profile.portraitPath);
        readPath("landscape", profile.landscapePath);
        // Tested after the paths were filtered, so a profile whose paths were both refused is
        // dropped. Its id is not marked as seen, and a later profile with the same id can still
        // take the place. Of two usable profiles with id 3 the first wins; ids 0 and 11 are
        // skipped.
        if (profile.id < 1 || profile.id > 10 || (profile.portraitPath.isEmpty() && profile.landscapePath.isEmpty())
            || seen.contains(profile.id))
            continue;
        seen.insert(profile.id);
        profiles.append(profile);
    }
}

bool CEventInfo::IsInsideEventFolder(const QString& path) const
{
    // With neither root nor folder name set, paths are checked against the current folder, so the
    // check always has a base.
    const QString folder = GetEventFolder();
    return ResolveSafePath(folder.isEmpty() ? QStringLiteral(".") : folder, path).has_value();
}

QString CEventInfo::NormaliseProfilePath(const QString& path, bool takeFolder)
{
    QString result = path.trimmed();
    // Separators are unified before the search below, so paths written with backslashes are split
    // as well.
    result.replace(u'\\', u'/');
    if (takeFolder && !result.isEmpty()) {
        const qsizetype slash = result.indexOf(u'/');
        // "party/landscape/settings.xml" has its first slash at 5, so "party" may become the
        // folder name and "landscape/settings.xml" is returned. A path without a slash, or with
        // one at the very start, is returned whole.
        if (slash >= 1) {
            if (folderName.isEmpty())
                folderName = result.left(slash);
            result = result.mid(slash + 1);
        }
    }
    return result;
}

void CEventInfo::ConvertLegacyEvent()
{
    // The flag makes a second call harmless: without it, "landscape/settings.xml" would lose
    // another folder and become "settings.xml".
    if (legacy) {
        for (CProfile& profile : profiles) {
            // Landscape goes first, so when both paths carry a folder, the landscape one names the
            // event.
            profile.landscapePath = NormaliseProfilePath(profile.landscapePath, true);
            profile.portraitPath = NormaliseProfilePath(profile.portraitPath, true);
        }
    }
    legacy = false;
}

bool CEventInfo::SaveEventInfo(QString* error)
{
    // Tested before anything is built, since without a folder the file would have no place of its
    // own.
    if (GetEventFolder().isEmpty()) {
        if (error)
            *error = QStringLiteral("The event has no folder");
        return false;
    }
    // The document is built anew from the record, so elements of an older file that the record
    // does not hold are not carried over.
    pugi::xml_document document;
    pugi::xml_node top = document.append_child("quillon_ravaz");
    AppendTextAttribute(top, "version", ProgramVersionText());
    WriteEventElement(top.append_child("event_info"), true);
    if (!XmlFile::Save(document, GetEventInfoPath(), error))
        return false;
    // Cleared only after the file is written; a failed save leaves the event legacy.
    legacy = false;
    return true;
}

void CEventInfo::WriteEventElement(pugi::xml_node parent, bool full) const
{
    pugi::xml_node event = parent.append_child("event");
    // The id is taken from the texts as the record holds them, before XmlSafeText is applied for
    // the elements below.
    AppendTextAttribute(event, "id", EventIdFor(title, description));
    appendText(event, "title", XmlSafeText(title));
    appendText(event, "description", XmlSafeText(description));
    appendText(event, "eventMarlinGalleryId", XmlSafeText(galleryId));
    // The short form stops here: id, title, description, gallery id and the relative path of the
    // event's own file, such as "party/event_info.xml". The password and the profiles appear in
    // the full form only.
    if (!full) {
        QString entry = folderName + QStringLiteral("/event_info.xml");
        appendText(event, "event_info", entry.replace(u'\\', u'/'));
        return;
    }
    appendText(event, "password", XmlSafeText(password));
    appendText(event, "passwordHint", XmlSafeText(passwordHint));
    // Both parents are made before the loop, so one pass over the profiles fills them side by side
    // and manifests stays ahead of profiles in the file.
    pugi::xml_node manifests = event.append_child("manifests");
    pugi::xml_node profilesElement = event.append_child("profiles");
    AppendIntAttribute(profilesElement, "default", defaultProfile);
    AppendIntAttribute(profilesElement, "initial", initialProfile);
    for (const CProfile& profile : profiles) {
        for (const QString* path : {&profile.landscapePath, &profile.portraitPath}) {
            // Only a path that is set gets a manifest, yet the profile below always gets both
            // elements. A profile with just a landscape path thus adds one manifest and an empty
            // portrait element, which ReadProfiles reads back as no path.
            if (!path->isEmpty())
                appendText(manifests, "manifest", ManifestPathFor(*path));
        }
        pugi::xml_node element = profilesElement.append_child("profile");
        AppendIntAttribute(element, "id", profile.id);
        appendText(element, "landscape", profile.landscapePath);
        appendText(element, "portrait", profile.portraitPath);
    }
}
