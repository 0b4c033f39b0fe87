/*
 * Maps typed values to XML and back. The element functions find or append a child by name, and
 * those for strings, rectangles, sizes, points and colours build on the attribute and text
 * functions further down. Readers of single values take them by reference and leave them alone
 * when the XML lacks the item, so a default set beforehand survives. Strings go out through
 * XmlUtf8 and come back through FromXmlUtf8.
 */
#include "model/XmlElements.h"

#include "model/XmlText.h"
#include "text/Numbers.h"

#include <string>

void WriteIntElement(int value, pugi::xml_node parent, const char* name)
{
    // Calling this twice with one name gives two children, and the readers see only the first, so
    // write each key once per section.
    parent.append_child(name).text().set(FormatInt(value).c_str());
}

void WriteBoolElement(bool value, pugi::xml_node parent, const char* name)
{
    parent.append_child(name).text().set(value ? "true" : "false");
}

void WriteDoubleElement(double value, pugi::xml_node parent, const char* name)
{
    parent.append_child(name).text().set(FormatG(value).c_str());
}

void WriteStringElement(const QString& value, pugi::xml_node parent, const char* name, TextFilter filter)
{
    pugi::xml_node element = parent.append_child(name);
    // Unfiltered text still loses its control characters, because SetElementText sends it through
    // XmlUtf8.
    SetElementText(element, filter == TextFilter::Safe ? XmlSafeText(value) : value);
}

void WriteRectElement(const CGRect& value, pugi::xml_node parent, const char* name)
{
    pugi::xml_node element = parent.append_child(name);
    AppendRectAttributes(element, value);
}

void WriteSizeElement(const CGSize& value, pugi::xml_node parent, const char* name)
{
    pugi::xml_node element = parent.append_child(name);
    AppendRealAttribute(element, "w", value.w);
    AppendRealAttribute(element, "h", value.h);
}

void WritePointElement(const CGPoint& value, pugi::xml_node parent, const char* name)
{
    pugi::xml_node element = parent.append_child(name);
    AppendRealAttribute(element, "x", value.x);
    AppendRealAttribute(element, "y", value.y);
}

void WriteColorElement(const CColorRGBA& value, pugi::xml_node parent, const char* name)
{
    pugi::xml_node element = parent.append_child(name);
    AppendRealAttribute(element, "red", value.red);
    AppendRealAttribute(element, "green", value.green);
    AppendRealAttribute(element, "blue", value.blue);
    AppendRealAttribute(element, "alpha", value.alpha);
}

void ReadIntElement(pugi::xml_node section, const char* name, int& value)
{
    // An empty element sets the value to 0 here, whereas ReadDoubleElement keeps the old value.
    // text().get() returns only the first text piece, while ElementText joins them all.
    if (const pugi::xml_node element = section.child(name))
        value = ParseLeadingInt(element.text().get());
}

void ReadDoubleElement(pugi::xml_node section, const char* name, double& value)
{
    if (const pugi::xml_node element = section.child(name)) {
        const char* content = element.text().get();
        if (*content)
            value = ParseLeadingDouble(content);
    }
}

void ReadStringElement(pugi::xml_node section, const char* name, QString& value)
{
    if (const pugi::xml_node element = section.child(name))
        value = ElementText(element);
}

void ReadBoolElement(pugi::xml_node section, const char* name, bool& value)
{
    // Any other content gives false, even "1", the form that AppendBoolAttribute writes. The match
    // is case-sensitive.
    if (const pugi::xml_node element = section.child(name))
        value = ElementText(element).trimmed() == QLatin1String("true");
}

void ReadRectElement(pugi::xml_node section, const char* name, CGRect& value)
{
    if (const pugi::xml_node element = section.child(name)) {
        ReadRectAttributes(element, value);
    }
}

void ReadSizeElement(pugi::xml_node section, const char* name, CGSize& value)
{
    if (const pugi::xml_node element = section.child(name)) {
        ReadRealAttribute(element, "w", value.w);
        ReadRealAttribute(element, "h", value.h);
    }
}

void ReadPointElement(pugi::xml_node section, const char* name, CGPoint& value)
{
    if (const pugi::xml_node element = section.child(name)) {
        ReadRealAttribute(element, "x", value.x);
        ReadRealAttribute(element, "y", value.y);
    }
}

void ReadColorElement(pugi::xml_node section, const char* name, CColorRGBA& value)
{
    if (const pugi::xml_node element = section.child(name)) {
        ReadRealAttribute(element, "red", value.red);
        ReadRealAttribute(element, "green", value.green);
        ReadRealAttribute(element, "blue", value.blue);
        ReadRealAttribute(element, "alpha", value.alpha);
    }
}

void ReadStringMapElement(pugi::xml_node node, QMap<QString, QString>& map)
{
    // The map is not emptied first, so entries already in it stay unless a child has the same key.
    for (const pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element || !*child.name())
            continue;
        QString key = FromXmlUtf8(child.name());
        // Tag names cannot hold blanks, so "Take_photo" stands for the key "Take photo". A key
        // with a real underscore cannot be told apart and comes back with a blank.
        key.replace(u'_', u' ');
        // insert replaces, so the last of several children with one tag wins, unlike in the
        // single-value readers.
        map.insert(key, ElementText(child));
    }
}

void AppendRealAttribute(pugi::xml_node element, const char* name, double value)
{
    // append_attribute does not replace an attribute of the same name, and XML forbids duplicates,
    // so append each name once per element.
    element.append_attribute(name).set_value(FormatG(value).c_str());
}

void AppendIntAttribute(pugi::xml_node element, const char* name, int value)
{
    element.append_attribute(name).set_value(FormatInt(value).c_str());
}

void AppendBoolAttribute(pugi::xml_node element, const char* name, bool value)
{
    element.append_attribute(name).set_value(value ? "1" : "0");
}

void AppendTextAttribute(pugi::xml_node element, const char* name, const QString& value)
{
    element.append_attribute(name).set_value(XmlUtf8(value).c_str());
}

void ReadRealAttribute(pugi::xml_node element, const char* name, double& value)
{
    const pugi::xml_attribute attribute = element.attribute(name);
    // With x at 5 and w at 20, the attributes x="" and w="40" leave x at 5 and set w to 40.
    if (attribute && *attribute.value())
        value = ParseLeadingDouble(attribute.value());
}

void ReadIntAttribute(pugi::xml_node element, const char* name, int& value)
{
    const pugi::xml_attribute attribute = element.attribute(name);
    if (attribute && *attribute.value())
        value = ParseLeadingInt(attribute.value());
}

QString ElementText(pugi::xml_node element)
{
    // Other writers may split a text into several pieces: CDATA sections, or text around a comment.
    std::string text;
    // Only direct children count, so the text of nested elements is left out: "a", a comment and a
    // CDATA section "b" give "ab".
    for (const pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    return FromXmlUtf8(text.c_str());
}

void SetElementText(pugi::xml_node element, const QString& text)
{
    const std::string utf8 = XmlUtf8(text);
    // The test is on the converted text, since a string of nothing but dropped characters ends up
    // empty too. An empty text adds no text node and does not clear one already there, so pass a
    // newly appended element.
    if (!utf8.empty())
        element.text().set(utf8.c_str());
}

void AppendRectAttributes(pugi::xml_node element, const CGRect& rect)
{
    AppendRealAttribute(element, "x", rect.x);
    AppendRealAttribute(element, "y", rect.y);
    AppendRealAttribute(element, "w", rect.w);
    AppendRealAttribute(element, "h", rect.h);
}

void ReadRectAttributes(pugi::xml_node element, CGRect& rect)
{
    ReadRealAttribute(element, "x", rect.x);
    ReadRealAttribute(element, "y", rect.y);
    ReadRealAttribute(element, "w", rect.w);
    ReadRealAttribute(element, "h", rect.h);
}
