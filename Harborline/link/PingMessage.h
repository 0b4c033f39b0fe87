#pragma once

#include <QByteArray>
#include <QString>

#include <array>

/**
 * The discovery datagram that tells tablets where the hub is: one compact JSON object with
 * its members in a fixed order, sent as UTF-16LE without byte-order mark or terminator.
 */
struct PingMessage
{
    static constexpr int kVersion = 101;

    QString serverName; // expanded
    qint64 serverTime = 0; // seconds since 1970; the low 32 bits are sent, signed
    bool printingAvailable = false;
    int replyPort = 0;
    int syncPort = 0;
    quint32 printCounter = 0;
    QString eventName;
    std::array<QString, 5> eventStrings;

    /** The JSON text of the datagram. */
    QString json() const;
    QByteArray datagram() const;
};
