/*
 * Builds the text for one printer from its setup: Describe() converts the page layout into pixels
 * and millimetres and PageText() formats them.
 */
#include "printing/PrinterDescription.h"

#include <QRectF>

namespace PrinterDescription {

QString PageText(QSize printablePixels, QSize printableMillimetres, int dotsPerInchAcross, int dotsPerInchDown)
{
    // Guards the divisions below, and the millimetres are used only in this branch.
    if (dotsPerInchAcross < 1 || dotsPerInchDown < 1)
        return QString::asprintf("Page width: %d pixels (%d mm), height: %d pixels (%d mm)\n", printablePixels.width(),
                                 printableMillimetres.width(), printablePixels.height(),
                                 printableMillimetres.height());
    QString text = QString::asprintf("Page size in inches: %0.2lf\" x %0.2lf\", size in pixels: %d x %d",
                                     double(printablePixels.width()) / dotsPerInchAcross,
                                     double(printablePixels.height()) / dotsPerInchDown, printablePixels.width(),
                                     printablePixels.height());
    // The inch mark in the search text ties the match to the end of a number. At 300 dpi, 1800
    // pixels give 6.00" and then 6", 3150 give 10.50" and then 10.5", and 4.25" stays as it is.
    text.replace(QStringLiteral(".00\""), QStringLiteral("\""));
    text.replace(QStringLiteral(".50\""), QStringLiteral(".5\""));
    return text;
}

QString Describe(const PrinterSetup& setup, bool reachable)
{
    if (!reachable)
        return setup.printerName;
    const QSizeF millimetres = setup.pageLayout.paintRect(QPageLayout::Millimeter).size();
    return setup.printerName + u'\n'
        + PageText(setup.PrintableSize(), QSize(qRound(millimetres.width()), qRound(millimetres.height())),
                   setup.resolution, setup.resolution);
}

} // namespace PrinterDescription
