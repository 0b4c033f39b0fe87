#pragma once

#include "screens/ReadyOptions.h"

#include <QString>
#include <QStringList>

#include <functional>

class ScreenComposer;

/** The names one option overlay is saved under (encoded once). */
using OverlayNames = std::function<QStringList(OptionCombination)>;

/**
 * Saves the option overlays of a ready screen whose base overlay (start, exit, gallery and menu
 * buttons) stands on the overlay canvas. Each combination starts again from that base overlay (kept
 * on the second overlay canvas) and gets the style and mirror buttons its case draws, its own option
 * selected. With appendActions the buttons drawn for the first combination become touch actions.
 */
void SaveOptionOverlays(ScreenComposer& screens, OptionCase optionCase, bool appendActions, const OverlayNames& names);

/** PlaceButton of first, and of second only when first is not found. */
bool PlaceButtonOr(ScreenComposer& screens, const QString& first, const QString& second, const QStringList& actions);
