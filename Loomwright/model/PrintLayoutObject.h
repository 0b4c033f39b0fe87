#pragma once

#include "model/GRect.h"

#include <pugixml.hpp>

/** An item of the print layout: the rectangle it covers, in the units of the print layout. */
class CPrintLayoutObject
{
public:
    CGRect rect;

    /** Appends the item to parent as one XML element; the base writes nothing. */
    virtual void WriteXml(pugi::xml_node parent);

    bool operator==(const CPrintLayoutObject&) const = default;

protected:
    // Items live by value in their arrays and are never destroyed through the base.
    ~CPrintLayoutObject() = default;
};
