#pragma once

#include <QString>

#include <optional>

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QLineEdit;
class QWidget;

/** Pieces the hub's settings dialogs share. Each control's objectName is its control id. */
namespace SettingsFields {

/** A line edit with its control id and text. */
QLineEdit* lineEdit(const char* id, const QString& text, QWidget* parent = nullptr);
/** A line edit with its control id and text, added to the form under label. */
QLineEdit* addField(QFormLayout* form, const QString& label, const char* id, const QString& text);
QCheckBox* checkBox(const char* id, const QString& label, bool checked, QWidget* parent = nullptr);

/** OK ("1"), Cancel ("2") and, when asked, Help ("1035", also F1), wired to the dialog. */
QDialogButtonBox* buttons(QDialog* dialog, bool withHelp);

/** Shows the refusal with the hub's caption and the error icon, then puts the focus on the field. */
void refuse(QDialog* dialog, QWidget* field, const QString& text);

/**
 * The field's integer when it is one from min to max; otherwise refuses it with the standard
 * number messages ("Please enter an integer.", "Please enter an integer between 1024 and 65535.").
 */
std::optional<int> integerInRange(QDialog* dialog, QLineEdit* field, int min, int max);

} // namespace SettingsFields
