/*
 * Picks the themes folder by looking at the disk at the time of the call, and lists its
 * sub-folders in a stable order.
 */
#include "wizard/ThemesFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString ChooseThemesFolder(const QString& programFolder, const QString& documentsFolder)
{
    if (!documentsFolder.isEmpty()) {
        const QString documentsThemes = QDir(documentsFolder).filePath(QStringLiteral("Quillon Ruvaz for iPad/themes"));
        if (QFileInfo(documentsThemes).isDir())
            return documentsThemes;
    }
    return QDir(programFolder).filePath(QStringLiteral("themes"));
}

QStringList ListThemes(const QString& themesFolder)
{
    // QDir treats an empty path as the current directory, so without this check unrelated folders
    // would be listed as themes.
    if (themesFolder.isEmpty())
        return {};
    // Hidden folders are listed too; plain files are not.
    QStringList themes = QDir(themesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // Names equal but for case keep a fixed order by their code units.
    std::sort(themes.begin(), themes.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return themes;
}
