/*
 * SetFrame keeps a frame and schedules a repaint; paintEvent then scales it into the widget, or
 * draws nothing for a null frame.
 */
#include "ui/pages/GifPreviewWidget.h"

#include "gif/GifFrameGeometry.h"

#include <QPainter>

void GifPreviewWidget::SetFrame(const QImage& frame)
{
    m_frame = frame;
    update();
}

void GifPreviewWidget::paintEvent(QPaintEvent*)
{
    if (m_frame.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(GifPreviewRect(size(), m_frame.size()), m_frame);
}
