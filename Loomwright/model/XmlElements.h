#pragma once

#include "model/ColorRGBA.h"
#include "model/GPoint.h"
#include "model/GRect.h"
#include "model/GSize.h"

#include <QMap>
#include <QString>

#include <pugixml.hpp>

/**
 * The typed elements and attributes of settings.xml and its records.
 *
 * A setting is a child element named by its key. The readers leave the value unchanged when the section
 * has no child of that name; the first child of a name counts.
 */

/** Whether a text goes through XmlSafeText before it is written. */
enum class TextFilter { Safe, Unfiltered };

void WriteIntElement(int value, pugi::xml_node parent, const char* name);
void WriteBoolElement(bool value, pugi::xml_node parent, const char* name);
void WriteDoubleElement(double value, pugi::xml_node parent, const char* name);
void WriteStringElement(const QString& value, pugi::xml_node parent, const char* name, TextFilter filter);
void WriteRectElement(const CGRect& value, pugi::xml_node parent, const char* name);
void WriteSizeElement(const CGSize& value, pugi::xml_node parent, const char* name);
void WritePointElement(const CGPoint& value, pugi::xml_node parent, const char* name);
void WriteColorElement(const CColorRGBA& value, pugi::xml_node parent, const char* name);

/** The content as a decimal integer (0 when it holds none). */
void ReadIntElement(pugi::xml_node section, const char* name, int& value);
/** The content as a real; an empty content leaves the value. */
void ReadDoubleElement(pugi::xml_node section, const char* name, double& value);
/** The content unchanged. */
void ReadStringElement(pugi::xml_node section, const char* name, QString& value);
/** True when the content, trimmed, is exactly "true". */
void ReadBoolElement(pugi::xml_node section, const char* name, bool& value);
/** Each component whose attribute is present and not empty. */
void ReadRectElement(pugi::xml_node section, const char* name, CGRect& value);
void ReadSizeElement(pugi::xml_node section, const char* name, CGSize& value);
void ReadPointElement(pugi::xml_node section, const char* name, CGPoint& value);
void ReadColorElement(pugi::xml_node section, const char* name, CColorRGBA& value);

/** map[tag with "_" turned into blanks] := content, for every child element in document order. */
void ReadStringMapElement(pugi::xml_node node, QMap<QString, QString>& map);

/** Attributes of the record elements. */
void AppendRealAttribute(pugi::xml_node element, const char* name, double value);
void AppendIntAttribute(pugi::xml_node element, const char* name, int value);
/** A boolean attribute: "1" or "0". */
void AppendBoolAttribute(pugi::xml_node element, const char* name, bool value);
void AppendTextAttribute(pugi::xml_node element, const char* name, const QString& value);
/** A rectangle as the attributes "x", "y", "w" and "h". */
void AppendRectAttributes(pugi::xml_node element, const CGRect& rect);

/** Read only when the attribute is present and not empty; otherwise the value stays. */
void ReadRealAttribute(pugi::xml_node element, const char* name, double& value);
void ReadIntAttribute(pugi::xml_node element, const char* name, int& value);
void ReadRectAttributes(pugi::xml_node element, CGRect& rect);

/** The element's text content: all its text and CDATA children, in order. */
QString ElementText(pugi::xml_node element);
void SetElementText(pugi::xml_node element, const QString& text);
