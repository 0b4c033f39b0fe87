#pragma once

#include "printlayout/LayoutGeometry.h"

class QWidget;

/** Shows a cursor of the print layout editor on a widget: the open hand, two curved arrows for turning, size-all, the arrow, or the widget's own. */
void ShowLayoutCursor(QWidget* widget, LayoutCursor cursor);
