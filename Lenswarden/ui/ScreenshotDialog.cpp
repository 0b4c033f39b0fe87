/*
 * Keeps the latest picture and paints it scaled to the window. A new image replaces the old one,
 * updates the caption and requests a repaint, and paintEvent works out the target rectangle anew
 * from the current window size.
 */
#include "ui/ScreenshotDialog.h"

#include "ui/DialogUnits.h"

#include <QPainter>

#include <ctime>

namespace {

// The local time as the user's locale writes a time of day, with seconds.
QString localTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, "%X", &local);
    // strftime writes in the encoding of the C locale, hence the conversion from local 8-bit text.
    return QString::fromLocal8Bit(text);
}

} // namespace

CScreenshotDialog::CScreenshotDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("129"));
    setWindowTitle(QStringLiteral("Screenshot"));
    setSizeGripEnabled(true);
    resize(DialogUnits(DialogUnits::dialogFont()).size(309, 380));
}

void CScreenshotDialog::OnScreenshotReady(const QImage& image)
{
    m_image = image;
    setWindowTitle(QStringLiteral("Screenshot: ") + localTimeText());
    show();
    // show does nothing for a window already visible, so the new picture needs its own repaint
    // request.
    update();
}

QRect CScreenshotDialog::drawnRect(const QSize& picture, const QSize& area)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    // The full width is tried first. A 400x300 picture in a 200x100 area would be 150 high, so the
    // height is held to 100 and the width becomes 133.
    int width = area.width();
    int height = area.width() * picture.height() / picture.width();
    if (height > area.height()) {
        height = area.height();
        width = area.height() * picture.width() / picture.height();
    }
    return QRect(0, 0, width, height);
}

void CScreenshotDialog::paintEvent(QPaintEvent*)
{
    const QRect target = drawnRect(m_image.size(), size());
    if (target.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
}
