/*
 * Builds the display texts for the server's address, status and bind errors from the values passed
 * in, without touching the server itself.
 */
#include "sync/SyncStatusText.h"

QString SyncServerAddress(const QString& localIpAddress, int port)
{
    QString address = QStringLiteral("http://") + localIpAddress;
    if (port != 80)
        address += QStringLiteral(":%1").arg(port);
    return address;
}

QString SyncServerStatusLine(const SyncServerStatus& status, const QString& localIpAddress, int port)
{
    // Listening comes before any error text, and the address shows the port argument, not
    // status.boundPort.
    if (status.listening) {
        QString text = QStringLiteral("Local sync server ") + SyncServerAddress(localIpAddress, port);
        if (status.filesServed > 0)
            text += QStringLiteral(", files served: %1").arg(status.filesServed);
        return text;
    }
    if (!status.statusText.isEmpty())
        return QStringLiteral("Local sync server: ") + status.statusText;
    return QStringLiteral("Local sync server: error not running");
}

QString SyncBindErrorText(QAbstractSocket::SocketError error, int editorsWithEventsOpen, int port)
{
    if (error != QAbstractSocket::AddressInUseError)
        return QStringLiteral("error binding to socket %1").arg(port);
    // The count includes this copy, so 1 means no other editor has a file open and the text just
    // names the port.
    if (editorsWithEventsOpen > 1)
        return QStringLiteral("error, another copy of the Event Editor is running");
    return QStringLiteral("error, socket %1 in use").arg(port);
}
