#include "printlayout/CaptionMetrics.h"

#include "model/PhotoboothSettings.h"

#include <QFontMetricsF>
#include <QImage>

namespace {

const QImage& pageDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(CaptionMetrics::kDotsPerMeter);
        image.setDotsPerMeterY(CaptionMetrics::kDotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QFont CaptionMetrics::FontOf(const CCaption& caption)
{
    QFont font(caption.fontName);
    font.setPointSizeF(std::max(caption.pointSize, 1));
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

QSizeF CaptionMetrics::MeasureText(const QFont& font, const QString& text)
{
    return QFontMetricsF(font, &pageDevice()).size(0, text);
}

QSizeF CaptionMetrics::TextSize(const CCaption& caption)
{
    return MeasureText(FontOf(caption), caption.text);
}

int CaptionMetrics::LetterHeight(const CCaption& caption)
{
    return int(MeasureText(FontOf(caption), QStringLiteral("M")).height() + 0.5);
}

bool CaptionMetrics::Refresh(CPhotoboothSettings& settings, QMap<int, CGRect>& bounds)
{
    bool changed = false;
    for (int i = 0; i < settings.print_captions.size(); ++i) {
        CCaption& caption = settings.print_captions[i];
        const QFont font = FontOf(caption);
        const int size = int(MeasureText(font, QStringLiteral("M")).height() + 0.5);
        if (caption.size != size) {
            caption.size = size;
            changed = true;
        }
        const QSizeF text = MeasureText(font, caption.text);
        bounds[i] = CGRect{double(caption.x), double(caption.y), text.width(), text.height()};
    }
    return changed;
}
