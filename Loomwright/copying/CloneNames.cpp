/*
 * Finds a free name pair for a copied event by testing folders on disk and titles in the given
 * list. Both names are reduced to their base and numbered alike until neither is taken. Nothing is
 * created or reserved here.
 */
#include "copying/CloneNames.h"

#include "event/FolderPaths.h"

#include <QFileInfo>

#include <algorithm>

namespace {

QString baseName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // "Party (Copy 3)" is cut to "Party". A match at position 0 is ignored, as it would leave an
    // empty base.
    const qsizetype copy = trimmed.toLower().indexOf(u"(copy");
    return copy > 0 ? trimmed.left(copy).trimmed() : trimmed;
}

QString numbered(const QString& base, int number)
{
    return number > 1 ? base + QStringLiteral(" (copy %1)").arg(number) : base + QStringLiteral(" (copy)");
}

} // namespace

bool EntryExists(const QString& root, const QString& name)
{
    const QFileInfo entry(JoinFolder(root, name));
    // exists follows links and is false for a broken one, yet the name is still occupied, hence
    // the second test.
    return entry.exists() || entry.isSymLink();
}

bool HasEventTitled(const QList<CEventInfo>& events, const QString& title)
{
    for (const CEventInfo& event : events) {
        if (event.title.compare(title, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

CloneNames SuggestCloneNames(const QString& sourceTitle, const QString& sourceFolder, const QString& destinationRoot,
                             const QList<CEventInfo>& events, bool importMode)
{
    if (importMode && !EntryExists(destinationRoot, sourceFolder.trimmed())
        && !HasEventTitled(events, sourceTitle.trimmed()))
        return {sourceTitle.trimmed(), sourceFolder.trimmed()};

    const QString title = baseName(sourceTitle);
    const QString folder = baseName(sourceFolder);
    int folderNumber = 1;
    while (EntryExists(destinationRoot, numbered(folder, folderNumber)))
        ++folderNumber;
    int titleNumber = 1;
    while (HasEventTitled(events, numbered(title, titleNumber)))
        ++titleNumber;
    // The larger number may still be taken on the other side; both must be free.
    int number = std::max(folderNumber, titleNumber);
    while (EntryExists(destinationRoot, numbered(folder, number)) || HasEventTitled(events, numbered(title, number)))
        ++number;
    return {numbered(title, number), numbered(folder, number)};
}
