/*
 * Builds the XML tree in memory, with a root that carries the program version and one settings
 * element that names the keyboard. The constructor makes both, each Add call appends one child to
 * the settings element, and Save writes the tree, so the order of calls is the order in the file.
 */
#include "survey/SurveyKeyboardDocument.h"

#include "model/ColorRGBA.h"
#include "model/ProgramVersion.h"
#include "model/XmlElements.h"
#include "model/XmlFile.h"

namespace {

// Any number other than centre or right is written as "left".
const char* alignmentText(int alignment)
{
    if (alignment == int(TextAlignment::Center))
        return "center";
    return alignment == int(TextAlignment::Right) ? "right" : "left";
}

// Red is in the lowest byte and blue in the third: 0xFF8000 gives red 0, green 128/255 and blue 1.
// The top byte is ignored and the colour is opaque.
CColorRGBA colourOf(quint32 windowsRgb)
{
    return {double(windowsRgb & 0xFF) / 255, double((windowsRgb >> 8) & 0xFF) / 255,
            double((windowsRgb >> 16) & 0xFF) / 255, 1};
}

} // namespace

CSurveyKeyboardDocument::CSurveyKeyboardDocument(const QString& keyboard)
{
    pugi::xml_node root = m_document.append_child("quillon_ravaz");
    AppendTextAttribute(root, "version", ProgramVersionText());
    // A pugixml node is a handle into its document, so m_settings stays usable only as long as
    // m_document lives.
    m_settings = root.append_child("keyboard_settings");
    AppendTextAttribute(m_settings, "type", keyboard);
}

void CSurveyKeyboardDocument::AddKey(const QString& lowercaseAction, const QString& uppercaseAction, const CGRect& rect)
{
    pugi::xml_node element = m_settings.append_child("key");
    AppendTextAttribute(element, "lowercase_action", lowercaseAction);
    AppendTextAttribute(element, "uppercase_action", uppercaseAction);
    AppendRectAttributes(element, rect);
}

void CSurveyKeyboardDocument::AddTextInput(const TextInputItem& item, const CGRect& rect)
{
    pugi::xml_node element = m_settings.append_child("text_input");
    AppendTextAttribute(element, "id", item.id);
    AppendTextAttribute(element, "initialValue", item.value);
    AppendRealAttribute(element, "font_height", item.fontHeight);
    AppendRectAttributes(element, rect);
    // pugixml copies the text it is given into the document.
    element.append_attribute("alignment").set_value(alignmentText(item.alignment));
    AppendTextAttribute(element, "regex", item.regex);
    AppendIntAttribute(element, "maxChars", item.maxChars);
    AppendBoolAttribute(element, "mandatory", item.mandatory);
    // The format's own colour names, so the editor reads the colour as written.
    WriteColorElement(colourOf(item.fontColor), element, "color");
}

void CSurveyKeyboardDocument::AddCheckbox(const CheckboxItem& item, const CGRect& rect)
{
    pugi::xml_node element = m_settings.append_child("chkbox");
    AppendBoolAttribute(element, "mandatory", item.mandatory);
    AppendTextAttribute(element, "set", item.set);
    AppendTextAttribute(element, "id", item.id);
    AppendRectAttributes(element, rect);
}

void CSurveyKeyboardDocument::AddRadio(const RadioItem& item, const CGRect& rect)
{
    pugi::xml_node element = m_settings.append_child("radio_btn");
    AppendTextAttribute(element, "group", item.group);
    AppendTextAttribute(element, "set", item.set);
    AppendTextAttribute(element, "id", item.id);
    AppendRectAttributes(element, rect);
}

// The tree is left unchanged, so more elements can be added and the file saved again.
bool CSurveyKeyboardDocument::Save(const QString& path) const
{
    return XmlFile::Save(m_document, path);
}
