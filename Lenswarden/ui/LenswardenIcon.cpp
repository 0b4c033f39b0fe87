/*
 * Both the icon and the pixmap are rendered from one embedded SVG resource, so they share one
 * drawing.
 */
#include "ui/LenswardenIcon.h"

#include "ui/SvgIcon.h"

namespace LenswardenIcon {

namespace {
const QString kResource = QStringLiteral(":/lenswarden/lenswarden.svg");
}

QPixmap pixmap(int size)
{
    return SvgIconPixmap(kResource, size);
}

QIcon icon()
{
    return SvgIcon(kResource);
}

} // namespace LenswardenIcon
