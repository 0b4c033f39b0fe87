#pragma once

#include "printing/PageComposer.h"
#include "printing/PrinterSetup.h"

#include <QString>

/**
 * The document a print job sends: one PDF page of the setup's sheet, drawn edge to edge at the
 * setup's resolution, so each page pixel lands on the sheet where the composer put it and the
 * printer's own margins neither move nor shrink the picture. The page is drawn in bands of a few
 * megabytes, and without lossy compression.
 */
namespace PagePdf {

/** Bytes of one band of page rows at most. */
constexpr qint64 kBandBytes = 16 << 20;

/** Writes the page to path; false when the document could not be started, drawn or finished. */
bool WritePage(const QString& path, const QImage& picture, const PagePlan& plan, const PrinterSetup& setup,
               const QString& title);

} // namespace PagePdf
