/*
 * Keeps a list of tablets in which each report replaces its sender's whole record or appends a new
 * one. An index from FindDevice() holds only until the next Age(), which shifts later entries.
 */
#include "link/DeviceTable.h"

#include "link/PasswordProof.h"

void DeviceTable::UpdateDeviceStatus(quint32 address, const StatusReport& report, const QString& storedPassword,
                                     qint64 now)
{
    CClient client;
    client.name = report.name;
    client.address = address;
    client.id = report.id;
    client.status = report.status;
    client.batteryLevel = report.batteryLevel;
    client.freeStorage = report.freeStorage;
    client.totalStorage = report.totalStorage;
    client.signedInUser = report.signedInAs;
    client.lastSeen = now;
    // An empty stored password skips the check. A failed proof changes only the status text; the
    // other reported values are still stored.
    if (!storedPassword.isEmpty()
        && !ProofMatches(ExpectedProof(storedPassword, QString::number(report.t)), report.key))
        client.status = QStringLiteral("ERROR: Incorrect password");

    const int index = FindDevice(address);
    if (index < 0)
        m_clients.append(client);
    else
        m_clients[index] = client;
}

int DeviceTable::FindDevice(quint32 address) const
{
    for (int i = 0; i < m_clients.size(); ++i) {
        if (m_clients[i].address == address)
            return i;
    }
    return -1;
}

void DeviceTable::Age(qint64 now)
{
    // Runs from the end because removeAt() shifts later entries. With now = 1000, a lastSeen of
    // 940 stays and 939 goes.
    for (qsizetype i = m_clients.size() - 1; i >= 0; --i) {
        if (m_clients[i].lastSeen < now - kMaxSilenceSeconds)
            m_clients.removeAt(i);
    }
}
