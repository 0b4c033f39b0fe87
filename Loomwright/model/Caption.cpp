/*
 * Converts a caption to and from its XML element: the text is the element's content, the rest are
 * attributes. WriteXml and ReadXml must keep using the same attribute names, or a saved value is
 * lost on loading.
 */
#include "model/Caption.h"

#include "model/XmlElements.h"
#include "model/XmlText.h"

void CCaption::WriteXml(pugi::xml_node parent) const
{
    pugi::xml_node element = parent.append_child("caption");
    SetElementText(element, text);
    AppendIntAttribute(element, "x", x);
    AppendIntAttribute(element, "y", y);
    AppendIntAttribute(element, "size", size);
    AppendIntAttribute(element, "pointSize", pointSize);
    AppendTextAttribute(element, "fontName", fontName);
    AppendRealAttribute(element, "angle", angle);
    AppendTextAttribute(element, "alignment", alignment);
    AppendRealAttribute(element, "red", red);
    AppendRealAttribute(element, "green", green);
    AppendRealAttribute(element, "blue", blue);
    AppendRealAttribute(element, "alpha", alpha);
}

CCaption CCaption::ReadXml(pugi::xml_node element)
{
    CCaption caption;
    caption.text = ElementText(element);
    // Position, sizes and angle start from 0 here, whatever a new CCaption holds; the colour parts
    // are not reset and start from its own values.
    caption.x = 0;
    caption.y = 0;
    caption.size = 0;
    caption.pointSize = 0;
    caption.angle = 0;
    ReadIntAttribute(element, "x", caption.x);
    ReadIntAttribute(element, "y", caption.y);
    ReadIntAttribute(element, "size", caption.size);
    ReadIntAttribute(element, "pointSize", caption.pointSize);
    ReadRealAttribute(element, "angle", caption.angle);
    const QString alignment = FromXmlUtf8(element.attribute("alignment").value());
    // A missing and an empty alignment both become "left". The font name has no such fallback.
    caption.alignment = alignment.isEmpty() ? QStringLiteral("left") : alignment;
    caption.fontName = FromXmlUtf8(element.attribute("fontName").value());
    ReadRealAttribute(element, "red", caption.red);
    ReadRealAttribute(element, "green", caption.green);
    ReadRealAttribute(element, "blue", caption.blue);
    ReadRealAttribute(element, "alpha", caption.alpha);
    return caption;
}
