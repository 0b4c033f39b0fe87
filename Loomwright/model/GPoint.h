#pragma once

/** An offset of the settings model. */
struct CGPoint
{
    double x = 0;
    double y = 0;

    bool operator==(const CGPoint&) const = default;
};
