/*
 * Stores an email insertion as one element, with the HTML as its content and the token and value
 * as attributes.
 */
#include "model/SimpleEmailToken.h"

#include "model/XmlElements.h"
#include "model/XmlText.h"

void CSimpleEmailToken::WriteXml(pugi::xml_node parent) const
{
    pugi::xml_node element = parent.append_child("text");
    SetElementText(element, text);
    AppendTextAttribute(element, "token", token);
    AppendTextAttribute(element, "value", value);
}

CSimpleEmailToken CSimpleEmailToken::ReadXml(pugi::xml_node element)
{
    CSimpleEmailToken insertion;
    // A missing attribute reads as an empty string, because pugixml returns "" for it.
    insertion.token = FromXmlUtf8(element.attribute("token").value());
    insertion.value = FromXmlUtf8(element.attribute("value").value());
    insertion.text = ElementText(element);
    return insertion;
}
