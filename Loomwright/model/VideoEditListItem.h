#pragma once

#include <pugixml.hpp>

/** One clip of the custom video edit list: times, speeds and the start and end transforms. */
class CVideoEditListItem
{
public:
    double startTime = 0;
    double endTime = 1;
    double startSpeed = 1;
    double endSpeed = 1;
    bool startXform = false;
    double startXformX = 0;
    double startXformY = 0;
    double startXformSX = 1;
    double startXformSY = 1;
    double startXformRotation = 0;
    bool endXform = false;
    double endXformX = 0;
    double endXformY = 0;
    double endXformSX = 1;
    double endXformSY = 1;
    double endXformRotation = 0;

    bool operator==(const CVideoEditListItem&) const = default;

    /** Appends a "clip" element. */
    void WriteXml(pugi::xml_node parent) const;
    /** The clip of a "clip" element. */
    static CVideoEditListItem ReadXml(pugi::xml_node element);
};
