/*
 * Scan lists the screen folder once, keeps the names of the usable images, and derives titles,
 * credits, default images, geometry and counts from them and the settings. After that the plan
 * answers from memory, so files added later are seen only by a new Scan. FrameAt maps a list index
 * to a title, a photo frame or a credits image and composes its text on request. The photo part of
 * the list is capped, so FrameCount can be smaller than TotalFrames.
 */
#include "gif/GifFramePlan.h"

#include "gif/GifFrameGeometry.h"
#include "model/PhotoboothSettings.h"

#include <QDir>
#include <QImageReader>

#include <algorithm>

namespace {

// A list of more frames than this is cut short: no preview needs more, and list views count
// their rows' pixels in int.
constexpr qint64 kMaxListedFrames = 10'000'000;

QString numbered(const QString& prefix, const char* pattern, qint64 number)
{
    return prefix + QString::fromLatin1(pattern).arg(number);
}

} // namespace

// With 4 photos and boomerang one pass is 4 * 2 - 2 = 6 photos: 1 2 3 4 3 2. The ends are not
// repeated, so passes join without showing a photo twice in a row. With 2 photos nothing lies
// between the ends, so boomerang changes nothing.
GifFrameCounts GifFrameCounts::Of(const GifCycleSettings& cycle)
{
    GifFrameCounts counts;
    counts.photosPerCycle = cycle.photosPerCycle;
    counts.overlaysPerPhoto = cycle.overlaysPerPhoto;
    counts.cycle = cycle.photosPerCycle;
    if (counts.cycle > 2 && cycle.boomerang)
        counts.cycle = counts.cycle * 2 - 2;
    // The product starts from the qint64 cycle, so it is formed in 64 bits; a negative result
    // counts as no photo frames.
    counts.photoFrames = std::max<qint64>(0, counts.cycle * cycle.overlaysPerPhoto * cycle.loops);
    return counts;
}

// Works back from the frame to its place k in the pass, then mirrors k once it is beyond the last
// photo. With 4 photos, boomerang and 2 overlays a pass has 12 frames: frame 9 gives k = 9 / 2 + 1
// = 5, which shows photo 2 * 4 - 5 = 3.
int GifFrameCounts::ShownPhoto(qint64 f) const
{
    const qint64 perCycle = cycle * overlaysPerPhoto;
    // Guards both the modulo and the division below against zero.
    if (perCycle <= 0)
        return 0;
    const qint64 k = (f % perCycle) / overlaysPerPhoto + 1;
    return int(k <= photosPerCycle ? k : 2 * qint64(photosPerCycle) - k);
}

bool IsUsableImage(const QString& path)
{
    if (path.isEmpty())
        return false;
    // The size is asked of the reader without decoding the whole picture. A format that cannot
    // tell its size gives an invalid one and counts as unusable.
    QImageReader reader(path);
    const QSize size = reader.size();
    return reader.canRead() && size.width() > 0 && size.height() > 0;
}

GifFramePlan GifFramePlan::Scan(const CPhotoboothSettings& settings, GifLayoutMode mode, const QString& screenFolder,
                                const QString& silhouettePath)
{
    GifFramePlan plan;
    plan.m_folder = screenFolder;
    // Set before the listing, as both the name filter and the look-ups below build on it.
    plan.m_prefix = GifFilePrefix(mode);
    // One listing of the folder instead of one look-up per frame: a GIF may have thousands.
    if (!screenFolder.isEmpty()) {
        const QString start = plan.m_prefix + QStringLiteral("gif_");
        for (const QString& name : QDir(screenFolder).entryList(QDir::Files)) {
            // The name is tested first so that unrelated files are not opened. Burst names start
            // with "gif_" and slideshow names with "slideshow_gif_", so neither mode picks up the
            // other's images. The match is case-sensitive.
            if (name.startsWith(start) && IsUsableImage(plan.FilePath(name)))
                plan.m_images.insert(name);
        }
    }

    const auto present = [&plan](const QString& name) { return plan.IsPresent(name) ? name : QString(); };
    plan.m_defaultBackground = present(plan.m_prefix + QStringLiteral("gif_background.jpg"));
    plan.m_defaultOverlay = present(plan.m_prefix + QStringLiteral("gif_overlay.png"));
    plan.m_logoOverlay = present(plan.m_prefix + QStringLiteral("gif_logo_overlay.png"));
    // Numbering must start at 1 without gaps: with titles 1, 2 and 4 present, only 1 and 2 are
    // used. The credits follow the same rule.
    for (qint64 n = 1;; ++n) {
        const QString name = numbered(plan.m_prefix, "gif_title_%1.jpg", n);
        if (!plan.IsPresent(name))
            break;
        plan.m_titles.append(name);
    }
    for (qint64 n = 1;; ++n) {
        const QString name = numbered(plan.m_prefix, "gif_credits_%1.jpg", n);
        if (!plan.IsPresent(name))
            break;
        plan.m_credits.append(name);
    }
    if ((settings.removeBg > 0 || (settings.removeBgBuiltIn && settings.removeBgBackgroundTransparent))
        && IsUsableImage(silhouettePath))
        plan.m_silhouette = silhouettePath;

    const CGSize& size = GifFrameSizeOf(settings, mode);
    plan.m_frameSize = QSize(WholePixel(size.w), WholePixel(size.h));
    plan.m_photoBox = WholePixels(GifPhotoRectOf(settings, mode));
    plan.m_placement = GifPhotoPlacement(GifPhotoRectOf(settings, mode), GifPhotoCropToFitOf(settings, mode),
                                         settings.aspectRatio, settings.isLandscape);
    plan.m_fillPhotoBox = settings.removeBg == 0;
    plan.m_counts = GifFrameCounts::Of(GifCycleOf(settings, mode));
    return plan;
}

QString GifFramePlan::FilePath(const QString& name) const
{
    return m_folder + u'/' + name;
}

int GifFramePlan::PhotoFrameCount() const
{
    // The cap is applied in 64 bits, before the narrowing to int.
    return int(std::min(m_counts.photoFrames, kMaxListedFrames));
}

qint64 GifFramePlan::TotalFrames() const
{
    return m_titles.size() + m_counts.photoFrames + m_credits.size();
}

int GifFramePlan::FrameCount() const
{
    return int(m_titles.size()) + PhotoFrameCount() + int(m_credits.size());
}

GifFrameInfo GifFramePlan::FrameAt(int index) const
{
    GifFrameInfo frame;
    if (index < 0 || index >= FrameCount())
        return frame;
    frame.gifFrame = index + 1;
    const int titles = int(m_titles.size());
    const int photos = PhotoFrameCount();
    // With 2 titles and 12 photo frames, indexes 0 and 1 are titles, 2 to 13 photo frames, and 14
    // is the first credits image.
    if (index < titles || index >= titles + photos) {
        const bool title = index < titles;
        frame.kind = title ? GifFrameInfo::Kind::Title : GifFrameInfo::Kind::Credits;
        frame.image = title ? m_titles.at(index) : m_credits.at(index - titles - photos);
        frame.listItem = QStringLiteral("%1) ").arg(frame.gifFrame) + frame.image;
        return frame;
    }

    const qint64 f = index - titles;
    // Each part brings its own leading space, so joining with a bare comma gives " background 2,
    // default overlay".
    const auto addPart = [&frame](const QString& part) {
        if (!frame.description.isEmpty())
            frame.description += u',';
        frame.description += part;
    };
    // An image numbered for this very frame wins over the default one. The number counts photo
    // frames from 1 across all loops, leaving out the titles, so it does not start again with each
    // pass.
    if (const QString name = numbered(m_prefix, "gif_background_%1.jpg", f + 1); IsPresent(name)) {
        frame.background = name;
        frame.description = QStringLiteral(" background %1").arg(f + 1);
    } else if (!m_defaultBackground.isEmpty()) {
        frame.background = m_defaultBackground;
        frame.description = QStringLiteral(" default background");
    }
    if (const QString name = numbered(m_prefix, "gif_overlay_%1.png", f + 1); IsPresent(name)) {
        frame.overlay = name;
        addPart(QStringLiteral(" overlay %1").arg(f + 1));
    } else if (!m_defaultOverlay.isEmpty()) {
        frame.overlay = m_defaultOverlay;
        addPart(QStringLiteral(" default overlay"));
    }
    if (!m_logoOverlay.isEmpty()) {
        frame.logoOverlay = true;
        addPart(QStringLiteral(" logo overlay"));
    }
    frame.shownPhoto = m_counts.ShownPhoto(f);

    // The logo overlay lends its name to the line only when the frame has no other overlay.
    const QString overlayName = frame.overlay.isEmpty() && frame.logoOverlay ? m_logoOverlay : frame.overlay;
    frame.listItem = QStringLiteral("%1)").arg(frame.gifFrame);
    // With both a background and an overlay the line uses the short description, as in "3)
    // background 2, default overlay"; with just one it shows the file name, as in "3)
    // gif_background_2.jpg".
    if (!frame.background.isEmpty() && !overlayName.isEmpty())
        frame.listItem += frame.description;
    else if (!frame.background.isEmpty() || !overlayName.isEmpty())
        frame.listItem += u' ' + frame.background + overlayName;
    else
        frame.listItem += QStringLiteral(" no background or overlay");
    return frame;
}
