#pragma once

#include "model/GRect.h"

#include <QFont>
#include <QMap>
#include <QSizeF>

#include <functional>

class CCaption;
class CPhotoboothSettings;

/**
 * Caption text measured as the print page shows it: fonts in points on a 96 dpi page, so the same
 * caption has the same size on every machine that has the fonts (Arial is metric-compatible
 * Liberation Sans here).
 */
namespace CaptionMetrics {

/** The dots per metre of a 96 dpi page; the print canvas carries it so its text matches the measures. */
constexpr int kDotsPerMeter = 3780;

/** The caption's font: its family at its point size, regular. */
QFont fontOf(const CCaption& caption);

/** The size of the caption's text (all its lines), in page pixels. */
QSizeF textSize(const CCaption& caption);

/** The height of "M" in the caption's font, rounded: what the caption's size holds. */
int letterHeight(const CCaption& caption);

/** A text's size in a font, in page pixels. */
QSizeF measureText(const QFont& font, const QString& text);

/** Measures a text in a font as measureText does (a cache of sizes, say). */
using Measure = std::function<QSizeF(const QFont& font, const QString& text)>;

/**
 * Refreshes every caption's size and records its bounds (anchor x, y and the text's width and
 * height) under its index; returns whether a size changed.
 */
bool refresh(CPhotoboothSettings& settings, QMap<int, CGRect>& bounds, const Measure& measure = measureText);

} // namespace CaptionMetrics
