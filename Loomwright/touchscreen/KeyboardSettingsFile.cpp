/*
 * Turns the XML settings file of each keyboard into touch action items and builds the file again
 * from them. Read fills the caller's action list and keeps, per keyboard, a document of the
 * elements it did not take; Save hands that document to BuildDocument, which puts those elements
 * back after the items. m_read links the two: a keyboard enters it only after a successful
 * reading, and Save takes its absence as a sign that an existing file must not be replaced. Read
 * therefore has to run before Save for an existing file to be rewritten.
 */
#include "touchscreen/KeyboardSettingsFile.h"

#include "touchscreen/KeyboardItems.h"
#include "touchscreen/ScreenCatalogue.h"
#include "touchscreen/ScreenNames.h"
#include "touchscreen/TouchActionCatalogue.h"
#include "touchscreen/TouchActionList.h"

#include "fs/CaseInsensitiveLookup.h"
#include "model/ColorRGBA.h"
#include "model/ProgramVersion.h"
#include "model/XmlElements.h"
#include "model/XmlFile.h"
#include "model/XmlText.h"
#include "text/Numbers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Only Read makes the caller remember the keyboard, so an absent or unreadable file is tried again
// at the next reading.
enum class Loaded { Absent, Unreadable, Read };

QString fileNameOf(const QString& keyboard)
{
    return keyboard + QStringLiteral(".xml");
}

// The file of a keyboard in the folder, found without regard to case; folder/K.xml when there is none.
QString filePathOf(const QString& folder, const QString& keyboard)
{
    const QString name = fileNameOf(keyboard);
    // Save uses this path too, so a file found under another case is replaced in place instead of
    // getting a second one beside it.
    return QDir(folder).filePath(FindEntryIgnoringCase(folder, name).value_or(name));
}

QString text(pugi::xml_node element, const char* name)
{
    // A missing attribute gives an empty text, because pugixml returns "" and not null for it.
    return FromXmlUtf8(element.attribute(name).value());
}

bool hasCoordinates(pugi::xml_node element)
{
    // Tests for a non-empty text, not for a number other than zero: x="0" passes, while x="" or no
    // x at all fails.
    for (const char* name : {"x", "y", "w", "h"}) {
        if (!*element.attribute(name).value())
            return false;
    }
    return true;
}

CGRect coordinates(pugi::xml_node element)
{
    return {ParseLeadingDouble(element.attribute("x").value()), ParseLeadingDouble(element.attribute("y").value()),
            ParseLeadingDouble(element.attribute("w").value()), ParseLeadingDouble(element.attribute("h").value())};
}

// The item text of one element, empty when the element is not an item the editor takes.
QString itemOf(pugi::xml_node element, const QString& path)
{
    const std::string tag = element.name();
    // An empty result makes readFile carry the element over, so an item without its full rectangle
    // is kept but is not editable.
    if (element.type() != pugi::node_element || !hasCoordinates(element))
        return {};
    if (tag == "key")
        return MakeKeyItem(path, text(element, "lowercase_action"), text(element, "uppercase_action"));
    if (tag == "chkbox") {
        return MakeCheckboxItem(path, {std::string(element.attribute("mandatory").value()) == "1",
                                       text(element, "set"), text(element, "id")});
    }
    if (tag == "radio_btn")
        return MakeRadioItem(path, {text(element, "set"), text(element, "group"), text(element, "id")});
    // Without a font height the element falls through to the empty result and is carried over like
    // an unknown tag.
    if (tag == "text_input" && *element.attribute("font_height").value()) {
        CColorRGBA colour{0, 0, 0, 1};
        ReadColorElement(element, "color", colour);
        const std::string alignment = element.attribute("alignment").value();
        TextInputItem item;
        item.fontColor = colour.ToColorref();
        item.fontHeight = ParseLeadingDouble(element.attribute("font_height").value());
        item.id = text(element, "id");
        item.value = text(element, "initialValue");
        // Any other word, or none, counts as left, the same default that appendAlignment writes.
        item.alignment = alignment == "center" ? 1 : alignment == "right" ? 2 : 0;
        item.regex = text(element, "regex");
        // A negative limit becomes 0, which stands for no limit.
        item.maxChars = std::max(ParseLeadingInt(element.attribute("maxChars").value()), 0);
        item.mandatory = std::string(element.attribute("mandatory").value()) == "1";
        return MakeTextInputItem(path, item);
    }
    return {};
}

// Touches actions and carried only after the file has passed its checks, so both are unchanged
// unless the result is Read.
Loaded readFile(const QString& path, const QString& keyboard, QList<CTouchscreenAction>& actions,
                pugi::xml_document& carried)
{
    if (!QFileInfo::exists(path))
        return Loaded::Absent;
    pugi::xml_document document;
    if (!XmlFile::Load(path, document))
        return Loaded::Unreadable;
    const pugi::xml_node root = document.document_element();
    const pugi::xml_node settings = root.child("keyboard_settings");
    // Well-formed XML of another kind counts as unreadable, which keeps Save from overwriting it.
    if (std::string(root.name()) != "quillon_ravaz" || !settings)
        return Loaded::Unreadable;

    // Items carry the keyboard's own name, whatever case the file's name has.
    const QString itemPath = fileNameOf(keyboard);
    // Save looks the carried elements up under this same element name, so the two must agree.
    pugi::xml_node kept = carried.append_child("keyboard_settings");
    for (const pugi::xml_node element : settings.children()) {
        const QString item = itemOf(element, itemPath);
        if (item.isEmpty()) {
            // Only elements are kept; other node types are dropped here.
            if (element.type() == pugi::node_element)
                kept.append_copy(element);
            continue;
        }
        AddActionIfNew(actions, {coordinates(element), item});
    }
    return Loaded::Read;
}

void appendAlignment(pugi::xml_node element, int alignment)
{
    element.append_attribute("alignment").set_value(alignment == 1 ? "center" : alignment == 2 ? "right" : "left");
}

// Appends a checkbox, radio button or text input; false for any other text.
bool appendItem(pugi::xml_node settings, const CTouchscreenAction& action)
{
    CheckboxItem checkbox;
    RadioItem radio;
    TextInputItem input;
    // These parses succeed on the kind word alone, so an item whose JSON does not load is still
    // written, with empty fields, and never reaches the keys.
    if (ParseCheckboxItem(action.name, checkbox)) {
        pugi::xml_node element = settings.append_child("chkbox");
        AppendBoolAttribute(element, "mandatory", checkbox.mandatory);
        AppendTextAttribute(element, "set", checkbox.set);
        AppendTextAttribute(element, "id", checkbox.id);
        AppendRectAttributes(element, action.rect);
    } else if (ParseRadioItem(action.name, radio)) {
        pugi::xml_node element = settings.append_child("radio_btn");
        AppendTextAttribute(element, "group", radio.group);
        AppendTextAttribute(element, "id", radio.id);
        AppendTextAttribute(element, "set", radio.set);
        AppendRectAttributes(element, action.rect);
    } else if (ParseTextInputItem(action.name, input)) {
        pugi::xml_node element = settings.append_child("text_input");
        AppendTextAttribute(element, "id", input.id);
        AppendTextAttribute(element, "initialValue", input.value);
        // Red is in the low byte: 0x0080FF gives red 255/255 = 1, green 128/255 = about 0.5 and
        // blue 0.
        WriteColorElement({double(input.fontColor & 0xFF) / 255, double((input.fontColor >> 8) & 0xFF) / 255,
                           double((input.fontColor >> 16) & 0xFF) / 255, 1},
                          element, "color");
        AppendRealAttribute(element, "font_height", input.fontHeight);
        AppendRectAttributes(element, action.rect);
        appendAlignment(element, input.alignment);
        AppendTextAttribute(element, "regex", input.regex);
        // The upper bound applies only here, not when reading: a limit of 5000 stays in the item
        // but is saved as 1000.
        AppendIntAttribute(element, "maxChars", std::clamp(input.maxChars, 0, 1000));
        AppendBoolAttribute(element, "mandatory", input.mandatory);
    } else {
        return false;
    }
    return true;
}

} // namespace

QStringList CKeyboardFiles::KeyboardsOf(const QStringList& screens)
{
    QStringList keyboards;
    for (const QString& screen : screens) {
        if (!IsKeyboardName(screen))
            continue;
        const QString keyboard = KeyboardNameOf(screen);
        // Screens that give the same keyboard name collapse into one entry, so its file is read
        // and written once per call.
        if (IsUsableKeyboardName(keyboard) && !keyboards.contains(keyboard))
            keyboards.append(keyboard);
    }
    return keyboards;
}

void CKeyboardFiles::Read(const QString& folder, const QStringList& screens, QList<CTouchscreenAction>& actions)
{
    // QDir takes an empty path as the current directory, so without this test files there would be
    // used.
    if (folder.isEmpty())
        return;
    for (const QString& keyboard : KeyboardsOf(screens)) {
        // The key is the keyboard name without the folder, so one object must serve a single
        // screen folder.
        if (m_read.contains(keyboard))
            continue;
        // Held by shared pointer because a pugixml document cannot be copied, while the map's
        // values have to be; copies of this object share it.
        auto carried = std::make_shared<pugi::xml_document>();
        if (readFile(filePathOf(folder, keyboard), keyboard, actions, *carried) == Loaded::Read)
            m_read.insert(keyboard, {carried});
    }
}

QStringList CKeyboardFiles::Save(const QString& folder, const QStringList& screens,
                                 const QList<CTouchscreenAction>& actions) const
{
    QStringList failed;
    if (folder.isEmpty())
        return failed;
    for (const QString& keyboard : KeyboardsOf(screens)) {
        const QString path = filePathOf(folder, keyboard);
        const auto read = m_read.constFind(keyboard);
        // Also covers a file that appeared after the last reading. When no file exists the
        // keyboard goes on and gets one, even if no action fits it.
        if (read == m_read.cend() && QFileInfo::exists(path)) {
            // Never read, so never replaced; say so when the list has items for it.
            const bool hasItems = std::any_of(actions.begin(), actions.end(), [&](const CTouchscreenAction& action) {
                return ActionFitsScreen(fileNameOf(keyboard), action.name, KeyboardScreenMask);
            });
            if (hasItems)
                failed.append(path);
            continue;
        }
        pugi::xml_document document;
        // A keyboard without an earlier reading passes a null node; the iterator is dereferenced
        // only when it is valid.
        const pugi::xml_node carried =
            read == m_read.cend() ? pugi::xml_node() : read->carried->child("keyboard_settings");
        BuildDocument(keyboard, actions, carried, document);
        // A failed save is noted and the loop goes on, so one bad file does not stop the other
        // keyboards.
        if (!XmlFile::Save(document, path))
            failed.append(path);
    }
    return failed;
}

void CKeyboardFiles::BuildDocument(const QString& keyboard, const QList<CTouchscreenAction>& actions,
                                   pugi::xml_node carried, pugi::xml_document& document)
{
    pugi::xml_node root = document.append_child("quillon_ravaz");
    AppendTextAttribute(root, "version", ProgramVersionText());
    pugi::xml_node settings = root.append_child("keyboard_settings");
    AppendTextAttribute(settings, "type", keyboard);

    // The bare file name serves as the screen path from which the keyboard is recognised; no
    // folder is needed.
    const QString path = fileNameOf(keyboard);
    auto fits = [&](const CTouchscreenAction& action) {
        return ActionFitsScreen(path, action.name, KeyboardScreenMask);
    };
    // Keys after the other items; an item written as one kind is never written as a key too.
    QList<const CTouchscreenAction*> keys;
    for (const CTouchscreenAction& action : actions) {
        // The order of the test matters: appendItem writes as it tests, so it must run only for
        // actions that fit this keyboard.
        if (fits(action) && !appendItem(settings, action))
            keys.append(&action);
    }
    // The pointers refer into actions, which stays unchanged during this call.
    for (const CTouchscreenAction* action : keys) {
        KeyItem key;
        if (!ParseKeyItem(action->name, key))
            continue;
        pugi::xml_node element = settings.append_child("key");
        AppendTextAttribute(element, "lowercase_action", key.lowercase);
        AppendTextAttribute(element, "uppercase_action", key.uppercase);
        AppendRectAttributes(element, action->rect);
    }
    // A null node has no children, so a document for a new keyboard simply ends after its keys.
    for (const pugi::xml_node element : carried.children())
        settings.append_copy(element);
}
