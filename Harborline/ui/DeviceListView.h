#pragma once

#include <QtGlobal>

class DeviceTable;
class QTreeWidget;

/**
 * Brings the devices list in line with the table after ageing it: rows of addresses no longer
 * in the table go, a new tablet gets a row at the top, and a cell is set only when its text
 * changed (columns Name, IP Addr, Status, Battery, Storage, Id, Username).
 */
void RefreshDeviceList(QTreeWidget& list, DeviceTable& table, qint64 now);
