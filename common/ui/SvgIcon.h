#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

/** A program's icon drawn from its SVG resource as a square picture of size pixels; null when the SVG cannot be read. */
QPixmap SvgIconPixmap(const QString& resource, int size);
/** The icon from the SVG resource at every size a window or task bar asks for. */
QIcon SvgIcon(const QString& resource);
