#pragma once

#include "model/ColorRGBA.h"
#include "model/PrintLayoutObject.h"

#include <QString>

/** A photo slot or an overlay image of the print layout. */
class CPhoto final : public CPrintLayoutObject
{
public:
    double angle = 0;
    /** Counts from 0; unused when overlayFile is set. */
    int photoNumber = 0;
    /** An image shown in place of a photo. */
    QString overlayFile;
    double saturation = 1;
    double contrast = 1;
    double vibrance = 1;
    double alpha = 1;
    QString blendMode = QStringLiteral("normal");
    bool colorize = false;
    /** Only red, green and blue are written; alpha is compared but never stored. */
    CColorRGBA color{1, 1, 1, 1};
    bool blur = false;
    double blurRadius = 10;
    bool motionBlur = false;
    double motionBlurRadius = 20;
    double motionBlurAngle = 0;
    bool mirror = false;
    int filter = 0;
    bool original = false;
    bool crop = false;
    CGRect cropRect{0, 0, 100, 100};

    bool operator==(const CPhoto&) const = default;

    /** Appends a "photo" element. */
    void WriteXml(pugi::xml_node parent) override;
    /** The photo of a "photo" element. */
    static CPhoto ReadXml(pugi::xml_node element);
};
