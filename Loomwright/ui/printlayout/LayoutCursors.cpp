/*
 * Maps the editor's cursor kinds to Qt cursors and sets them on a widget. Turning has no
 * ready-made shape here, so that one is painted into a pixmap.
 */
#include "ui/printlayout/LayoutCursors.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

namespace {

// Two arrows running round a circle, drawn black on a white outline so they show on any page.
QCursor rotateCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(6, 6, 20, 20);
    // The wide white pass must come first: the 2 pixel black stroke then leaves 1.5 pixels of
    // white on either side.
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 5.0}, std::pair{QColor(Qt::black), 2.0}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // Angles count in sixteenths of a degree, counter-clockwise from three o'clock. The arcs
        // cover 20 to 160 and 200 to 340 degrees.
        painter.drawArc(circle, 20 * 16, 140 * 16);
        painter.drawArc(circle, 200 * 16, 140 * 16);
        // These are the arc ends: 160 degrees on radius 10 round (16, 16) gives (6.6, 12.6).
        for (const QPointF tip : {QPointF(6.6, 12.6), QPointF(25.4, 19.4)}) {
            const double side = tip.x() < 16 ? 1 : -1;
            QPainterPath head;
            head.moveTo(tip + QPointF(-3.5 * side, -1));
            head.lineTo(tip + QPointF(0, 3.5 * side));
            head.lineTo(tip + QPointF(3.5 * side, -1));
            painter.drawPath(head);
        }
    }
    painter.end();
    return QCursor(pixmap, 16, 16);
}

} // namespace

void ShowLayoutCursor(QWidget* widget, LayoutCursor cursor)
{
    // Built at the first call, when the application object that QPixmap needs exists, and then
    // reused.
    static const QCursor rotate = rotateCursor();
    switch (cursor) {
    case LayoutCursor::Default:
        widget->unsetCursor();
        break;
    case LayoutCursor::Arrow:
        widget->setCursor(Qt::ArrowCursor);
        break;
    case LayoutCursor::Hand:
        widget->setCursor(Qt::OpenHandCursor);
        break;
    case LayoutCursor::SizeAll:
        widget->setCursor(Qt::SizeAllCursor);
        break;
    case LayoutCursor::Rotate:
        widget->setCursor(rotate);
        break;
    }
}
