#pragma once

#include "link/Client.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

/**
 * What one tick of the hub's timer has for the main window: the log lines taken from the queue
 * and each text that changed since the last report. A member left empty shows nothing new.
 */
struct HubReport
{
    QStringList logLines;
    std::optional<QString> title;
    std::optional<QString> logLabel;
    std::optional<QString> devicesHeader;
    /** The tablets in table order, set when the devices list is due for its refresh. */
    std::optional<QList<CClient>> devices;

    bool isEmpty() const
    {
        return logLines.isEmpty() && !title && !logLabel && !devicesHeader && !devices;
    }
};

Q_DECLARE_METATYPE(HubReport)
