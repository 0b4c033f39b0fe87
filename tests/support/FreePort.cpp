/*
 * Binds a throwaway socket to port 0 and returns the system's choice, or 0 on failure.
 */
#include "FreePort.h"

#include <QTcpServer>
#include <QUdpSocket>

quint16 freeTcpPort(const QHostAddress& address)
{
    QTcpServer probe;
    return probe.listen(address, 0) ? probe.serverPort() : 0;
}

quint16 freeUdpPort(const QHostAddress& address)
{
    QUdpSocket probe;
    return probe.bind(address, 0) ? probe.localPort() : 0;
}
