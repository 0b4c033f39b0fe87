#pragma once

#include <QRect>
#include <QSize>

class QFont;

/**
 * Places controls the way a dialog template does: positions and sizes in dialog units, a quarter
 * of the font's average character width across and an eighth of its height down.
 */
class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);

    QRect rect(int x, int y, int width, int height) const;
    QSize size(int width, int height) const;

private:
    int m_baseX;
    int m_baseY;
};
