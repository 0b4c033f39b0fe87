/*
 * Converts dialog units to pixels with two base sizes measured once from the font.
 */
#include "ui/DialogUnits.h"

#include <QFontMetrics>

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average width of the 52 letters, rounded, as the dialog manager takes it.
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves are rounded up: 338 pixels give 338 / 26 = 13, then 14 / 2 = 7.
    m_baseX = (letters / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QFont DialogUnits::dialogFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

QRect DialogUnits::rect(int x, int y, int width, int height) const
{
    // Multiplied before dividing to keep precision: 7 units at base 6 give 42 / 4 = 10.
    return QRect(QPoint(x * m_baseX / 4, y * m_baseY / 8), size(width, height));
}

QSize DialogUnits::size(int width, int height) const
{
    return QSize(width * m_baseX / 4, height * m_baseY / 8);
}
