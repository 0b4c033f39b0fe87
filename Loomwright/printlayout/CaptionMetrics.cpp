/*
 * Measures caption text against a fixed page resolution instead of the screen's. The functions
 * build a font from the caption and pass it to measureText, which uses one shared image as its
 * device. refresh goes over all captions with a replaceable measuring function, updating the sizes
 * in the settings and the bounds in the caller's map.
 */
#include "printlayout/CaptionMetrics.h"

#include "model/PhotoboothSettings.h"

#include <QFontMetricsF>
#include <QImage>

namespace {

const QImage& pageDevice()
{
    // Built once and kept, so the returned reference stays valid. The single pixel is never drawn
    // on; just its resolution matters, which makes 12 points about 16 pixels.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(CaptionMetrics::kDotsPerMeter);
        image.setDotsPerMeterY(CaptionMetrics::kDotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QFont CaptionMetrics::fontOf(const CCaption& caption)
{
    QFont font(caption.fontName);
    // Qt accepts only point sizes above 0, so a caption with 0 or less is measured at 1 point.
    font.setPointSizeF(std::max(caption.pointSize, 1));
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

QSizeF CaptionMetrics::measureText(const QFont& font, const QString& text)
{
    return QFontMetricsF(font, &pageDevice()).size(0, text);
}

QSizeF CaptionMetrics::textSize(const CCaption& caption)
{
    return measureText(fontOf(caption), caption.text);
}

int CaptionMetrics::letterHeight(const CCaption& caption)
{
    return int(measureText(fontOf(caption), QStringLiteral("M")).height() + 0.5);
}

bool CaptionMetrics::refresh(CPhotoboothSettings& settings, QMap<int, CGRect>& bounds, const Measure& measure)
{
    bool changed = false;
    for (int i = 0; i < settings.print_captions.size(); ++i) {
        CCaption& caption = settings.print_captions[i];
        const QFont font = fontOf(caption);
        // Must round as letterHeight does, or the two would disagree on a caption's size: 18.4
        // gives 18, 18.5 gives 19.
        const int size = int(measure(font, QStringLiteral("M")).height() + 0.5);
        if (caption.size != size) {
            caption.size = size;
            changed = true;
        }
        const QSizeF text = measure(font, caption.text);
        // Bounds are written even when the size stays the same, so a changed text or position
        // updates them although the function may return false.
        bounds[i] = CGRect{double(caption.x), double(caption.y), text.width(), text.height()};
    }
    return changed;
}
