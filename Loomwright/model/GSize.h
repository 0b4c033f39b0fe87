#pragma once

/** A size of the settings model: width w and height h. */
struct CGSize
{
    double w = 0;
    double h = 0;

    bool operator==(const CGSize&) const = default;
};
