/*
 * Paints a level as a filled strip inside a black frame, and asks for a repaint when the level or
 * colour really changes.
 */
#include "ui/ColorBar.h"

#include <QPainter>

#include <algorithm>

CColorBar::CColorBar(QWidget* parent)
    : QWidget(parent)
{
    setMinimumHeight(18);
}

void CColorBar::SetPercent(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (percent == m_percent)
        return;
    m_percent = percent;
    update();
}

void CColorBar::SetColour(QRgb colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void CColorBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Inside the frame: 1 pixel in on the left, top and bottom; at 100 % it ends 1 pixel inside.
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    // With inner starting at 1 and 101 wide, 50 % gives 1 + 100 * 50 / 100 = 51. At 0 % this
    // equals the left edge, which would still fill one column, hence the test below.
    const int right = inner.left() + (inner.width() - 1) * m_percent / 100;
    if (m_percent > 0)
        painter.fillRect(QRect(QPoint(inner.left(), inner.top()), QPoint(right, inner.bottom())), QColor(m_colour));
}
