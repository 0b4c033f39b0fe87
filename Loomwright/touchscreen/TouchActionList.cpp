/*
 * Adds touch actions to a list without exact duplicates and strips its keyboard items, leaving the
 * other entries in their order.
 */
#include "touchscreen/TouchActionList.h"

#include "touchscreen/KeyboardItems.h"

bool AddActionIfNew(QList<CTouchscreenAction>& actions, const CTouchscreenAction& action)
{
    if (actions.contains(action))
        return false;
    actions.append(action);
    return true;
}

void RemoveKeyboardItems(QList<CTouchscreenAction>& actions)
{
    actions.removeIf([](const CTouchscreenAction& action) { return IsKeyboardItemText(action.name); });
}
