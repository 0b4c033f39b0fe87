#pragma once

#include "model/ColorRGBA.h"

#include <QColor>
#include <QString>
#include <QStringList>

/**
 * How the settings pages show values in their controls and take them back, where a control
 * shows a setting other than as its plain text.
 */

/** The position of the first item that begins with text, ignoring case; -1 when none does. */
int FindItemStartingWith(const QStringList& items, const QString& text);

/** The colour a swatch shows: red, green and blue as bytes (value x 255 + 0.5, clamped); alpha is not shown. */
QColor SwatchColor(const CColorRGBA& color);

/** The colour picked in the colour chooser, each byte divided by 255, with the given alpha. */
CColorRGBA PickedColor(const QColor& picked, double alpha);
