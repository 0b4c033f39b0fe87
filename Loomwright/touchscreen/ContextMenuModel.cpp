/*
 * Builds the popup menu as plain data for the caller to show. The kind of screen picks one of
 * three groups of commands, and a selected item adds its own commands to two of them. The survey
 * entry then follows for every screen, and the image editor entry if one is configured. Texts vary
 * with the kind of the selected item and with the editor, while the command numbers stay the same
 * for all kinds.
 */
#include "touchscreen/ContextMenuModel.h"

#include "touchscreen/KeyboardItems.h"
#include "touchscreen/ScreenNames.h"
#include "touchscreen/TouchscreenCommands.h"

namespace {

namespace C = TouchscreenCommand;

struct KindTexts
{
    const char* edit;
    const char* remove;
};

KindTexts kindTexts(const QString& text)
{
    if (IsCheckboxItem(text))
        return {"Edit checkbox...", "Delete checkbox"};
    if (IsRadioItem(text))
        return {"Edit radio button...", "Delete radio button"};
    if (IsTextInputItem(text))
        return {"Edit text input...", "Delete text input"};
    // Whatever is not one of the three special kinds is treated as a key, malformed text included.
    return {"Edit key...", "Delete key"};
}

QString editorItemText(const QString& commandLine)
{
    // The order decides for a command line that holds both words: Affinity is tested first.
    if (ContainsAfterFirst(commandLine, QLatin1String("Affinity")))
        return QStringLiteral("Edit in Affinity Photo");
    if (ContainsAfterFirst(commandLine, QLatin1String("Elements")))
        return QStringLiteral("Edit in Photoshop Elements");
    return QStringLiteral("Edit in Photoshop");
}

} // namespace

QList<MenuEntry> TouchscreenContextMenu(const QString& screen, bool keyboardScreen,
                                        const std::optional<QString>& selectedText,
                                        const QString& imageEditorCommandLine)
{
    QList<MenuEntry> menu;
    auto add = [&](int command, const QString& text) { menu.append({command, text}); };
    auto addText = [&](int command, const char* text) { add(command, QLatin1String(text)); };
    // A default entry has command 0, which is what isSeparator() tests.
    auto separator = [&] { menu.append(MenuEntry()); };

    // This name is tested before the keyboard flag, and the selection is ignored for it.
    if (screen == u"default_background.jpg") {
        addText(C::ReplaceDefaultBackground, "Replace default background screen...");
    } else if (keyboardScreen) {
        addText(C::AddKeyAction, "Add key action...");
        addText(C::AddTextInput, "Add text input...");
        addText(C::AddCheckbox, "Add checkbox input...");
        addText(C::AddRadioButton, "Add radio button...");
        if (selectedText) {
            const KindTexts texts = kindTexts(*selectedText);
            separator();
            addText(C::EditItem, texts.edit);
            addText(C::CenterHorizontally, "Center horizontally");
            addText(C::CenterVertically, "Center vertically");
            separator();
            addText(C::DeleteItem, texts.remove);
            separator();
            addText(C::Unselect, "Unselect");
        }
    } else {
        addText(C::AddAction, "Add action...");
        if (selectedText) {
            separator();
            // A named area gets the fill command in place of the delete command.
            if (IsNamedAreaName(*selectedText)) {
                addText(C::EditItem, "Edit...");
                addText(C::CenterHorizontally, "Center horizontally");
                addText(C::CenterVertically, "Center vertically");
                addText(C::FillScreen, "Fill screen");
            } else {
                addText(C::EditItem, "Edit action...");
                addText(C::CenterHorizontally, "Center horizontally");
                addText(C::CenterVertically, "Center vertically");
                separator();
                add(C::DeleteItem, QStringLiteral("Delete action: ") + *selectedText);
            }
            separator();
            addText(C::Unselect, "Unselect");
        }
    }
    // Each branch above has added at least one entry, so this separator cannot open the menu.
    separator();
    addText(C::AddSurveyScreen, "Add survey screen...");
    if (!imageEditorCommandLine.isEmpty())
        add(C::EditInImageEditor, editorItemText(imageEditorCommandLine));
    return menu;
}
