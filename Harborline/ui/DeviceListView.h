#pragma once

#include "link/Client.h"

#include <QList>

class QTreeWidget;

/**
 * Brings the devices list in line with the tablets of the (aged) device table: rows of addresses
 * no longer there go, a new tablet gets a row at the top, and a cell is set only when its text
 * changed (columns Name, IP Addr, Status, Battery, Storage, Id, Username).
 */
void RefreshDeviceList(QTreeWidget& list, const QList<CClient>& clients);
