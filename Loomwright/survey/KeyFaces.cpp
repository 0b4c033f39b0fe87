/*
 * Draws the survey keys with QPainter. Filling and stroking build the same path, so face and
 * outline match, and the label is measured and drawn with metrics of the same device, so centring
 * holds at its resolution.
 */
#include "survey/KeyFaces.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

QPainterPath roundRectPath(const QRect& rect, int radius)
{
    const double r = std::clamp(radius, 0, 255);
    const double d = 2 * r;
    const double left = rect.x();
    const double top = rect.y();
    // Adds the width because QRect::right() is one pixel less: x 10 and width 20 give 30, not 29.
    const double right = left + rect.width();
    const double bottom = top + rect.height();
    QPainterPath path;
    path.moveTo(left + r, top);
    path.lineTo(right - r, top);
    // Qt counts arc angles anticlockwise from three o'clock, so start 90 and sweep -90 run
    // clockwise from the top to the right side.
    path.arcTo(right - d, top, d, d, 90, -90);
    path.lineTo(right, bottom - r);
    path.arcTo(right - d, bottom - d, d, d, 0, -90);
    path.lineTo(left + r, bottom);
    path.arcTo(left, bottom - d, d, d, 270, -90);
    path.lineTo(left, top + r);
    path.arcTo(left, top, d, d, 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

void DrawRoundRect(QPainter& painter, const QPen& pen, const QRect& rect, int radius)
{
    painter.strokePath(roundRectPath(rect, radius), pen);
}

void FillRoundRect(QPainter& painter, const QBrush& brush, const QRect& rect, int radius)
{
    painter.fillPath(roundRectPath(rect, radius), brush);
}

QSizeF MeasureLabel(const QString& text, const QFont& font, QPaintDevice* device)
{
    const QFontMetricsF metrics(font, device);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void DrawLabel(QPainter& painter, const QString& text, QPointF topLeft, const QFont& font, const QColor& colour)
{
    painter.setFont(font);
    painter.setPen(colour);
    const QFontMetricsF metrics(font, painter.device());
    // drawText places the baseline, so the ascent moves the text down from its top edge.
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

void DrawKeyFace(QPainter& painter, const QString& label, const QRect& rect, int radius, const QBrush& face,
                 const QPen& pen, const QFont& font, const QColor& labelColour)
{
    // The face goes first, or it would cover the inner half of the outline.
    FillRoundRect(painter, face, rect, radius);
    DrawRoundRect(painter, pen, rect, radius);
    const QSizeF size = MeasureLabel(label, font, painter.device());
    DrawLabel(painter, label,
              {rect.x() + (rect.width() - size.width()) / 2, rect.y() + (rect.height() - size.height()) / 2}, font,
              labelColour);
}
