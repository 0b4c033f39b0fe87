/*
 * Formats with the C locale, so day and month names stay English whatever the system language.
 */
#include "qr/ExpiryText.h"

#include <QDateTime>
#include <QLocale>

QString LongDateTimeText(qint64 secondsSince1970)
{
    return QLocale::c().toString(QDateTime::fromSecsSinceEpoch(secondsSince1970),
                                 QStringLiteral("dddd, MMMM d, yyyy, HH:mm:ss"));
}
