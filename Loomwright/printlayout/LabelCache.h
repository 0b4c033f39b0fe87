#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>

/**
 * Labels of the print page drawn once: a text in a font, enlarged and turned as its item is, in a
 * colour, on transparent pixels. The slot numbers are drawn hundreds of pixels high, which costs more
 * than the rest of the page; from the cache each frame only blends them in at their place. The labels
 * not used in a frame are dropped once there are many.
 */
class LabelCache
{
public:
    struct Placed
    {
        const QImage* image = nullptr;
        /** The canvas pixel of the picture's top-left corner. */
        QPoint at;
    };

    void beginFrame() { ++m_frame; }
    void endFrame();

    /** The size of a text in a font (CaptionMetrics::measureText), measured once. */
    QSizeF measure(const QString& text, const QFont& font);

    /**
     * The label whose unscaled box (in the item's frame, before scale) is drawn by frame (the item's
     * transform, a translation and a rotation) scaled by scale.
     */
    Placed label(const QString& text, const QFont& font, const QRectF& box, double scale, const QColor& colour,
                 const QTransform& frame);

private:
    static constexpr int kMaximumLabels = 64;
    // Positions are kept to an eighth of a pixel.
    static constexpr int kSubpixels = 8;

    struct Entry
    {
        QImage image;
        QPoint offset;  // where the inked part begins in the label's box
        quint64 lastUsed = 0;
    };

    QHash<QString, Entry> m_labels;
    QHash<QString, QSizeF> m_sizes;
    quint64 m_frame = 0;
};
