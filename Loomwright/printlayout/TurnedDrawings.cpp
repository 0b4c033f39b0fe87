/*
 * Caches pictures of transformed items and tells the caller where to blend them. The caller
 * brackets a frame with beginFrame and endFrame: drawing() stamps what it returns with the frame
 * number, and endFrame goes by that stamp to decide what to drop.
 */
#include "printlayout/TurnedDrawings.h"

#include "printlayout/CaptionMetrics.h"

#include <QPainter>

#include <cmath>

void TurnedDrawings::appendExact(QString& key, std::initializer_list<double> numbers)
{
    key.append(u'\x1f');
    // A double fills four 16-bit units, so the six numbers added in drawing() take 24.
    const auto units = qsizetype(numbers.size() * sizeof(double) / sizeof(QChar));
    key.append(reinterpret_cast<const QChar*>(numbers.begin()), units);
}

void TurnedDrawings::endFrame()
{
    qsizetype bytes = 0;
    for (const Entry& entry : std::as_const(m_drawings))
        bytes += entry.image.sizeInBytes();
    if (m_drawings.size() <= kMaximumDrawings && bytes <= kMaximumBytes)
        return;
    // Drawings used in this frame stay, even when they alone exceed a limit.
    for (auto it = m_drawings.begin(); it != m_drawings.end();)
        it = it->lastUsed == m_frame ? std::next(it) : m_drawings.erase(it);
}

TurnedDrawings::Placed TurnedDrawings::drawing(const QString& key, const QRectF& box, const QTransform& frame,
                                               const std::function<void(QPainter&)>& draw)
{
    // One pixel of room each side for antialiased and resampled edges.
    const QRectF bounds = frame.mapRect(box);
    const QPoint at(int(std::floor(bounds.left())) - 1, int(std::floor(bounds.top())) - 1);
    // The offset is now relative to the picture, so an item moved by whole pixels finds the same
    // key.
    const QTransform local(frame.m11(), frame.m12(), frame.m21(), frame.m22(), frame.dx() - at.x(),
                           frame.dy() - at.y());
    QString fullKey = key;
    appendExact(fullKey, {local.m11(), local.m12(), local.m21(), local.m22(), local.dx(), local.dy()});
    auto found = m_drawings.find(fullKey);
    if (found == m_drawings.end()) {
        // Bounds from 10.3 to 20.6 give at 9 and a width of 21 - 9 + 2 = 14, pixels 9 to 22.
        const QSize size(int(std::ceil(bounds.right())) - at.x() + 2, int(std::ceil(bounds.bottom())) - at.y() + 2);
        Entry entry;
        entry.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        entry.image.setDotsPerMeterX(CaptionMetrics::kDotsPerMeter);
        entry.image.setDotsPerMeterY(CaptionMetrics::kDotsPerMeter);
        entry.image.fill(Qt::transparent);
        QPainter painter(&entry.image);
        painter.setTransform(local);
        draw(painter);
        painter.end();
        found = m_drawings.insert(fullKey, std::move(entry));
    }
    found->lastUsed = m_frame;
    // The pointer leads into m_drawings, so a later drawing() or endFrame() can invalidate it.
    return {&found->image, at};
}
