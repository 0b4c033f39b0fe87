#pragma once

#include <QString>

/** One key of a generated survey keyboard: its rectangle as fractions of the screen, and its texts. */
struct CKey
{
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
    QString lowercaseAction;
    QString uppercaseAction;
    QString lowercaseLabel;
    QString uppercaseLabel;

    bool operator==(const CKey&) const = default;
};
