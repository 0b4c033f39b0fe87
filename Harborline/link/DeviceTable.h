#pragma once

#include "link/Client.h"
#include "link/StatusReport.h"

#include <QList>

/**
 * The tablets heard from on the status port, in the order they first reported; one record per
 * IPv4 address, the later report winning. A record is dropped 60 s after its last report.
 */
class DeviceTable
{
public:
    static constexpr qint64 kMaxSilenceSeconds = 60;

    /**
     * Applies one report. With a hub password, a report whose proof is not the password's cipher
     * text followed by its time stamp is kept with the status "ERROR: Incorrect password".
     */
    void UpdateDeviceStatus(quint32 address, const StatusReport& report, const QString& storedPassword, qint64 now);

    /** Index of the record with that address, or -1. */
    int FindDevice(quint32 address) const;

    /** Removes every record last seen before now minus 60 s. */
    void Age(qint64 now);

    const QList<CClient>& clients() const { return m_clients; }

private:
    QList<CClient> m_clients;
};
