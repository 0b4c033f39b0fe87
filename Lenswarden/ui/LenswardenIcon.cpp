#include "ui/LenswardenIcon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace LenswardenIcon {

QPixmap pixmap(int size)
{
    QSvgRenderer renderer(QStringLiteral(":/lenswarden/lenswarden.svg"));
    if (!renderer.isValid())
        return {};
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

QIcon icon()
{
    QIcon result;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        result.addPixmap(pixmap(size));
    return result;
}

} // namespace LenswardenIcon
