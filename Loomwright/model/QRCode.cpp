/*
 * Reads and writes QR codes, squaring the rectangle in both directions.
 */
#include "model/QRCode.h"

#include "model/XmlElements.h"

void CQRCode::MakeSquare()
{
    // The width decides: 10 by 40 becomes 25 by 25, and 60 by 40 becomes 60 by 60.
    if (rect.w < kMinimumSide)
        rect.w = kMinimumSide;
    rect.h = rect.w;
}

void CQRCode::WriteXml(pugi::xml_node parent)
{
    // Must precede writing the rectangle's attributes.
    MakeSquare();
    pugi::xml_node element = parent.append_child("QR_code");
    SetElementText(element, text);
    AppendRectAttributes(element, rect);
    AppendRealAttribute(element, "angle", angle);
}

CQRCode CQRCode::ReadXml(pugi::xml_node element)
{
    CQRCode code;
    ReadRectAttributes(element, code.rect);
    ReadRealAttribute(element, "angle", code.angle);
    code.text = ElementText(element);
    code.MakeSquare();
    return code;
}
