#pragma once

#include <functional>

#include <QString>

class QComboBox;
class QDialog;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class QrCodeView;

namespace QrDialogParts {

/** The expiry a generator starts from: the stored one, or a day from now when that has passed. */
qint64 startingExpiry(qint64 storedExpiry);

/** The error-correction list (control 1169): "Low", "Medium", "High", "Highest" for levels 0 to 3. */
QComboBox* createLevelCombo(QWidget* parent, int level);

/** An empty line edit named id, showing dots when masked. */
QLineEdit* createLineEdit(QWidget* parent, const char* id, bool masked = false);

/** A push button named id that Enter does not press. */
QPushButton* createButton(QWidget* parent, const char* id, const QString& text);

/**
 * Lays the dialog out as the generators have it: the code's view on top, the form, then OK (control 1),
 * Cancel (2) and "Save as PNG..." (1008), which calls onSave. Returns the view.
 */
QrCodeView* layOut(QDialog* dialog, QFormLayout* form, std::function<void()> onSave);

/**
 * "Save as PNG...": asks for a file, appends ".png" when needed, renders the text and writes it; says where
 * it went or that it failed. Does nothing when the text cannot be encoded or no file is chosen.
 */
void saveAsPng(QWidget* parent, const QString& text, int level, const QString& overlayPath);

} // namespace QrDialogParts
