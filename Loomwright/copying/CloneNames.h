#pragma once

#include "event/EventInfo.h"

#include <QList>
#include <QString>

/** The title and folder suggested for a cloned or imported event; both carry the same number. */
struct CloneNames
{
    QString title;
    QString folder;
};

/**
 * "Party" gives "Party (copy)", or "Party (copy N)" with the smallest N for which neither the
 * folder exists in destinationRoot nor the title is listed (ignoring case); a name that already
 * carries "(copy" after its first character starts again from its base. An import keeps the
 * source's own title and folder when both are free.
 */
CloneNames SuggestCloneNames(const QString& sourceTitle, const QString& sourceFolder, const QString& destinationRoot,
                             const QList<CEventInfo>& events, bool importMode);

/** True when an entry of that name exists in root (a file, folder or link). */
bool EntryExists(const QString& root, const QString& name);

/** True when an event of the list has that title, ignoring case. */
bool HasEventTitled(const QList<CEventInfo>& events, const QString& title);
