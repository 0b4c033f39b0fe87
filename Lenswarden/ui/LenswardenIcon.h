#pragma once

#include <QIcon>
#include <QPixmap>

/** The program's own icon, drawn from its SVG at each size asked for. */
namespace LenswardenIcon {

QIcon icon();
/** The icon as a square picture of size pixels; a null pixmap when the SVG cannot be read. */
QPixmap pixmap(int size);

} // namespace LenswardenIcon
