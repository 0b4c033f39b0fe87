#pragma once

#include "model/GRect.h"

#include <QString>

#include <pugixml.hpp>

/** A touch area of a tablet screen (in percent of the screen) and the action it triggers. */
class CTouchscreenAction
{
public:
    CGRect rect;
    QString name;

    bool operator==(const CTouchscreenAction&) const = default;

    /** Appends an "action" element. */
    void WriteXml(pugi::xml_node parent) const;
    /** The action of an "action" element; older "...EmailLocal" and "...TextLocal" names are renamed. */
    static CTouchscreenAction ReadXml(pugi::xml_node element);
};
