#pragma once

#include <QString>

/** One tablet heard from on the status port; the sender's IPv4 address is its key. */
struct CClient
{
    QString name;
    quint32 address = 0; // host byte order
    QString id;
    QString status;
    int batteryLevel = 100;
    int freeStorage = 0;  // megabytes
    int totalStorage = 0; // megabytes
    QString signedInUser;
    qint64 lastSeen = 0; // seconds since 1970 of the last status report
};
