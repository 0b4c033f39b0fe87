/*
 * Writes a single PDF page by drawing composed bands from top to bottom. The plan must be made for
 * the same sheet and resolution as the setup.
 */
#include "printing/PagePdf.h"

#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace PagePdf {

bool WritePage(const QString& path, const QImage& picture, const PagePlan& plan, const PrinterSetup& setup,
               const QString& title)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quillon Hub"));
    writer.setResolution(setup.resolution);
    const QPageLayout sheet(setup.pageLayout.pageSize(), setup.pageLayout.orientation(), QMarginsF());
    // Page pixels map one to one onto the sheet, so a sheet whose pixel size differs from the plan
    // is refused.
    if (!writer.setPageLayout(sheet) || writer.width() != plan.physical.width()
        || writer.height() != plan.physical.height())
        return false;

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const int height = plan.physical.height();
    // At 4 bytes a pixel, a page 2480 pixels wide gets 1691 rows per band; the clamp keeps at
    // least one row.
    const int rows = int(std::clamp<qint64>(kBandBytes / (4 * qint64(std::max(plan.physical.width(), 1))), 1, height));
    for (int top = 0; top < height; top += rows) {
        const QImage band = PageComposer::ComposeBand(picture, plan, top, std::min(rows, height - top));
        painter.drawImage(QPoint(0, top), band);
    }
    return painter.end();
}

} // namespace PagePdf
