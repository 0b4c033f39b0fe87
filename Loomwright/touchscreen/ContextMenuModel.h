#pragma once

#include <QList>
#include <QString>

#include <optional>

/** One entry of a popup menu: a command with its text, or a separator (command 0). */
struct MenuEntry
{
    int command = 0;
    QString text;

    bool operator==(const MenuEntry&) const = default;
    bool isSeparator() const { return command == 0; }
};

/**
 * The touchscreen editor's context menu for the screen shown and the item under the click:
 * only the background replacement on the default background, the keyboard items' commands on a
 * keyboard screen, the actions' commands elsewhere (named areas cannot be deleted), then the
 * survey screen and, with an image editor configured, the edit command named after that editor.
 */
QList<MenuEntry> TouchscreenContextMenu(const QString& screen, bool keyboardScreen,
                                        const std::optional<QString>& selectedText,
                                        const QString& imageEditorCommandLine);
