#pragma once

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QRect>
#include <QSizeF>
#include <QString>

class QPainter;
class QPaintDevice;

/**
 * Rounded shapes of the survey screens: the outline path has four lines and four quarter circles of
 * the radius (0 to 255 pixels), starting on the top edge and going clockwise.
 */

void DrawRoundRect(QPainter& painter, const QPen& pen, const QRect& rect, int radius);
void FillRoundRect(QPainter& painter, const QBrush& brush, const QRect& rect, int radius);

/** A text's size in pixels on the device: its advance and its line height. */
QSizeF MeasureLabel(const QString& text, const QFont& font, QPaintDevice* device);

/** Draws a text with its top-left corner at a point. */
void DrawLabel(QPainter& painter, const QString& text, QPointF topLeft, const QFont& font, const QColor& colour);

/** A key: the face filled and outlined, the label centred on it. */
void DrawKeyFace(QPainter& painter, const QString& label, const QRect& rect, int radius, const QBrush& face,
                 const QPen& pen, const QFont& font, const QColor& labelColour);
