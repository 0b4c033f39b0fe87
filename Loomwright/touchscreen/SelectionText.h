#pragma once

#include <QString>

/**
 * What the editor says of the selected item below the screen list: "Selected: " and the named area,
 * the action with its catalogue description, or on a keyboard screen the item's kind with the token
 * by which the booth app reports it ("{survey3_chkbox_agree}").
 */
QString SelectionText(const QString& screen, bool keyboardScreen, const QString& itemText);

/** The text for no selection. */
inline const QString NothingSelectedText = QStringLiteral("Selected: none");
