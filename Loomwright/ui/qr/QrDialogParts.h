#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace QrDialogParts {

/** The error-correction list (control 1169): "Low", "Medium", "High", "Highest" for levels 0 to 3. */
QComboBox* CreateLevelCombo(QWidget* parent, int level);

/**
 * "Save as PNG...": asks for a file, appends ".png" when needed, renders the text and writes it; says where
 * it went or that it failed. Does nothing when the text cannot be encoded or no file is chosen.
 */
void SaveAsPng(QWidget* parent, const QString& text, int level, const QString& overlayPath);

} // namespace QrDialogParts
