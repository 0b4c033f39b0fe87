/*
 * Forwards the composer's folders, screen size and device family to the theme copy functions, so
 * that callers name only the asset and, if wanted, its new name.
 */
#include "screens/ScreenCopies.h"

#include "screens/ScreenComposer.h"
#include "themes/ThemeAssets.h"

bool CopyAnimationAs(ScreenComposer& screens, const QString& name, const QString& newName)
{
    return CopyThemeGif(screens.ThemeFolder(), name, screens.SettingsFolder(), screens.Width(), screens.Height(),
                        screens.DeviceFamily(), newName, nullptr);
}

bool CopyScreenVideo(ScreenComposer& screens, const QString& name, const QString& newName)
{
    return CopyThemeVideo(screens.ThemeFolder(), name, screens.SettingsFolder(), screens.Width(), screens.Height(),
                          screens.DeviceFamily(), newName);
}

bool CopyVideoOrAnimation(ScreenComposer& screens, const QString& name)
{
    // The animation is tried only when no video was found, so at most one of the two is copied.
    return CopyScreenVideo(screens, name) || screens.CopyScreenAnimation(name);
}
