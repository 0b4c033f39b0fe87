/*
 * Turns the selected item's text into the sentence shown for it. A keyboard screen goes to the
 * item parsers and their tokens, while other screens try a named area first and then the action
 * catalogue.
 */
#include "touchscreen/SelectionText.h"

#include "touchscreen/KeyboardItems.h"
#include "touchscreen/ScreenNames.h"
#include "touchscreen/TouchActionCatalogue.h"

namespace {

QString keyboardItemText(const QString& screen, const QString& text)
{
    // Only survey screens prefix their tokens: "survey3_name" has its underscore at 7, so the
    // prefix is "survey3_". A name without an underscore gives -1 and no prefix.
    const qsizetype underscore = screen.indexOf(u'_', 1);
    const QString prefix = screen.startsWith(u"survey") && underscore >= 1 ? screen.left(underscore + 1) : QString();
    CheckboxItem checkbox;
    RadioItem radio;
    TextInputItem input;
    KeyItem key;
    // The parsers run in turn and the first match decides; text that none accepts leaves just
    // "Selected: ".
    if (ParseCheckboxItem(text, checkbox))
        return QStringLiteral("Checkbox - token to access:\n{") + prefix + QStringLiteral("chkbox_") + checkbox.id + u'}';
    if (ParseRadioItem(text, radio)) {
        return QStringLiteral("Radio button - token to access:\n{") + prefix + QStringLiteral("radio_") + radio.group
            + QStringLiteral("}\nreturns id of selected button: ") + radio.id;
    }
    if (ParseTextInputItem(text, input))
        return QStringLiteral("Text input - token to access:\n{") + prefix + QStringLiteral("text_") + input.id + u'}';
    if (ParseKeyItem(text, key))
        return QStringLiteral("Key - actions:\nlowercase: ") + key.lowercase + QStringLiteral("\nuppercase:") + key.uppercase;
    return {};
}

} // namespace

QString SelectionText(const QString& screen, bool keyboardScreen, const QString& itemText)
{
    const QString start = QStringLiteral("Selected: ");
    if (keyboardScreen)
        return start + keyboardItemText(screen, itemText);
    if (IsNamedAreaName(itemText))
        return start + itemText;
    QString text = start + QStringLiteral("Touchscreen action '") + itemText + u'\'';
    const int index = FindTouchActionIndex(itemText);
    if (index >= 0)
        text += QStringLiteral(" - ") + TouchActionCatalogue()[size_t(index)].description;
    return text;
}
