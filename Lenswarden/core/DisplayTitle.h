#pragma once

#include <QString>

/** "Lenswarden": the caption of the program's message boxes and the first part of its window's. */
QString LenswardenTitle();
