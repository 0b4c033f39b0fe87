/*
 * Converts a photo between its object and a "photo" element. The element's text names what is
 * shown, either an overlay file or a photo number, and the attributes hold the placement and
 * effects. Reading starts from a default CPhoto, so each attribute name and member pair here must
 * match its counterpart in the writer.
 */
#include "model/Photo.h"

#include "fs/FileNameTests.h"
#include "model/ImageNames.h"
#include "model/XmlElements.h"
#include "model/XmlText.h"
#include "text/Numbers.h"

namespace {

// Accepts "1" exactly or "true" in any case. A missing attribute yields an empty text, so it reads
// as false, as does "yes" or "0".
bool readFlag(pugi::xml_node element, const char* name)
{
    const QString value = FromXmlUtf8(element.attribute(name).value());
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

void CPhoto::WriteXml(pugi::xml_node parent)
{
    pugi::xml_node element = parent.append_child("photo");
    // One text serves both meanings, and the overlay wins: with overlayFile set, photoNumber is
    // not stored and comes back as 0.
    if (!overlayFile.isEmpty())
        SetElementText(element, overlayFile);
    else
        element.text().set(FormatInt(photoNumber).c_str());
    AppendRectAttributes(element, rect);
    AppendRealAttribute(element, "angle", angle);
    AppendRealAttribute(element, "saturation", saturation);
    AppendRealAttribute(element, "contrast", contrast);
    AppendRealAttribute(element, "vibrance", vibrance);
    AppendRealAttribute(element, "alpha", alpha);
    AppendTextAttribute(element, "blendMode", blendMode);
    AppendBoolAttribute(element, "colorize", colorize);
    // The tint's alpha has no attribute; the "alpha" written above is the photo's own opacity
    // member.
    AppendRealAttribute(element, "red", color.red);
    AppendRealAttribute(element, "green", color.green);
    AppendRealAttribute(element, "blue", color.blue);
    AppendBoolAttribute(element, "blur", blur);
    AppendRealAttribute(element, "blurRadius", blurRadius);
    AppendBoolAttribute(element, "motionBlur", motionBlur);
    AppendRealAttribute(element, "motionBlurRadius", motionBlurRadius);
    AppendRealAttribute(element, "motionBlurAngle", motionBlurAngle);
    AppendBoolAttribute(element, "mirror", mirror);
    AppendIntAttribute(element, "filter", filter);
    AppendBoolAttribute(element, "original", original);
    AppendBoolAttribute(element, "crop", crop);
    AppendRealAttribute(element, "cropX", cropRect.x);
    AppendRealAttribute(element, "cropY", cropRect.y);
    AppendRealAttribute(element, "cropW", cropRect.w);
    AppendRealAttribute(element, "cropH", cropRect.h);
}

CPhoto CPhoto::ReadXml(pugi::xml_node element)
{
    CPhoto photo;
    ReadRectAttributes(element, photo.rect);
    ReadRealAttribute(element, "angle", photo.angle);
    const QString content = ElementText(element);
    if (!content.isEmpty()) {
        // The ending decides what the text means: "frame.PNG" becomes the overlay file, while "2"
        // goes to the number parser. Empty content leaves photo number 0 and no overlay.
        if (IsPngPath(content) || IsJpegPath(content))
            photo.overlayFile = content;
        else
            photo.photoNumber = ParseLeadingInt(element.text().get());
    }
    ReadRealAttribute(element, "saturation", photo.saturation);
    ReadRealAttribute(element, "contrast", photo.contrast);
    ReadRealAttribute(element, "vibrance", photo.vibrance);
    ReadRealAttribute(element, "alpha", photo.alpha);
    const QString blendMode = FromXmlUtf8(element.attribute("blendMode").value());
    // An absent or empty blend mode keeps the default "normal".
    if (!blendMode.isEmpty())
        photo.blendMode = blendMode;
    // The flags are assigned outright, which agrees with a new photo because all six default to
    // false.
    photo.colorize = readFlag(element, "colorize");
    photo.blur = readFlag(element, "blur");
    photo.motionBlur = readFlag(element, "motionBlur");
    photo.mirror = readFlag(element, "mirror");
    photo.original = readFlag(element, "original");
    photo.crop = readFlag(element, "crop");
    // Without colour attributes a photo reads black, unlike a new one.
    photo.color = CColorRGBA{0, 0, 0, 1};
    // These reads must follow the reset to black, which would otherwise overwrite the file's
    // colour. Alpha stays 1.
    ReadRealAttribute(element, "red", photo.color.red);
    ReadRealAttribute(element, "green", photo.color.green);
    ReadRealAttribute(element, "blue", photo.color.blue);
    ReadRealAttribute(element, "blurRadius", photo.blurRadius);
    ReadRealAttribute(element, "motionBlurRadius", photo.motionBlurRadius);
    ReadRealAttribute(element, "motionBlurAngle", photo.motionBlurAngle);
    ReadIntAttribute(element, "filter", photo.filter);
    ReadRealAttribute(element, "cropX", photo.cropRect.x);
    ReadRealAttribute(element, "cropY", photo.cropRect.y);
    ReadRealAttribute(element, "cropW", photo.cropRect.w);
    ReadRealAttribute(element, "cropH", photo.cropRect.h);
    return photo;
}
