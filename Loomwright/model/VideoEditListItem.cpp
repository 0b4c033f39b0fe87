/*
 * Converts one clip of the edit list to and from a "clip" element that holds everything in
 * attributes. WriteXml writes the full set, and ReadXml starts from a default clip and overwrites
 * only what the element supplies, so a partial element still gives a complete clip. The two
 * methods are tied together by the attribute names, which must stay equal in both.
 */
#include "model/VideoEditListItem.h"

#include "model/XmlElements.h"
#include "text/Numbers.h"

namespace {

bool readFlag(pugi::xml_node element, const char* name)
{
    // An absent flag is false, and so is one without a leading number: "1" gives true, "0" and
    // "true" give false.
    const pugi::xml_attribute attribute = element.attribute(name);
    return attribute && ParseLeadingInt(attribute.value()) != 0;
}

} // namespace

void CVideoEditListItem::WriteXml(pugi::xml_node parent) const
{
    pugi::xml_node element = parent.append_child("clip");
    AppendRealAttribute(element, "startTime", startTime);
    AppendRealAttribute(element, "endTime", endTime);
    AppendRealAttribute(element, "startSpeed", startSpeed);
    AppendRealAttribute(element, "endSpeed", endSpeed);
    // The transform numbers are written even when the flag is false, so a transform that is
    // switched off keeps its values in the file.
    AppendBoolAttribute(element, "startXform", startXform);
    AppendRealAttribute(element, "startXformX", startXformX);
    AppendRealAttribute(element, "startXformY", startXformY);
    AppendRealAttribute(element, "startXformSX", startXformSX);
    AppendRealAttribute(element, "startXformSY", startXformSY);
    AppendRealAttribute(element, "startXformRotation", startXformRotation);
    AppendBoolAttribute(element, "endXform", endXform);
    AppendRealAttribute(element, "endXformX", endXformX);
    AppendRealAttribute(element, "endXformY", endXformY);
    AppendRealAttribute(element, "endXformSX", endXformSX);
    AppendRealAttribute(element, "endXformSY", endXformSY);
    AppendRealAttribute(element, "endXformRotation", endXformRotation);
}

CVideoEditListItem CVideoEditListItem::ReadXml(pugi::xml_node element)
{
    // The defaults matter for missing or empty attributes: an element with only startTime="0.5"
    // gives a clip from 0.5 to 1 with speeds and scales of 1.
    CVideoEditListItem clip;
    ReadRealAttribute(element, "startTime", clip.startTime);
    ReadRealAttribute(element, "endTime", clip.endTime);
    ReadRealAttribute(element, "startSpeed", clip.startSpeed);
    ReadRealAttribute(element, "endSpeed", clip.endSpeed);
    clip.startXform = readFlag(element, "startXform");
    ReadRealAttribute(element, "startXformX", clip.startXformX);
    ReadRealAttribute(element, "startXformY", clip.startXformY);
    ReadRealAttribute(element, "startXformSX", clip.startXformSX);
    ReadRealAttribute(element, "startXformSY", clip.startXformSY);
    ReadRealAttribute(element, "startXformRotation", clip.startXformRotation);
    clip.endXform = readFlag(element, "endXform");
    ReadRealAttribute(element, "endXformX", clip.endXformX);
    ReadRealAttribute(element, "endXformY", clip.endXformY);
    ReadRealAttribute(element, "endXformSX", clip.endXformSX);
    ReadRealAttribute(element, "endXformSY", clip.endXformSY);
    ReadRealAttribute(element, "endXformRotation", clip.endXformRotation);
    return clip;
}
