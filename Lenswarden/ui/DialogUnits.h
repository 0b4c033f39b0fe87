#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

/**
 * Places controls the way a dialog template does: positions and sizes in dialog units, a quarter
 * of the font's average character width across and an eighth of its height down.
 */
class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);

    /** The font the dialogs are laid out for: 8 points of a face with Arial's widths. */
    static QFont dialogFont();

    QRect rect(int x, int y, int width, int height) const;
    QSize size(int width, int height) const;

private:
    int m_baseX;
    int m_baseY;
};
