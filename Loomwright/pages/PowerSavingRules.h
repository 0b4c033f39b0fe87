#pragma once

/** Which controls of the power saving settings are enabled for the ticks of their check boxes. */
struct PowerSavingEnables
{
    /** The screen conditions, the battery level and "Adjust screen brightness". */
    bool conditions = false;
    /** The two screen brightness levels. */
    bool brightness = false;
};

PowerSavingEnables PowerSavingEnableRule(bool powerSavingEnabled, bool adjustScreenBrightness);
