#pragma once

#include <QRgb>
#include <QString>

#include <optional>

/** The texts and bar colours of a tablet's status report. */
namespace StatusTexts {

QRgb batteryColour(qint64 level);
/** "Battery: 50%", then ", " + the state unless it is "full", then ", low power mode". */
QString batteryText(qint64 level, const std::optional<QString>& state, bool lowPowerMode);

/** The share of the storage in use, 0 to 100. */
int storageUsedPercent(qint64 freeMegabytes, qint64 totalMegabytes);
QRgb storageColour(qint64 freeMegabytes);
/** "Storage: 2.9 GB of 14.6 GB remaining". */
QString storageText(qint64 freeMegabytes, qint64 totalMegabytes);

} // namespace StatusTexts
