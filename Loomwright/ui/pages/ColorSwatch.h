#pragma once

#include "model/ColorRGBA.h"

#include <QLabel>

/** A colour swatch of a settings page: a fixed-size bitmap filled with a colour's red, green and blue. */
class ColorSwatch : public QLabel
{
    Q_OBJECT

public:
    ColorSwatch(QWidget* parent, const char* id);

    void setColor(const CColorRGBA& color);
};
