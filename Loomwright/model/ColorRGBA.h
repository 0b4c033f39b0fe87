#pragma once

#include <QtGlobal>

/** A colour of the settings model; each channel runs from 0 to 1. */
struct CColorRGBA
{
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    bool operator==(const CColorRGBA&) const = default;

    /** The colour as a Windows RGB value: red in the low byte, then green and blue; alpha is ignored. */
    quint32 ToColorref() const;
    /**
     * The colour as 32-bit ARGB (alpha in the high byte): red, green and blue as for ToColorref, alpha
     * scaled the same way but only its low 8 bits kept, so an alpha above 1 wraps as the drawing code's did.
     */
    quint32 ToArgb() const;
};
