#pragma once

#include <QString>

#include <pugixml.hpp>

/**
 * What a text request asks of its picture: the first attachment's file element and the
 * request's printer margins. Whole numbers are -1 when their attribute or element is absent.
 */
struct MediaAttachment
{
    static constexpr int kDefaultLargestSide = 500;

    QString fileName; // relative to the request's folder
    QString md5;
    int maxWidth = kDefaultLargestSide;
    int maxHeight = kDefaultLargestSide;
    int marginTop = -1;
    int marginLeft = -1;
    int marginBottom = -1;
    int marginRight = -1;
    int cropX = -1;
    int cropY = -1;
    int cropWidth = -1;
    int cropHeight = -1;
    int rotate = -1;

    /**
     * Reads the file element and the printer_margins element (either may be empty). The largest
     * size comes from max_width and max_height, or from max_size's w and h when max_width is
     * absent or empty; a value below 10 means 500.
     */
    static MediaAttachment Read(const pugi::xml_node& file, const pugi::xml_node& printerMargins);
};
