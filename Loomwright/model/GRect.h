#pragma once

/** A rectangle of the settings model: origin x, y and size w, h. */
struct CGRect
{
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    bool operator==(const CGRect&) const = default;
};
