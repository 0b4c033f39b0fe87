#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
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
