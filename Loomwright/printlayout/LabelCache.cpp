/*
 * Renders a text once into a transparent picture and hands that picture out again while text,
 * font, scale, turn, colour and subpixel place stay the same. label() stamps an entry with the
 * frame counter that beginFrame() advances, and endFrame() may drop entries without the current
 * stamp, so a frame's labels are asked for between those two calls. measure() keeps its own table
 * of text sizes beside the pictures.
 */
#include "printlayout/LabelCache.h"

#include "printlayout/CaptionMetrics.h"
#include "printlayout/TurnedDrawings.h"

#include <QPainter>

#include <cmath>

namespace {

// Starts from an inside-out rectangle, so a fully transparent image leaves right at -1 and yields
// a null QRect. Rows are read as QRgb, which needs a 32-bit format such as the one label()
// creates.
QRect inkedRect(const QImage& image)
{
    int left = image.width();
    int right = -1;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

void LabelCache::endFrame()
{
    if (m_labels.size() <= kMaximumLabels)
        return;
    for (auto it = m_labels.begin(); it != m_labels.end();)
        it = it->lastUsed == m_frame ? std::next(it) : m_labels.erase(it);
}

QSizeF LabelCache::measure(const QString& text, const QFont& font)
{
    const QString key = text + u'\x1f' + font.key();
    if (const auto found = m_sizes.constFind(key); found != m_sizes.constEnd())
        return found.value();
    // The whole table is emptied when full; a lost size is simply measured again.
    if (m_sizes.size() >= kMaximumLabels)
        m_sizes.clear();
    return *m_sizes.insert(key, CaptionMetrics::measureText(font, text));
}

LabelCache::Placed LabelCache::label(const QString& text, const QFont& font, const QRectF& box, double scale,
                                       const QColor& colour, const QTransform& frame)
{
    // The translation is left out of the turn, so a label moved by whole pixels finds the same
    // picture again.
    const QTransform turn(frame.m11(), frame.m12(), frame.m21(), frame.m22(), 0, 0);
    const QRectF target(box.topLeft() * scale, box.size() * scale);
    const QRectF bounds = turn.mapRect(target);
    const QPointF origin(frame.dx(), frame.dy());
    const QPointF corner = bounds.topLeft() + origin;
    // Rounding down keeps the fraction from going negative left of or above the canvas: -0.25
    // gives pixel -1 and fraction 0.75, so fx is 6.
    const QPoint at(int(std::floor(corner.x())), int(std::floor(corner.y())));
    const int fx = int(std::lround((corner.x() - at.x()) * kSubpixels));
    const int fy = int(std::lround((corner.y() - at.y()) * kSubpixels));

    QString key = text + u'\x1f' + font.key();
    TurnedDrawings::appendExact(key, {double(colour.rgba()), scale, turn.m11(), turn.m12(), turn.m21(), turn.m22(),
                                      double(fx), double(fy)});
    auto found = m_labels.find(key);
    if (found == m_labels.end()) {
        // The spare pixels leave room for the subpixel shift, which reaches a whole pixel when fx
        // or fy rounds up to 8.
        const QSize size(std::max(1, int(std::ceil(bounds.width())) + 2), std::max(1, int(std::ceil(bounds.height())) + 2));
        Entry entry;
        entry.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        entry.image.setDotsPerMeterX(CaptionMetrics::kDotsPerMeter);
        entry.image.setDotsPerMeterY(CaptionMetrics::kDotsPerMeter);
        entry.image.fill(Qt::transparent);
        QPainter painter(&entry.image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Painter transforms apply to the text in reverse order: it is scaled, then turned, then
        // shifted into the picture.
        painter.translate(-bounds.left() + double(fx) / kSubpixels, -bounds.top() + double(fy) / kSubpixels);
        painter.setTransform(turn, true);
        painter.scale(scale, scale);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
        painter.end();
        // Only the glyphs are blended in each frame, not the empty room of the text's box.
        const QRect inked = inkedRect(entry.image);
        entry.image = inked.isEmpty() ? QImage() : entry.image.copy(inked);
        entry.offset = inked.topLeft();
        found = m_labels.insert(key, std::move(entry));
    }
    found->lastUsed = m_frame;
    // The pointer reaches into the hash, so a later label() that inserts or an endFrame() that
    // erases can invalidate it.
    return {&found->image, at + found->offset};
}
