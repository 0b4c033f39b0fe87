/*
 * Lays a picture out on a page and draws it. PlanPage works out sizes and position from dimensions
 * alone, PreparePicture brings the pixels to the planned shape, and ComposeBand copies them row by
 * row through two Axis maps, one per direction. The same PagePlan must go through all three steps.
 * ComposePage is one band covering the full height.
 */
#include "printing/PageComposer.h"

#include "image/BitmapOps.h"

#include <QTransform>

#include <algorithm>
#include <vector>

namespace PageComposer {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;

// Nearest source pixel for each page pixel along one axis, or -1 where the page stays white.
// The bleed maps are applied from the far edge inward, as the margins are filled in that order.
struct Axis
{
    int page;     // physical page length
    int offset;   // where the output starts
    int output;   // output length
    int source;   // picture length
    bool bleed;

    // For page 100, offset 10, output 80 and source 40 with bleed, position 95 becomes 88 and
    // picks source 39, while position 3 becomes 10 and picks 0. Without bleed both give -1.
    int sourceAt(int position) const
    {
        const int end = offset + output;
        // With an output of one pixel this lands before offset; the next step moves it back when
        // offset is above 0.
        if (bleed && end < page && position >= end - 1)
            position = end - 2;
        if (bleed && offset > 0 && position < offset)
            position = offset;
        const qint64 scaled = qint64(position) - offset;
        if (scaled < 0 || scaled >= output)
            return -1;
        // The centre of each output pixel picks its source pixel.
        return int((2 * scaled + 1) * source / (2 * qint64(output)));
    }
};

Axis horizontal(const PagePlan& plan)
{
    return {plan.physical.width(), plan.offset.x(), plan.output.width(), plan.picture.width(), plan.autoBleed};
}

Axis vertical(const PagePlan& plan)
{
    return {plan.physical.height(), plan.offset.y(), plan.output.height(), plan.picture.height(), plan.autoBleed};
}

} // namespace

PagePlan PlanPage(QSize imageSize, QSize printable, QSize physical, const PageOptions& options)
{
    PagePlan plan;
    plan.printable = printable;
    plan.physical = physical;
    plan.autoBleed = options.autoBleed;
    plan.doubleStrip = options.doubleStrip;

    qint64 w = imageSize.width();
    qint64 h = imageSize.height();
    const qint64 pw = printable.width();
    const qint64 ph = printable.height();
    // The comparisons are strict, so a square image or a square printable area causes no turn.
    plan.rotate = (w > h && pw < ph) || (w < h && pw > ph);
    if (plan.rotate)
        std::swap(w, h);
    // Doubles the shorter side after turning, so 600 by 1800 becomes 1200 by 1800; a square
    // doubles its width.
    if (options.doubleStrip) {
        if (w > h)
            h *= 2;
        else
            w *= 2;
    }
    plan.picture = QSize(int(w), int(h));

    qint64 ow = w;
    qint64 oh = h;
    // Width is fitted first, then height if that overflows: 1200 by 1800 into 1000 by 1400 gives
    // 1000 by 1500, then 933 by 1400.
    if (options.resizeToFit && w > 0 && h > 0) {
        ow = pw;
        oh = h * pw / w;
        if (oh > ph) {
            oh = ph;
            ow = w * ph / h;
        }
    }
    plan.output = QSize(int(ow), int(oh));
    plan.offset = QPoint(int((physical.width() - ow) / 2), int((physical.height() - oh) / 2));
    return plan;
}

QImage PreparePicture(const QImage& image, const PagePlan& plan)
{
    QImage picture = image.hasAlphaChannel() ? CopyBitmapRect(image, image.rect())
                                             : image.convertToFormat(QImage::Format_RGB32);
    // Turning comes before doubling because PlanPage computed the picture size in that order.
    if (plan.rotate)
        picture = picture.transformed(QTransform().rotate(90));
    if (plan.doubleStrip)
        MakeDoubleStrip(picture);
    return picture;
}

QImage ComposeBand(const QImage& picture, const PagePlan& plan, int top, int rows)
{
    const int width = plan.physical.width();
    QImage band(width, rows, QImage::Format_RGB32);
    const Axis across = horizontal(plan);
    const Axis down = vertical(plan);
    // A picture whose size differs from the plan yields white rows, since the column and row maps
    // index by the planned size.
    const bool drawable = picture.size() == plan.picture && !picture.isNull();

    std::vector<int> columns(size_t(std::max(width, 0)));
    for (int x = 0; x < width; ++x)
        columns[size_t(x)] = across.sourceAt(x);

    for (int row = 0; row < rows; ++row) {
        auto* line = reinterpret_cast<QRgb*>(band.scanLine(row));
        const int sourceRow = drawable ? down.sourceAt(top + row) : -1;
        if (sourceRow < 0) {
            std::fill(line, line + width, kWhite);
            continue;
        }
        const auto* source = reinterpret_cast<const QRgb*>(picture.constScanLine(sourceRow));
        for (int x = 0; x < width; ++x) {
            const int column = columns[size_t(x)];
            line[x] = column < 0 ? kWhite : source[column];
        }
    }
    return band;
}

QImage ComposePage(const QImage& picture, const PagePlan& plan)
{
    return ComposeBand(picture, plan, 0, plan.physical.height());
}

} // namespace PageComposer
