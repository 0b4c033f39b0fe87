#pragma once

#include <QString>

/** The rules of the touchscreen element dialogs, apart from their widgets. */

/** The initial-state choice of a checkbox or radio button. */
enum class InitialState { Set = 0, NotSet = 1, Expression = 2 };

/** The choice an expression opens on (trimmed): "1" Set, "0" or empty Not set, anything else Expression. */
InitialState InitialStateOf(const QString& expression);

/** The expression a choice stands for: "1", "0", or the trimmed expression ("0" when it is empty). */
QString ExpressionFor(InitialState state, const QString& expression);

/** Every run of blanks made one blank; blanks at the ends stay, so " " is the space key. */
QString CollapseBlanks(QString text);

/** The action name in a choice "description (name)": after the last "(", before the last ")". */
QString ActionNameFromChoice(const QString& choice);

/** Whether a choice is the one of the action: it holds "(" + name + ")". */
bool ChoiceNamesAction(const QString& choice, const QString& name);
