/*
 * Transparency disables the background effects but enables the method; the outline ignores it.
 */
#include "pages/RemoveBackgroundRules.h"

RemoveBackgroundEnables RemoveBackgroundEnableRule(bool transparent, bool blur, bool colorWash, bool addOutline)
{
    return {!transparent, !transparent && blur, !transparent && colorWash, addOutline, transparent};
}
