#pragma once

#include <QString>

/** The date this build was compiled, as the compiler gives it: "Nov 21 2023" (day padded with a blank). */
QString GetBuildDate();

/** The year of the build date: its last four characters. */
QString GetBuildYear();
