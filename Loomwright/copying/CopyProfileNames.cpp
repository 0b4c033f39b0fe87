/*
 * Builds the texts and name suggestions for a profile copy from path strings and from what the
 * folders on disk hold.
 */
#include "copying/CopyProfileNames.h"

#include "copying/CloneNames.h"

#include <QDir>
#include <QFileInfo>

QString CopyProfileText(const QString& sourceSettingsPath, const QString& destinationFolder)
{
    QString source = sourceSettingsPath;
    QString destination = destinationFolder;
    // Strips one shared leading folder per round. "/ev/a/p/settings.xml" and "/ev/a/q" lose "",
    // "ev" and "a", leaving "p/settings.xml" and "q"; with no slash left in "q" the loop ends, so
    // the last name of a path is never stripped.
    for (;;) {
        const qsizetype sourceSlash = source.indexOf(u'/');
        const qsizetype destinationSlash = destination.indexOf(u'/');
        if (sourceSlash < 0 || destinationSlash < 0 || source.left(sourceSlash) != destination.left(destinationSlash))
            break;
        source.remove(0, sourceSlash + 1);
        destination.remove(0, destinationSlash + 1);
    }
    return QStringLiteral("Copy profile: ") + source + QStringLiteral("\nto: ") + destination;
}

QString SuggestedProfileSubfolder(const QString& sourceSettingsPath, const QString& eventFolder)
{
    QString name = QFileInfo(QFileInfo(sourceSettingsPath).absolutePath()).fileName();
    // Cuts at the last dot only: "wide.v2.old" becomes "wide.v2". A name whose only dot comes
    // first becomes empty and gives no suggestion.
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name.truncate(dot);
    return name.isEmpty() || EntryExists(eventFolder, name) ? QString() : name;
}

QStringList SubfolderNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}
