#pragma once

#include <QString>

/** A time in seconds since 1970 as the QR dialogs show it, in local time: "Tuesday, March 14, 1995, 12:41:29". */
QString LongDateTimeText(qint64 secondsSince1970);
