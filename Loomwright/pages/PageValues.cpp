/*
 * Converts between settings values and what controls show.
 */
#include "pages/PageValues.h"

int FindItemStartingWith(const QStringList& items, const QString& text)
{
    for (int index = 0; index < items.size(); ++index) {
        // An empty text matches the first item, since every string starts with it.
        if (items.at(index).startsWith(text, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

QColor SwatchColor(const CColorRGBA& color)
{
    // Red is the lowest byte, so 0x0000ff gives pure red.
    const quint32 rgb = color.ToColorref();
    return QColor(int(rgb & 0xff), int(rgb >> 8 & 0xff), int(rgb >> 16 & 0xff));
}

CColorRGBA PickedColor(const QColor& picked, double alpha)
{
    return {picked.red() / 255.0, picked.green() / 255.0, picked.blue() / 255.0, alpha};
}
