#pragma once

#include <QString>

/**
 * The manifest.xml beside a profile's settings path, with "/" separators: "profile1/portrait/settings.xml"
 * gives "profile1/portrait/manifest.xml", "settings.xml" gives "manifest.xml"; a drive ("C:") is dropped.
 * Empty for an empty path.
 */
QString ManifestPathFor(const QString& settingsPath);
