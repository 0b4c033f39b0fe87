#pragma once

#include <QString>
#include <QStringList>

/**
 * The folder whose sub-folders are the themes: "themes" beside the program, unless the user's
 * documents folder holds "Quillon Ruvaz for iPad/themes", which then wins even when it is empty.
 * An empty documentsFolder means the documents folder is not known.
 */
QString ChooseThemesFolder(const QString& programFolder, const QString& documentsFolder);

/** The names of the theme folders, sorted as the theme list shows them (ignoring case). */
QStringList ListThemes(const QString& themesFolder);
