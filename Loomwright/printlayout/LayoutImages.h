#pragma once

#include <QHash>
#include <QList>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

/**
 * The pictures of the print layout editor's images folder, decoded once: the page background
 * (background.jpg), the overlay (overlay.png) and the image items' files by their stored names.
 * Copies are held, so no file stays open. Item names are plain file names of the folder; any other
 * name (a path, "..", a link out of the folder) is never read.
 */
class LayoutImages
{
public:
    static const QString kBackgroundName;
    static const QString kOverlayName;

    /**
     * A picture ready to be drawn 1:1 on a canvas: shrunk to fit, centred. parts are the rectangles of
     * the picture that are not wholly transparent, the only ones worth drawing.
     */
    struct Placed
    {
        QImage image;
        QPoint at;
        QList<QRect> parts;
    };

    /** The folder, without a trailing "/"; empty when there is none (nothing is read then). */
    void setFolder(const QString& folder);
    const QString& folder() const { return m_folder; }
    /** The path of a plain file name of the folder; empty when the name is refused or there is no folder. */
    QString pathOf(const QString& name) const;

    void reloadBackground();
    void reloadOverlay();
    void releaseBackground();
    void releaseOverlay();
    const QImage& background() const { return m_background; }
    const QImage& overlay() const { return m_overlay; }

    /** The background (overlay) fitted and centred on a canvas of that size; scaled once per size. */
    const Placed& placedBackground(const QSize& canvas);
    const Placed& placedOverlay(const QSize& canvas);
    /** A canvas of that size filled with the page colour and the background over it; made once per size and colour. */
    const QImage& pageBase(const QSize& canvas, QRgb colour);

    /** The cached picture of an image item; null when it is not cached. */
    const QImage* bitmap(const QString& name) const;
    /**
     * Decodes an item's file, shrunk to fit the page when larger, and caches it under its name
     * (replacing what was cached); false, caching nothing, when it does not decode or has no width.
     */
    bool loadBitmap(const QString& name, const QSize& page);
    /**
     * The part of an item's cached picture stretched to the size it is drawn at, so a drawing only
     * blends it in; null when the picture is not cached. Kept while the item keeps that size.
     */
    const QImage* drawnBitmap(const QString& name, const QRect& part, const QSize& size);
    /** Caches a picture under a name, in place of what was cached. */
    void SetCachedBitmap(const QString& name, QImage bitmap);
    void ClearBitmapCache();

private:
    QImage load(const QString& name) const;
    static void place(const QImage& source, const QSize& canvas, Placed& placed, QSize& placedFor);
    static QList<QRect> visibleParts(const QImage& image);

    QString m_folder;
    QImage m_background;
    QImage m_overlay;
    Placed m_placedBackground;
    Placed m_placedOverlay;
    QSize m_backgroundFor;
    QSize m_overlayFor;
    QImage m_base;
    QRgb m_baseColour = 0;
    bool m_baseStale = true;
    QHash<QString, QImage> m_bitmaps;
    QHash<QString, QImage> m_drawnBitmaps;
};
