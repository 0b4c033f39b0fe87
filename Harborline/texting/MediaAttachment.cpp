/*
 * Reads a picture's file element and the printer margins into one plain structure, leaning on
 * pugixml's empty nodes and attributes instead of testing for each missing element.
 */
#include "texting/MediaAttachment.h"

#include "text/Numbers.h"

namespace {

constexpr int kSmallestSide = 10;

int wholeNumber(const pugi::xml_node& node, const char* name)
{
    // A missing element yields a null attribute too, so an absent crop gives four values of -1.
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? ParseLeadingInt(attribute.value()) : -1;
}

int largestSide(const char* text)
{
    // A side of 9 becomes 500, while 10 is kept.
    const int value = ParseLeadingInt(text);
    return value < kSmallestSide ? MediaAttachment::kDefaultLargestSide : value;
}

} // namespace

MediaAttachment MediaAttachment::Read(const pugi::xml_node& file, const pugi::xml_node& printerMargins)
{
    MediaAttachment attachment;
    attachment.fileName = QString::fromUtf8(file.text().get());
    attachment.md5 = QString::fromUtf8(file.attribute("md5").value());
    // max_width alone picks the source: once it has text, max_size is ignored for the height as
    // well.
    if (*file.attribute("max_width").value() != '\0') {
        attachment.maxWidth = largestSide(file.attribute("max_width").value());
        attachment.maxHeight = largestSide(file.attribute("max_height").value());
    } else {
        const pugi::xml_node maxSize = file.child("max_size");
        attachment.maxWidth = largestSide(maxSize.attribute("w").value());
        attachment.maxHeight = largestSide(maxSize.attribute("h").value());
    }
    attachment.marginTop = wholeNumber(printerMargins, "top");
    attachment.marginLeft = wholeNumber(printerMargins, "left");
    attachment.marginBottom = wholeNumber(printerMargins, "bottom");
    attachment.marginRight = wholeNumber(printerMargins, "right");
    const pugi::xml_node crop = file.child("crop");
    attachment.cropX = wholeNumber(crop, "x");
    attachment.cropY = wholeNumber(crop, "y");
    attachment.cropWidth = wholeNumber(crop, "w");
    attachment.cropHeight = wholeNumber(crop, "h");
    // Any number is kept here; PrepareMediaPhoto turns the picture only for 90, 180 or 270.
    if (const pugi::xml_node rotate = file.child("rotate"))
        attachment.rotate = ParseLeadingInt(rotate.text().get());
    return attachment;
}
