#pragma once

#include "printing/PrinterSetup.h"

#include <QSize>
#include <QString>

/** The text the Printer Setup dialog shows for one printer slot. */
namespace PrinterDescription {

/**
 * "Page size in inches: 6\" x 4\", size in pixels: 1800 x 1200": inches to two decimals, with ".00"
 * dropped and ".50" shortened to ".5"; without a resolution, pixels and millimetres instead.
 */
QString PageText(QSize printablePixels, QSize printableMillimetres, int dotsPerInchAcross, int dotsPerInchDown);

/** The printer's name, a line break and the page text; the name alone when the printer cannot be reached. */
QString Describe(const PrinterSetup& setup, bool reachable);

} // namespace PrinterDescription
