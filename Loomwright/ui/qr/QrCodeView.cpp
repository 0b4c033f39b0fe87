/*
 * Keeps one image and paints it as a centred square that follows the widget's size.
 */
#include "ui/qr/QrCodeView.h"

#include <QPainter>

#include <algorithm>

QrCodeView::QrCodeView(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(120, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void QrCodeView::SetImage(const QImage& image)
{
    m_image = image;
    update();
}

QSize QrCodeView::sizeHint() const
{
    return {300, 300};
}

void QrCodeView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    // In a view of 400 by 300 the side is 300, so the image starts at x = 50 and y = 0.
    const int side = std::min(width(), height());
    QPainter painter(this);
    painter.drawImage(QRect((width() - side) / 2, (height() - side) / 2, side, side), m_image);
}
