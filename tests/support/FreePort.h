#pragma once

#include <QHostAddress>

/**
 * A port that nothing listens on at this moment, chosen by the system, so that tests running at
 * the same time on one machine do not collide. Another program may still take it before the test
 * binds it; tests inside their own network namespace may use fixed ports instead.
 */
quint16 freeTcpPort(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
quint16 freeUdpPort(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
