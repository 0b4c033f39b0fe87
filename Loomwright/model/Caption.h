#pragma once

#include <QString>

#include <pugixml.hpp>

/** A text caption of the print layout. */
class CCaption
{
public:
    QString text;
    int x = 0;
    int y = 0;
    int size = 30;
    int pointSize = 18;
    QString fontName = QStringLiteral("Arial");
    double angle = 0;
    QString alignment = QStringLiteral("left");
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const CCaption&) const = default;

    /** Appends a "caption" element. */
    void WriteXml(pugi::xml_node parent) const;
    /** The caption of a "caption" element; absent numbers read as 0, an absent font as empty. */
    static CCaption ReadXml(pugi::xml_node element);
};
