/*
 * Picks the themes root by looking for the user's folder on each call, so creating or removing it
 * needs no restart.
 */
#include "themes/ThemesFolder.h"

#include <QFileInfo>

#include "platform/KnownFolders.h"

QString DefaultThemesFolder()
{
    const QString own = KnownFolders::documents() + QStringLiteral("/Quillon Ruvaz for iPad/themes");
    if (QFileInfo(own).isDir())
        return own;
    return KnownFolders::programFolder(QStringLiteral("loomwright")) + QStringLiteral("/themes");
}
