/*
 * Derives the manifest path by text alone, without touching the disk.
 */
#include "event/ManifestPath.h"

QString ManifestPathFor(const QString& settingsPath)
{
    if (settingsPath.isEmpty())
        return {};
    QString path = settingsPath;
    path.replace(u'\\', u'/');
    if (path.size() >= 2 && path.at(1) == u':')
        path.remove(0, 2);
    // Without a slash this is -1, and left(0) keeps nothing.
    const qsizetype slash = path.lastIndexOf(u'/');
    return path.left(slash + 1) + QStringLiteral("manifest.xml");
}
