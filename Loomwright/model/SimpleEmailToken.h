#pragma once

#include <QString>

#include <pugixml.hpp>

/** One placeholder of the simple sharing email: the token, the user's value and the HTML it stands for. */
class CSimpleEmailToken
{
public:
    QString token;
    QString value;
    QString text;

    bool operator==(const CSimpleEmailToken&) const = default;

    /** Appends a "text" element. */
    void WriteXml(pugi::xml_node parent) const;
    /** The insertion of a "text" element. */
    static CSimpleEmailToken ReadXml(pugi::xml_node element);
};
