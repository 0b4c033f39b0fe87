/*
 * Renders an SVG resource into square pixmaps, which SvgIcon gathers into one icon at several
 * sizes.
 */
#include "ui/SvgIcon.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap SvgIconPixmap(const QString& resource, int size)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return {};
    QPixmap picture(size, size);
    // A new QPixmap has undefined content, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

QIcon SvgIcon(const QString& resource)
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(SvgIconPixmap(resource, size));
    return icon;
}
