/*
 * Builds the window's title, log line and device heading from the values passed in, keeping no
 * state of its own.
 */
#include "WindowTexts.h"

#include <QStringList>

namespace WindowTexts {

QString title(const QString& versionText, const QString& serverName)
{
    return QStringLiteral("Quillon Hub v") + versionText + QStringLiteral(", Server name: ") + serverName;
}

// With 3 prints, printing on, a quota in force with 12 left and 2 emails sent, the label reads
// "Log: 3 prints, 12 prints remaining in quota, 2 emails".
QString logLabel(const RunCounters& counters, const HubSettings& settings, quint32 printCounter)
{
    QStringList parts;
    if (counters.prints != 0)
        parts.append(QStringLiteral("%1 prints").arg(counters.prints));
    // Disabled printing hides the quota; otherwise the quota is mentioned only when using it up
    // suppresses printing.
    if (!settings.print) {
        parts.append(QStringLiteral("Printing disabled"));
    } else if (settings.suppressPrintingWhenQuotaUsed) {
        parts.append(printCounter > 0 ? QStringLiteral("%1 prints remaining in quota").arg(printCounter)
                                      : QStringLiteral("PRINTING DISABLED: Print quota used"));
    }
    if (counters.emailsSent != 0)
        parts.append(QStringLiteral("%1 emails").arg(counters.emailsSent));
    if (counters.textsSent != 0)
        parts.append(QStringLiteral("%1 texts").arg(counters.textsSent));
    return QStringLiteral("Log: ") + parts.join(QStringLiteral(", ")).trimmed();
}

QString devicesHeader(bool syncServiceEnabled, int deviceCount)
{
    if (!syncServiceEnabled)
        return QStringLiteral("Connected devices (service disabled)");
    // A count of zero leaves out the number.
    if (deviceCount == 0)
        return QStringLiteral("Connected devices:");
    return QStringLiteral("Connected devices (%1):").arg(deviceCount);
}

} // namespace WindowTexts

