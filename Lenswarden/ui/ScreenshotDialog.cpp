#include "ui/ScreenshotDialog.h"

#include <QLocale>
#include <QPainter>
#include <QTime>

CScreenshotDialog::CScreenshotDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("129"));
    setWindowTitle(QStringLiteral("Screenshot"));
    resize(463, 618);
}

void CScreenshotDialog::OnScreenshotReady(const QImage& image)
{
    m_image = image;
    setWindowTitle(QStringLiteral("Screenshot: ") + QLocale().toString(QTime::currentTime(), QLocale::LongFormat));
    show();
    update();
}

void CScreenshotDialog::paintEvent(QPaintEvent*)
{
    if (m_image.width() <= 0 || m_image.height() <= 0)
        return;
    const int w = width();
    const int h = height();
    int drawWidth = w;
    int drawHeight = w * m_image.height() / m_image.width();
    if (drawHeight > h) {
        drawHeight = h;
        drawWidth = h * m_image.width() / m_image.height();
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, drawWidth, drawHeight), m_image);
}
