#pragma once

#include <QString>
#include <QStringList>

/**
 * The item a drop-down list of fixed words shows for a stored text: the first item that begins
 * with the text, ignoring case; -1 when none does.
 */
int FindWordItem(const QStringList& items, const QString& stored);
