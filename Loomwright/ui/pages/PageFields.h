#pragma once

#include "pages/ControlStates.h"

#include <QString>
#include <QStringList>

#include <optional>

class FieldValidator;
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

/**
 * The controls of the settings pages and their dialogs, made and read alike: each named by its
 * control id, lists holding exactly their items, numbers shown in the C locale.
 */
namespace PageFields {

QCheckBox* checkBox(QWidget* parent, const char* id, const QString& label);
QLineEdit* edit(QWidget* parent, const char* id);
/** A drop-down list of exactly these items. */
QComboBox* list(QWidget* parent, const char* id, const QStringList& items);
QPushButton* button(QWidget* parent, const char* id, const QString& label);
/** The narrow "..." button beside a colour swatch. */
QPushButton* pickButton(QWidget* parent, const char* id);
/** A label that moves the focus to buddy on its mnemonic. */
QLabel* label(QWidget* parent, const QString& text, QWidget* buddy = nullptr);

/** A real as the fields show it: up to 15 significant digits. */
QString numberText(double value);

/** Selects the first item that begins with text, ignoring case, or nothing. */
void selectItemStartingWith(QComboBox* list, const QString& text);
/** The selected item's text; empty without a selection. */
QString selectedText(const QComboBox* list);

/** A number field, kept narrow. */
QLineEdit* numberEdit(QWidget* parent, const char* id);
/** A form whose labels line up on the left and whose fields keep their size. */
QFormLayout* formLayout();
/** Two fields side by side with the times sign between them (a width and a height). */
QLayout* sizePair(QWidget* parent, QWidget* width, QWidget* height);
/** OK and Cancel (ids 1 and 2) wired to the dialog's accept and reject. */
QDialogButtonBox* okCancel(QDialog* dialog);

/** Sets the states a page's rule decided on the controls below root. */
void apply(QWidget* root, const ControlStates& states);

void showNumber(QLineEdit* field, double value);
void showNumber(QLineEdit* field, int value);
/** Selects the item at the stored position; none for a position the list does not have. */
void showIndex(QComboBox* list, int stored);
/** The selected position, -1 without a selection. */
int selectedIndex(const QComboBox* list);

/**
 * A several-line text as the fields hold it: lines end with CR LF, as in the files of the
 * editor's other versions; a text shown and taken back unchanged keeps its own line ends.
 */
void showMultiLine(QPlainTextEdit* field, const QString& text);
QString multiLineText(const QPlainTextEdit* field, const QString& shown);

/** A field's real of any value, through check. */
std::optional<double> anyReal(FieldValidator& check, QLineEdit* field);
/** The field's number when it reads as one, else fallback; for rules that follow what is typed. */
double typedReal(const QLineEdit* field, double fallback);
int typedInteger(const QLineEdit* field, int fallback);

/** Stores a checked value into target; false when the check refused it. */
template<typename T>
bool take(const std::optional<T>& value, T& target)
{
    if (!value)
        return false;
    target = *value;
    return true;
}

} // namespace PageFields
