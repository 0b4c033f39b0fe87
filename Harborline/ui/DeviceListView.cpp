/*
 * Brings the device list in line with the current clients, using the address text as each row's
 * key. Rows without a client go first, then each client updates its row or gets a new one, so
 * surviving rows keep their item objects. Clients with the same address share a row, and the last
 * one's values stay.
 */
#include "ui/DeviceListView.h"

#include "platform/AdapterScan.h"
#include "text/FormatMegabytes.h"

#include <QSet>
#include <QTreeWidget>

namespace {

// The order is that of the list's columns; new rows rely on Name and IpAddr being the first two.
enum Column { Name, IpAddr, Status, Battery, Storage, Id, Username };

void setIfChanged(QTreeWidgetItem& row, int column, const QString& text)
{
    if (row.text(column) != text)
        row.setText(column, text);
}

} // namespace

void RefreshDeviceList(QTreeWidget& list, const QList<CClient>& clients)
{
    QSet<QString> addresses;
    for (const CClient& client : clients)
        addresses.insert(AdapterScan::dottedText(client.address));
    // Runs from the bottom so that removing a row does not shift those still to be checked.
    for (int row = list.topLevelItemCount() - 1; row >= 0; --row) {
        // Taking the item out passes its ownership here, hence the delete.
        if (!addresses.contains(list.topLevelItem(row)->text(IpAddr)))
            delete list.takeTopLevelItem(row);
    }
    for (const CClient& client : clients) {
        const QString address = AdapterScan::dottedText(client.address);
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < list.topLevelItemCount() && !row; ++i) {
            if (list.topLevelItem(i)->text(IpAddr) == address)
                row = list.topLevelItem(i);
        }
        if (!row) {
            row = new QTreeWidgetItem(QStringList{client.name, address});
            // Each new row goes on top, so two new clients A and B end up with B above A.
            list.insertTopLevelItem(0, row);
        }
        setIfChanged(*row, Name, client.name);
        setIfChanged(*row, Status, client.status);
        setIfChanged(*row, Battery, QString::number(client.batteryLevel) + u'%');
        setIfChanged(*row, Storage, FormatMegabytes(client.freeStorage, client.totalStorage));
        setIfChanged(*row, Id, client.id);
        setIfChanged(*row, Username, client.signedInUser);
    }
}
