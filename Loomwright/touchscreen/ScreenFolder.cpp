/*
 * Derives from a profile's settings where its screen images lie, what the editor's title bar says
 * and how large the canvas is. The settings file's folder is worked out first, and the sub-folder
 * setting must then pass ResolveSafePath. Only the title joins the two unchecked, as text to show
 * when that check gave nothing.
 */
#include "touchscreen/ScreenFolder.h"

#include "fs/SafePath.h"
#include "model/PhotoboothSettings.h"

#include <QFileInfo>

namespace {

QString settingsFolder(const CPhotoboothSettings& settings)
{
    if (settings.settingsPath.isEmpty())
        return {};
    QString path = settings.settingsPath;
    // Outside Windows a backslash is an ordinary character, so a path written with them would
    // count as one file name and lose its folder.
    path.replace(u'\\', u'/');
    return QFileInfo(path).absolutePath();
}

QString withoutTrailingSlashes(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

QString ScreenFolderOf(const CPhotoboothSettings& settings)
{
    const QString folder = settingsFolder(settings);
    if (folder.isEmpty())
        return {};
    QString relative = settings.screenFolder;
    relative.replace(u'\\', u'/');
    while (relative.endsWith(u'/'))
        relative.chop(1);
    if (relative.isEmpty() || relative == u".")
        return folder;
    return ResolveSafePath(folder, relative).value_or(QString());
}

QString TouchscreenWindowTitle(const CPhotoboothSettings& settings)
{
    QString shown = ScreenFolderOf(settings);
    // No folder although a path is set means the setting was refused, so it is shown as written:
    // "/p" with "../x/" gives "/p/../x".
    if (shown.isEmpty() && !settings.settingsPath.isEmpty())
        shown = withoutTrailingSlashes(settingsFolder(settings) + u'/' + QString(settings.screenFolder).replace(u'\\', u'/'));
    return QStringLiteral("Touchscreen Settings: ") + shown;
}

QSize CanvasSizeOf(int screenAspectRatio, bool landscape)
{
    QSize size;
    switch (screenAspectRatio) {
    case 1:
        size = {2388, 1668};
        break;
    case 2:
        size = {1920, 1080};
        break;
    case 3:
        size = {2436, 1125};
        break;
    case 4:
        size = {2360, 1640};
        break;
    default:
        size = {2048, 1536};
        break;
    }
    return landscape ? size : size.transposed();
}
