#pragma once

#include <QString>

/** The editor's version text: "major.minor", or "major.minor.build" when the build number is not 0. */
QString ProgramVersionText();
