#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

/**
 * One STATUS datagram of a tablet: a JSON object in UTF-8 or UTF-16LE (either may start
 * with a byte-order mark). Missing texts read as empty and missing numbers as 0; every
 * "/.: " in the status text becomes ": ".
 */
struct StatusReport
{
    QString name;
    QString id;
    QString status;
    QString key; // password proof
    qint64 t = 0; // the tablet's time stamp in the proof
    int batteryLevel = 0;
    int freeStorage = 0;
    int totalStorage = 0;
    QString signedInAs;

    /** The report, or nothing when the datagram is no JSON object with "msg" "STATUS". */
    static std::optional<StatusReport> parse(QByteArrayView datagram);
    /** The datagram's text: UTF-8, unless that gives one character of a datagram over 10 bytes. */
    static QString decode(QByteArrayView datagram);
};
