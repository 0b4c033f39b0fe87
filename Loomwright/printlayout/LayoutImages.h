#pragma once

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

/**
 * The pictures of the print layout editor's images folder, decoded once: the page background
 * (background.jpg), the overlay (overlay.png) and the image items' files by their stored names.
 * Copies are held, so no file stays open. Item names are plain file names of the folder; any other
 * name (a path, "..", a link out of the folder) is never read.
 */
class CLayoutImages
{
public:
    static const QString kBackgroundName;
    static const QString kOverlayName;

    /** A picture ready to be drawn 1:1 on a canvas: shrunk to fit, centred. */
    struct Placed
    {
        QImage image;
        QPoint at;
    };

    /** The folder, without a trailing "/"; empty when there is none (nothing is read then). */
    void SetFolder(const QString& folder);
    const QString& folder() const { return m_folder; }
    /** The path of a plain file name of the folder; empty when the name is refused or there is no folder. */
    QString PathOf(const QString& name) const;

    void ReloadBackground();
    void ReloadOverlay();
    void ReleaseBackground();
    void ReleaseOverlay();
    const QImage& background() const { return m_background; }
    const QImage& overlay() const { return m_overlay; }

    /** The background (overlay) fitted and centred on a canvas of that size; scaled once per size. */
    const Placed& PlacedBackground(const QSize& canvas);
    const Placed& PlacedOverlay(const QSize& canvas);

    /** The cached picture of an image item; null when it is not cached. */
    const QImage* Bitmap(const QString& name) const;
    /**
     * Decodes an item's file, shrunk to fit the page when larger, and caches it under its name
     * (replacing what was cached); false, caching nothing, when it does not decode or has no width.
     */
    bool LoadBitmap(const QString& name, const QSize& page);
    /** Caches a picture under a name, in place of what was cached. */
    void SetCachedBitmap(const QString& name, QImage bitmap);
    void ClearBitmapCache() { m_bitmaps.clear(); }

private:
    QImage load(const QString& name) const;
    static void place(const QImage& source, const QSize& canvas, Placed& placed, QSize& placedFor);

    QString m_folder;
    QImage m_background;
    QImage m_overlay;
    Placed m_placedBackground;
    Placed m_placedOverlay;
    QSize m_backgroundFor;
    QSize m_overlayFor;
    QHash<QString, QImage> m_bitmaps;
};
