#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

/** One touch action the booth app performs, with the classes of screens it may be placed on. */
struct TouchActionRow
{
    QString name;
    QString description;
    quint64 mask = 0;
};

/** The 487 rows in catalogue order; names are unique. Built once. */
const std::vector<TouchActionRow>& TouchActionCatalogue();

/** The index of the row whose name equals text exactly, -1 when there is none. */
int FindTouchActionIndex(const QString& text);

/**
 * Whether a touch action text belongs on a screen. Off keyboard screens the text must be a
 * catalogue name whose mask shares a bit with the screen's. On a keyboard screen (mask exactly
 * KeyboardScreenMask) it must be an item of a keyboard ("K:...") whose name K begins the title of
 * path (compared with case). path is a screen image or keyboard file; only its title counts.
 */
bool ActionFitsScreen(const QString& path, const QString& text, quint64 mask);
