#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

/** The answer to one HTTPS request; received is false when no answer came at all. */
struct HttpsResponse
{
    bool received = false;
    long status = 0;
    QByteArray body;
    QString error; // the transfer's failure text when nothing was received
};

/**
 * POSTs a body over HTTPS (certificates verified, time limits set) and returns the answer.
 * Extra headers are complete lines such as "Authorization: Bearer ...". Redirects are not followed.
 */
HttpsResponse HttpsPost(const QString& url, const QByteArray& body, const QByteArray& contentType,
                        const QList<QByteArray>& headers = {});
