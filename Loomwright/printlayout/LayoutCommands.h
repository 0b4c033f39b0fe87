#pragma once

#include "printlayout/LayoutState.h"

#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

/**
 * The print layout editor's commands on its live state (working settings and selections). Each
 * returns whether it changed something; a command whose selection does not have the size it needs
 * does nothing. Page sizes are the canvas's.
 */
namespace LayoutCommands {

/** Appends a photo slot for photo number n - 1 centred at a page point, sized by NewSlotSize, and selects it alone. */
void AddPhotoSlot(CLayoutState& state, int n, QPointF centre, const QSize& page);

/** Appends "Caption N" (N the new count) anchored at a whole page point, and selects it alone. */
void AddCaption(CLayoutState& state, QPoint anchor);

/** Appends a QR placeholder a quarter of the page's shorter side wide, with text, and selects it alone. */
void AddQRCode(CLayoutState& state, QPointF centre, const QSize& page, const QString& text);

/** Appends an image item for a file, sized by ImageItemSize, and selects it alone. */
void AddImage(CLayoutState& state, const QString& name, QPointF centre, const QSize& image, const QSize& page);

/** Centres the single selected photo, else the single selected QR code, across or down the page. */
bool CenterSelected(CLayoutState& state, bool horizontally, const QSize& page);

/** Moves the single selected photo back, forward, to the back or to the front; it stays selected alone. */
bool Restack(CLayoutState& state, int command);

/**
 * Aligns the selected photos on the reference photo's rotated bounding box (left, right, top,
 * bottom), its centre lines, or gives them its size and angle; the reference stays where it is.
 */
bool Align(CLayoutState& state, int command, int reference);

/** Removes the single selected photo, the first selected caption or the first selected QR code. */
bool DeletePhoto(CLayoutState& state);
bool DeleteCaption(CLayoutState& state);
bool DeleteQRCode(CLayoutState& state);

/** Cuts every photo of the layout down to the settings' photo aspect ratio about its centre. */
bool FitPhotosToAspectRatio(CPhotoboothSettings& settings);

/** The text of the aspect ratio button for the settings' aspectRatio. */
QString AspectRatioButtonText(const QString& aspectRatio);

/**
 * Moves every touch action named like one of the seven preview areas the print layout stands for
 * ("Photo preview area", "Print preview area", ...) into that area's rectangle, a later one winning.
 */
void FoldPreviewAreas(CPhotoboothSettings& settings);

} // namespace LayoutCommands
