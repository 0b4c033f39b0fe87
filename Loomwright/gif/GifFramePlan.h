#pragma once

#include "gif/GifLayoutMode.h"

#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>

class CPhotoboothSettings;

/** How many photo frames a GIF has and which photo each shows. */
struct GifFrameCounts
{
    int photosPerCycle = 0;
    int overlaysPerPhoto = 1;
    /** Photos of one pass: forward, and back again without the ends when boomerang. */
    qint64 cycle = 0;
    qint64 photoFrames = 0;

    static GifFrameCounts Of(const GifCycleSettings& cycle);
    /** The photo number frame f (from 0) shows: 1, 2, ... up the cycle and down again. */
    int ShownPhoto(qint64 f) const;
};

/** One frame of the preview: what it is made of and its line in the list. */
struct GifFrameInfo
{
    enum class Kind { Title, Photo, Credits };

    Kind kind = Kind::Photo;
    /** The title or credits image. */
    QString image;
    /** A photo frame's background and overlay file names; empty when it has none. */
    QString background;
    QString overlay;
    bool logoOverlay = false;
    /** A photo frame's parts: " background 2, default overlay". */
    QString description;
    int shownPhoto = 0;
    /** Position among all frames, from 1. */
    int gifFrame = 0;
    QString listItem;
};

/**
 * The frames of the GIF preview for one mode of the settings: the title images, one frame per
 * photo, overlay and loop, then the credits images, with the images the screen folder holds.
 * Frames are described, not drawn, so a plan stays small whatever the frame count; FrameAt
 * describes any frame on demand.
 */
class GifFramePlan
{
public:
    GifFramePlan() = default;

    /** Looks the mode's images up in the screen folder; silhouettePath is used when background removal is on. */
    static GifFramePlan Scan(const CPhotoboothSettings& settings, GifLayoutMode mode, const QString& screenFolder,
                             const QString& silhouettePath);

    /** The frames listed: all of them, unless there are millions. */
    int FrameCount() const;
    /** The frames of the GIF itself, listed or not. */
    qint64 TotalFrames() const;
    /** The frame at index (from 0); a default frame for an index out of range. */
    GifFrameInfo FrameAt(int index) const;

    QString FilePath(const QString& name) const;
    QSize FrameSize() const { return m_frameSize; }
    QRect PhotoBox() const { return m_photoBox; }
    QRect Placement() const { return m_placement; }
    bool FillPhotoBox() const { return m_fillPhotoBox; }
    const GifFrameCounts& Counts() const { return m_counts; }
    /** The silhouette's path, or empty when none is drawn. */
    QString SilhouettePath() const { return m_silhouette; }
    QString DefaultBackground() const { return m_defaultBackground; }
    QString DefaultOverlay() const { return m_defaultOverlay; }
    QString LogoOverlay() const { return m_logoOverlay; }

private:
    bool IsPresent(const QString& name) const { return m_images.contains(name); }
    int PhotoFrameCount() const;

    QString m_folder;
    QString m_prefix;
    QSet<QString> m_images;
    QStringList m_titles;
    QStringList m_credits;
    QString m_defaultBackground;
    QString m_defaultOverlay;
    QString m_logoOverlay;
    QString m_silhouette;
    GifFrameCounts m_counts;
    QSize m_frameSize;
    QRect m_photoBox;
    QRect m_placement;
    bool m_fillPhotoBox = false;
};

/** True when the file can be read as an image with a width and height above 0. */
bool IsUsableImage(const QString& path);
