#pragma once

#include "gif/GifFramePlan.h"

#include <QImage>
#include <QPoint>

class QPainter;

/**
 * Draws the frames of a GIF plan, one at a time, as the tablet lays them out: white, then the
 * background, the photo box with its placeholder photo (or the silhouette) and its numbers,
 * then the overlays; title and credits frames show their image.
 *
 * Only the images every photo frame shares are kept, already scaled; a frame's own images are
 * read at the size they are drawn and dropped after use, so memory stays a few frames whatever
 * the frame count.
 */
class GifFrameComposer
{
public:
    explicit GifFrameComposer(const GifFramePlan& plan);

    /** The frame at index at the GIF's size (32-bit ARGB); null when the GIF has no pixels. */
    QImage Compose(int index) const;

private:
    struct Fitted
    {
        QImage image;
        QPoint at;
    };

    /** The image of the file read at the size it is drawn fitted into the frame. */
    Fitted ReadFitted(const QString& path) const;
    void DrawFitted(QPainter& painter, const QString& name, const Fitted& cached) const;
    void DrawPhotoBox(QPainter& painter, const GifFrameInfo& frame) const;

    GifFramePlan m_plan;
    Fitted m_defaultBackground;
    Fitted m_defaultOverlay;
    Fitted m_logoOverlay;
    QImage m_silhouette;
};
