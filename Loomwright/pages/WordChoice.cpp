/*
 * Matches stored words to list items by prefix, so "vid" finds "videos"; an empty text matches the
 * first item.
 */
#include "pages/WordChoice.h"

int FindWordItem(const QStringList& items, const QString& stored)
{
    for (int index = 0; index < items.size(); ++index) {
        if (items.at(index).startsWith(stored, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}
