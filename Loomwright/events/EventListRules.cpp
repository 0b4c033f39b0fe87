/*
 * Answers questions about listed events and their folders without changing either. Whether two
 * folders are the same is decided by canonical paths, while listed events are matched by the text
 * of their names. The deletion check returns a path or a refusal and leaves the moving to its
 * caller.
 */
#include "events/EventListRules.h"

#include "copying/CloneNames.h"
#include "event/FolderPaths.h"

#include <QFileInfo>

EventPath SplitEventPath(const QString& path)
{
    QString folder = path;
    folder.replace(u'\\', u'/');
    // Keeps the text up to the last slash: "/x/Party/a.xml" becomes "/x/Party/", then "/x/Party".
    // Without a slash nothing remains, and both parts come out empty.
    folder = folder.left(folder.lastIndexOf(u'/') + 1);
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    const qsizetype slash = folder.lastIndexOf(u'/');
    return {folder.left(slash + 1), folder.mid(slash + 1)};
}

bool IsSameFolder(const QString& first, const QString& second)
{
    const QString a = QFileInfo(first).canonicalFilePath();
    // A missing path has an empty canonical path, so without the first test two missing folders
    // would count as the same.
    return !a.isEmpty() && a == QFileInfo(second).canonicalFilePath();
}

bool HasEventInfoFile(const CEventInfo& event, const QString& eventsRoot)
{
    return !event.legacy && !event.folderName.isEmpty()
        && QFileInfo(JoinFolder(JoinFolder(eventsRoot, event.folderName), QStringLiteral("event_info.xml"))).isFile();
}

std::optional<CEventInfo> ListedEventForFolder(const QList<CEventInfo>& events, const QString& folderName)
{
    // The slash lets "Party" match "Party/a.xml" but not "Party2/a.xml".
    const QString prefix = folderName + u'/';
    for (const CEventInfo& event : events) {
        if (event.folderName.compare(folderName, Qt::CaseInsensitive) == 0)
            return event;
        if (!event.legacy)
            continue;
        for (const CProfile& profile : event.profiles) {
            if (profile.landscapePath.startsWith(prefix, Qt::CaseInsensitive)
                || profile.portraitPath.startsWith(prefix, Qt::CaseInsensitive))
                return event;
        }
    }
    return std::nullopt;
}

QString ImportedEventTitle(const QList<CEventInfo>& events, const QString& title, const QString& folderName)
{
    if (!HasEventTitled(events, title))
        return title;
    return HasEventTitled(events, folderName) ? title + QStringLiteral(" (copy)") : folderName;
}

std::optional<QString> DeletableEventFolder(const CEventInfo& event, const QString& eventsRoot, QString* refusal)
{
    const QString folder = WithoutTrailingSeparators(JoinFolder(eventsRoot, event.folderName));
    const auto refuse = [&](const QString& text) -> std::optional<QString> {
        if (refusal)
            *refusal = text;
        return std::nullopt;
    };
    if (event.legacy || event.folderName.isEmpty())
        return refuse(QStringLiteral("ERROR: Old beta style event.\nPlease edit and save the event to update it before deleting it"));
    const QString name = event.folderName;
    const QString notEventFolder = QStringLiteral("ERROR: not an event folder of the events folder:\n") + folder;
    // Joined to the root, such names would point at the root itself, its parent or something other
    // than a direct child.
    if (name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\'))
        return refuse(notEventFolder);
    const QFileInfo entry(folder);
    // exists() follows links, so a dangling link looks missing; the link test sends it on to the
    // refusal below.
    if (!entry.exists() && !entry.isSymLink())
        return folder;
    if (entry.isSymLink() || !entry.isDir() || !IsSameFolder(entry.absolutePath(), eventsRoot)
        || IsSameFolder(folder, eventsRoot))
        return refuse(notEventFolder);
    return folder;
}
