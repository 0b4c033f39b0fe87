#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

class CPhoto;

/** What the print layout editor's item dialogs compute besides reading their fields. */
namespace ItemDialogRules {

/** The caption dialog's sample: "Sample text" for an empty text, "Sample text: " before one under 8 characters. */
QString CaptionSampleText(const QString& text);

/**
 * The caption dialog's font list from the installed families: no vertical variants ("@..."), each
 * name once, sorted ignoring case. A stored font that is not installed is listed too, so the
 * caption keeps it; selected is the entry of the stored font (matched ignoring case).
 */
QStringList FontList(const QStringList& families, const QString& stored, int* selected);

/** "Not cropped", or the crop in percent with one decimal, every ".0" removed ("x=10%, y=20.5%, ..."). */
QString CropDescription(const CPhoto& photo);

/** A value rounded to the nearest thousandth. */
double RoundToThousandths(double value);

/** The top-left corner of a turned photo from its centre, in thousandths. */
QPointF CornerFromCentre(QPointF centre, double w, double h, double angle);
/** The centre of a turned photo from its top-left corner, in thousandths. */
QPointF CentreFromCorner(QPointF corner, double w, double h, double angle);

} // namespace ItemDialogRules
