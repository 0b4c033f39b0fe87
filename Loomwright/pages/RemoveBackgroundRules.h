#pragma once

/** Which controls of the background removal settings are enabled for the ticks of their check boxes. */
struct RemoveBackgroundEnables
{
    /** Blur, colour wash, saturation and contrast: only an opaque background has them. */
    bool backgroundEffects = false;
    bool blurRadius = false;
    /** The wash colour's button and opacity. */
    bool washColor = false;
    /** The outline colour's button, its opacity, size and offsets. */
    bool outline = false;
    /** The removal method list. */
    bool method = false;
};

RemoveBackgroundEnables RemoveBackgroundEnableRule(bool transparent, bool blur, bool colorWash, bool addOutline);
