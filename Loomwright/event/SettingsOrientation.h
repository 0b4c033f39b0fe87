#pragma once

#include <QString>

/**
 * The screen orientation of the screens beside a settings file: true for landscape.
 *
 * The first PNG whose name holds "ready", "standby" or "share" (any case) and that is larger
 * than 100 x 100 decides, else the first such JPEG of any name: wider than high is landscape.
 * Files are taken in the order of their names ignoring case, so the answer does not depend on
 * the order the folder lists them in. When no image decides, the answer is landscape.
 */
bool DetectSettingsOrientation(const QString& settingsPath);
