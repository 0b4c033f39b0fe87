#pragma once

#include "HubState.h"

#include <QString>

/** The texts the main window builds from the hub's state on every tick. */
namespace WindowTexts {

inline const QString kDisplayName = QStringLiteral("Quillon Hub");

/** "Quillon Hub v" + version + ", Server name: " + the server name. */
QString title(const QString& versionText, const QString& serverName);

/** "Log: " + the run's prints, the printing state, emails and texts, joined by ", ". */
QString logLabel(const RunCounters& counters, const HubSettings& settings, quint32 printCounter);

QString devicesHeader(bool syncServiceEnabled, int deviceCount);

} // namespace WindowTexts
