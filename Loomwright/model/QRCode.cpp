#include "model/QRCode.h"

#include "model/XmlElements.h"

void CQRCode::MakeSquare()
{
    if (rect.w < kMinimumSide)
        rect.w = kMinimumSide;
    rect.h = rect.w;
}

void CQRCode::WriteXml(pugi::xml_node parent)
{
    MakeSquare();
    pugi::xml_node element = parent.append_child("QR_code");
    SetElementText(element, text);
    AppendRealAttribute(element, "x", rect.x);
    AppendRealAttribute(element, "y", rect.y);
    AppendRealAttribute(element, "w", rect.w);
    AppendRealAttribute(element, "h", rect.h);
    AppendRealAttribute(element, "angle", angle);
}

CQRCode CQRCode::ReadXml(pugi::xml_node element)
{
    CQRCode code;
    ReadRealAttribute(element, "x", code.rect.x);
    ReadRealAttribute(element, "y", code.rect.y);
    ReadRealAttribute(element, "w", code.rect.w);
    ReadRealAttribute(element, "h", code.rect.h);
    ReadRealAttribute(element, "angle", code.angle);
    code.text = ElementText(element);
    code.MakeSquare();
    return code;
}
