/*
 * Brightness levels need both ticks; the conditions need just the first.
 */
#include "pages/PowerSavingRules.h"

PowerSavingEnables PowerSavingEnableRule(bool powerSavingEnabled, bool adjustScreenBrightness)
{
    return {powerSavingEnabled, powerSavingEnabled && adjustScreenBrightness};
}
