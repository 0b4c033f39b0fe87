#pragma once

#include "model/PrintLayoutObject.h"

#include <QString>

/** A QR-code placeholder of the print layout; kept square with a side of at least kMinimumSide. */
class CQRCode final : public CPrintLayoutObject
{
public:
    static constexpr double kMinimumSide = 25;

    double angle = 0;
    /** The text to encode. */
    QString text;

    bool operator==(const CQRCode&) const = default;

    /** Makes the rectangle square (w at least kMinimumSide, h := w). */
    void MakeSquare();
    /** Squares the rectangle, in this object too, and appends a "QR_code" element. */
    void WriteXml(pugi::xml_node parent) override;
    /** The QR code of a "QR_code" element, squared. */
    static CQRCode ReadXml(pugi::xml_node element);
};
