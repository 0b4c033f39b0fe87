#pragma once

#include "model/TouchscreenAction.h"

#include <QList>

/** Appends the action unless an entry has exactly its text and rectangle; true when it was appended. */
bool AddActionIfNew(QList<CTouchscreenAction>& actions, const CTouchscreenAction& action);

/** Removes every keyboard item (IsKeyboardItemText) from the list. */
void RemoveKeyboardItems(QList<CTouchscreenAction>& actions);
