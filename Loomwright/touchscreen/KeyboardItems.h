#pragma once

#include <QString>
#include <QtGlobal>

/**
 * Keyboard items: the keys, checkboxes, radio buttons and text inputs of a keyboard screen, kept in
 * the touch action list as texts that begin with their keyboard name K and a colon:
 *
 *   key           K:lowercase{|}uppercase
 *   checkbox      K:chkbox:{"id":..,"mandatory":..,"set":..}
 *   radio button  K:radio:{"id":..,"group":..,"set":..}
 *   text input    K:text:{"id":..,"value":..,"fontColor":..,"fontHeight":..,"mandatory":..,
 *                         "regex":..,"alignment":..,"maxChars":..}
 *
 * The JSON is compact with its members in this order. The Make operations take K from a screen
 * image or keyboard file path (KeyboardNameOf) and give an empty text when K is empty or holds ":".
 * The Parse operations reset their output first; a checkbox, radio or text-input parse succeeds
 * when the kind word matches, also when the JSON does not load (the fields then stay empty).
 */

struct KeyItem
{
    QString keyboard;
    QString lowercase;
    QString uppercase;
};

struct CheckboxItem
{
    bool mandatory = false;
    QString set;
    QString id;
};

struct RadioItem
{
    QString set;
    QString group;
    QString id;
};

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

struct TextInputItem
{
    quint32 fontColor = 0;   // Windows RGB: red in the low byte
    double fontHeight = 0;   // percent of the screen height, in hundredths
    QString id;
    QString value;
    int alignment = 0;       // TextAlignment
    QString regex;
    int maxChars = 0;        // 0: no limit
    bool mandatory = false;
};

bool IsCheckboxItem(const QString& text);
bool IsRadioItem(const QString& text);
bool IsTextInputItem(const QString& text);

/** Whether a touch action text is a keyboard item: its part before the first ":" names a keyboard. */
bool IsKeyboardItemText(const QString& text);

QString MakeKeyItem(const QString& screenPath, const QString& lowercase, const QString& uppercase);
QString MakeCheckboxItem(const QString& screenPath, const CheckboxItem& item);
QString MakeRadioItem(const QString& screenPath, const RadioItem& item);
/** fontHeight is kept in hundredths (truncated toward zero), a negative maxChars becomes 0. */
QString MakeTextInputItem(const QString& screenPath, const TextInputItem& item);

bool ParseKeyItem(const QString& text, KeyItem& item);
bool ParseCheckboxItem(const QString& text, CheckboxItem& item);
bool ParseRadioItem(const QString& text, RadioItem& item);
bool ParseTextInputItem(const QString& text, TextInputItem& item);

/** The font height as the item text keeps it: percent times 100, truncated toward zero. */
int FontHeightHundredths(double percent);

/**
 * The text shown for a keyboard item on a screen: "chkbox id=" + id, "radio " + group + ":" + id,
 * "text id=" + id, or for a key the action of the screen's case ("_lowercase" or "_uppercase" in its
 * title, else both as "a|A"), an empty action as "<empty>" and a single blank as "<space>";
 * "ERROR!" for a text that parses as nothing.
 */
QString KeyboardItemLabel(const QString& screenPath, const QString& text);
