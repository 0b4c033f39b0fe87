/*
 * Writes and reads the texts that describe items on keyboard screens. Each text starts with the
 * keyboard name and a colon; a key continues with its two actions around a separator, the other
 * kinds with a word, a colon and a JSON object. Making an item gives an empty text when the screen
 * yields no usable keyboard name. Parsing resets the item first, and for the JSON kinds it fails
 * only when the kind does not match, so damaged JSON gives an item of default values.
 */
#include "touchscreen/KeyboardItems.h"

#include "touchscreen/ScreenNames.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace {

using Json = nlohmann::ordered_json;

// The first one after the colon splits a key, so the uppercase action may contain this text and
// the lowercase action may not.
const QLatin1String KeySeparator("{|}");

QString compact(const Json& object)
{
    // The result is one line without added blanks, with non-ASCII characters kept as UTF-8.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return QString::fromStdString(object.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// The text of an item of the given kind: K + ":" + word + ":" + JSON; empty when K is unusable.
QString makeItem(const QString& screenPath, const char* word, const Json& object)
{
    const QString keyboard = KeyboardNameOf(screenPath);
    if (!IsUsableKeyboardName(keyboard))
        return {};
    return keyboard + u':' + QLatin1String(word) + u':' + compact(object);
}

// The kind test: a keyboard text whose part from its first ":" begins with ":" + word + ":".
bool isItemOfKind(const QString& text, const char* word)
{
    // Two name forms count: one that begins with "keyboard_", and one that ends in "_keyboard"
    // with something before it, as in "survey_keyboard:radio:{}".
    const QString tail = QStringLiteral("_keyboard:") + QLatin1String(word);
    if (!text.startsWith(QLatin1String("keyboard_")) && text.indexOf(tail, 1) < 1)
        return false;
    const qsizetype colon = text.indexOf(u':');
    return colon >= 1 && QStringView(text).mid(colon).startsWith(u':' + QLatin1String(word) + u':');
}

// The JSON of an item of the given kind, when the text after its first ":" begins with word + ":".
// Returns false when the kind does not match; object is discarded when the JSON does not load.
bool itemJson(const QString& text, const char* word, Json& object)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 1)
        return false;
    const QString prefix = QLatin1String(word) + u':';
    if (!QStringView(text).mid(colon + 1).startsWith(prefix))
        return false;
    // With exceptions switched off, text that does not parse gives a discarded value, which the
    // callers' is_object() test turns away. In "keyboard_email:radio:{}" the colon is at 14 and
    // the JSON starts at 14 + 1 + 6 = 21.
    object = Json::parse(utf8(text.mid(colon + 1 + prefix.size())), nullptr, false);
    return true;
}

QString stringMember(const Json& object, const char* name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

long long integerMember(const Json& object, const char* name)
{
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number())
        return 0;
    if (it->is_number_float()) {
        const double value = it->get<double>();
        // The bound lies below 2^63, about 9.22e18, so the conversion is defined; the negated
        // comparison would also catch a NaN. The fraction is cut off toward zero.
        if (!(std::abs(value) < 9.0e18))
            return 0;
        return static_cast<long long>(value);
    }
    // Unsigned values above LLONG_MAX are capped, as the cast alone would make them negative.
    return it->is_number_unsigned() ? static_cast<long long>(std::min<quint64>(it->get<quint64>(), quint64(LLONG_MAX)))
                                    : it->get<long long>();
}

int intMember(const Json& object, const char* name)
{
    return int(std::clamp<long long>(integerMember(object, name), std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

// Only a JSON true counts; a number or a string such as "true" gives false.
bool boolMember(const Json& object, const char* name)
{
    const auto it = object.find(name);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

QString shownAction(const QString& action)
{
    if (action.isEmpty())
        return QStringLiteral("<empty>");
    if (action == u" ")
        return QStringLiteral("<space>");
    return action;
}

} // namespace

bool IsCheckboxItem(const QString& text)
{
    return isItemOfKind(text, "chkbox");
}

bool IsRadioItem(const QString& text)
{
    return isItemOfKind(text, "radio");
}

bool IsTextInputItem(const QString& text)
{
    return isItemOfKind(text, "text");
}

// Looks only at the name before the first colon, so keys and damaged items count too.
bool IsKeyboardItemText(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    return colon >= 1 && IsKeyboardName(text.left(colon));
}

int FontHeightHundredths(double percent)
{
    const double scaled = percent * 100;
    if (!std::isfinite(scaled))
        return 0;
    // A height already in hundredths (3.45) may come out of the multiplication a hair below its
    // whole number; truncating that would lose a hundredth at every save.
    const double nearest = std::round(scaled);
    // 3.456 gives 345.6, which is more than 1e-6 from 346 and is cut to 345.
    const double kept = std::abs(scaled - nearest) < 1e-6 ? nearest : std::trunc(scaled);
    return int(std::clamp(kept, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

QString MakeKeyItem(const QString& screenPath, const QString& lowercase, const QString& uppercase)
{
    const QString keyboard = KeyboardNameOf(screenPath);
    if (!IsUsableKeyboardName(keyboard))
        return {};
    return keyboard + u':' + lowercase + KeySeparator + uppercase;
}

QString MakeCheckboxItem(const QString& screenPath, const CheckboxItem& item)
{
    // ordered_json keeps the order of insertion, so the order of these assignments is the order of
    // the members in the text.
    Json object;
    object["id"] = utf8(item.id);
    object["mandatory"] = item.mandatory;
    object["set"] = utf8(item.set);
    return makeItem(screenPath, "chkbox", object);
}

QString MakeRadioItem(const QString& screenPath, const RadioItem& item)
{
    Json object;
    object["id"] = utf8(item.id);
    object["group"] = utf8(item.group);
    object["set"] = utf8(item.set);
    return makeItem(screenPath, "radio", object);
}

QString MakeTextInputItem(const QString& screenPath, const TextInputItem& item)
{
    Json object;
    object["id"] = utf8(item.id);
    object["value"] = utf8(item.value);
    object["fontColor"] = item.fontColor;
    object["fontHeight"] = FontHeightHundredths(item.fontHeight);
    object["mandatory"] = item.mandatory;
    object["regex"] = utf8(item.regex);
    object["alignment"] = item.alignment;
    object["maxChars"] = item.maxChars > 0 ? item.maxChars : 0;
    return makeItem(screenPath, "text", object);
}

bool ParseKeyItem(const QString& text, KeyItem& item)
{
    item = {};
    const qsizetype colon = text.indexOf(u':');
    if (colon < 1)
        return false;
    // In "keyboard_email:a{|}A" the colon is at 14 and the separator at 16, so one character is
    // taken from 15 and the rest from 19.
    const qsizetype separator = text.indexOf(KeySeparator, colon + 1);
    if (separator < 0)
        return false;
    item.keyboard = text.left(colon);
    item.lowercase = text.mid(colon + 1, separator - colon - 1);
    item.uppercase = text.mid(separator + KeySeparator.size());
    return true;
}

bool ParseCheckboxItem(const QString& text, CheckboxItem& item)
{
    item = {};
    Json object;
    if (!itemJson(text, "chkbox", object))
        return false;
    if (object.is_object()) {
        item.id = stringMember(object, "id");
        item.mandatory = boolMember(object, "mandatory");
        item.set = stringMember(object, "set");
    }
    return true;
}

bool ParseRadioItem(const QString& text, RadioItem& item)
{
    item = {};
    Json object;
    if (!itemJson(text, "radio", object))
        return false;
    if (object.is_object()) {
        item.id = stringMember(object, "id");
        item.group = stringMember(object, "group");
        item.set = stringMember(object, "set");
    }
    return true;
}

bool ParseTextInputItem(const QString& text, TextInputItem& item)
{
    item = {};
    Json object;
    if (!itemJson(text, "text", object))
        return false;
    if (object.is_object()) {
        item.id = stringMember(object, "id");
        item.value = stringMember(object, "value");
        // Read without the int clamp of the other numbers, which would turn a colour such as
        // 4294901760 into 2147483647.
        item.fontColor = quint32(integerMember(object, "fontColor"));
        item.fontHeight = double(intMember(object, "fontHeight")) / 100;
        item.mandatory = boolMember(object, "mandatory");
        item.regex = stringMember(object, "regex");
        item.alignment = intMember(object, "alignment");
        item.maxChars = intMember(object, "maxChars");
    }
    return true;
}

QString KeyboardItemLabel(const QString& screenPath, const QString& text)
{
    // The kinds come before the key, because a key is recognised by its separator alone and an id
    // containing "{|}" would pass for one.
    if (IsCheckboxItem(text)) {
        CheckboxItem item;
        return ParseCheckboxItem(text, item) ? QStringLiteral("chkbox id=") + item.id : text;
    }
    if (IsRadioItem(text)) {
        RadioItem item;
        return ParseRadioItem(text, item) ? QStringLiteral("radio ") + item.group + u':' + item.id : text;
    }
    if (IsTextInputItem(text)) {
        TextInputItem item;
        return ParseTextInputItem(text, item) ? QStringLiteral("text id=") + item.id : text;
    }
    KeyItem key;
    if (!ParseKeyItem(text, key))
        return QStringLiteral("ERROR!");
    // The screen's title tells which of the two actions to show; when neither word is found in it,
    // both are shown, as in "a|A".
    const QString title = FileTitle(screenPath);
    if (ContainsAfterFirst(title, QLatin1String("_lowercase")))
        return shownAction(key.lowercase);
    if (ContainsAfterFirst(title, QLatin1String("_uppercase")))
        return shownAction(key.uppercase);
    return shownAction(key.lowercase) + u'|' + shownAction(key.uppercase);
}
