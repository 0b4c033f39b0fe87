#pragma once

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <functional>
#include <initializer_list>

class QPainter;

/**
 * Items of the print page drawn once under their transform (a translation and a rotation) on
 * transparent pixels, so a frame only blends them in 1:1. A drawing is kept for the exact transform
 * it was made under, up to whole pixels, so it gives the pixels drawing it straight onto the page
 * gives. Those not used in a frame are dropped once there are many or they take much memory.
 */
class TurnedDrawings
{
public:
    struct Placed
    {
        const QImage* image = nullptr;
        /** The canvas pixel of the picture's top-left corner. */
        QPoint at;
    };

    /** Appends the numbers' exact bits to a cache key: cheaper than writing them out. */
    static void appendExact(QString& key, std::initializer_list<double> numbers);

    void beginFrame() { ++m_frame; }
    void endFrame();

    /**
     * The drawing named key, which draw paints inside box (in the item's frame) on a painter set to
     * frame; drawn only when no drawing of that name is kept for that transform.
     */
    Placed drawing(const QString& key, const QRectF& box, const QTransform& frame,
                   const std::function<void(QPainter&)>& draw);

private:
    static constexpr int kMaximumDrawings = 32;
    // A turned page-sized picture dragged round makes a new drawing at every step.
    static constexpr qsizetype kMaximumBytes = 64 * 1024 * 1024;

    struct Entry
    {
        QImage image;
        quint64 lastUsed = 0;
    };

    QHash<QString, Entry> m_drawings;
    quint64 m_frame = 0;
};
