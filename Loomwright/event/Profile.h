#pragma once

#include <QString>

/** One profile of an event: its id and the settings.xml of each orientation, relative to the event folder. */
class CProfile
{
public:
    int id = 0;                // 1 to 10 in every profile of an event
    QString portraitPath;      // "/" separators; empty when the profile has no portrait settings
    QString landscapePath;

    bool operator==(const CProfile&) const = default;
};
