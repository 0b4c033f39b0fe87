#pragma once

#include "pages/ControlStates.h"

#include <QString>
#include <QStringList>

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
 * Controls of the settings pages and their dialogs, each named by its control id, and the
 * exchange of their values with the settings.
 */
namespace PageControls {

QCheckBox* Check(QWidget* parent, int id, const QString& text);
/** A one-line text or number field; number fields are kept narrow. */
QLineEdit* Edit(QWidget* parent, int id);
QLineEdit* NumberEdit(QWidget* parent, int id);
/** A drop-down list of fixed items. */
QComboBox* List(QWidget* parent, int id, const QStringList& items);
QPushButton* Button(QWidget* parent, int id, const QString& text);
QLabel* Label(QWidget* parent, const QString& text, QWidget* buddy = nullptr);
/** A form whose labels line up on the left and whose fields keep their size. */
QFormLayout* Form();
/** Two fields side by side with the times sign between them (a width and a height). */
QLayout* SizePair(QWidget* parent, QWidget* width, QWidget* height);
/** OK and Cancel (ids 1 and 2) wired to the dialog's accept and reject. */
QDialogButtonBox* OkCancel(QDialog* dialog);

/** Sets the states the rule decided on the controls below root. */
void Apply(QWidget* root, const ControlStates& states);

/** A real as the fields show it: up to 15 significant digits, no locale. */
QString NumberText(double value);
void ShowNumber(QLineEdit* field, double value);
void ShowNumber(QLineEdit* field, int value);

/** Selects the first item that begins with the stored word, ignoring case; none when no item does. */
void ShowWord(QComboBox* list, const QString& stored);
/** The selected item's text; a list without a selection leaves the setting as it was. */
void StoreWord(QComboBox* list, QString& setting);

/**
 * A several-line text as the fields hold it: lines end with CR LF, as in the files of the
 * editor's other versions; a text shown and taken back unchanged keeps its own line ends.
 */
void ShowMultiLine(QPlainTextEdit* field, const QString& text);
QString MultiLineText(const QPlainTextEdit* field, const QString& shown);

/** Selects the item at the stored position; none for a position the list does not have. */
void ShowIndex(QComboBox* list, int stored);
/** The selected position, -1 without a selection. */
int SelectedIndex(const QComboBox* list);

/** Reads a field through check into target; false (target unchanged) when check refuses it. */
bool ReadInteger(FieldValidator& check, QLineEdit* field, int minimum, int maximum, int& target);
bool ReadAnyInteger(FieldValidator& check, QLineEdit* field, int& target);
bool ReadReal(FieldValidator& check, QLineEdit* field, double minimum, double maximum, double& target);
bool ReadAnyReal(FieldValidator& check, QLineEdit* field, double& target);

/** The field's number when it reads as one, else fallback; for rules that follow what is typed. */
double TypedReal(const QLineEdit* field, double fallback);
int TypedInteger(const QLineEdit* field, int fallback);

} // namespace PageControls
