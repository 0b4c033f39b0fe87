#pragma once

#include <QString>
#include <QStringList>

#include <array>

/** The rules of the General page of the profile settings: its lookups and when its controls are enabled. */

/** One choice of the inactivity action: the value kept in the settings and the label the list shows. */
struct InactivityAction
{
    QString value;
    QString label;
};

inline constexpr int kInactivityActionCount = 11;
/** "standBy" ("Switch to standby"), then "profile1" ("Load profile 1") to "profile10". */
const std::array<InactivityAction, kInactivityActionCount>& InactivityActions();
/** The first action whose label or value equals text, ignoring case; action 0 when none does. */
const InactivityAction& FindInactivityAction(const QString& text);

/** The items of the screen aspect ratio list, whose order is not the order of the codes. */
QStringList ScreenAspectRatioItems();
/** The list position of a screenAspectRatio code; position 0 for 0 and for any unknown code. */
int ScreenAspectRatioPosition(int code);
/** The code of a list position; 0 for position 0 and for no selection (-1). */
int ScreenAspectRatioCode(int position);

/** Which controls of the General page are enabled for the ticks of its check boxes. */
struct GeneralEnables
{
    bool skinSmoothingAmount = false;
    bool removeBgSettings = false;
};
GeneralEnables GeneralEnableRule(bool skinSmoothing, bool removeBgBuiltIn);

/** The profile's folder: the folder part of its settings file, without trailing slashes or backslashes. */
QString ProfileFolder(const QString& settingsPath);
