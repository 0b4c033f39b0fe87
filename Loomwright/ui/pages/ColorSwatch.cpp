/*
 * Paints the colour into a pixmap the size of the label's contents, which is 40 by 20 less the box
 * frame.
 */
#include "ui/pages/ColorSwatch.h"

#include "pages/PageValues.h"

#include <QPixmap>

ColorSwatch::ColorSwatch(QWidget* parent, const char* id)
    : QLabel(parent)
{
    setObjectName(QLatin1String(id));
    setFixedSize(40, 20);
    setFrameShape(QFrame::Box);
}

void ColorSwatch::setColor(const CColorRGBA& color)
{
    QPixmap bitmap(contentsRect().size());
    bitmap.fill(SwatchColor(color));
    setPixmap(bitmap);
}
