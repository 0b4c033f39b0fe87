#pragma once

#include "sync/SyncServerState.h"

#include <QAbstractSocket>
#include <QString>

/**
 * The local sync server's texts. The status line is the same in the main window and in the
 * Local Syncing dialog: the address while listening (without ":80"), the files served once
 * there is one, else the last bind error or that the server is not running.
 */
QString SyncServerStatusLine(const SyncServerStatus& status, const QString& localIpAddress, int port);

/**
 * The text of a failed bind. A port already taken names another copy of the editor only when
 * more than one running copy has an events file open, as a tablet would count editor windows
 * with a file in their title.
 */
QString SyncBindErrorText(QAbstractSocket::SocketError error, int editorsWithEventsOpen, int port);

/** The server's address as a tablet reaches it: "http://" + address, ":port" unless it is 80. */
QString SyncServerAddress(const QString& localIpAddress, int port);
