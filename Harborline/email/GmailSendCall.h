#pragma once

#include <QByteArray>
#include <QString>

/** What Gmail made of one send call. */
struct GmailSendResult
{
    enum class Outcome { Sent, NoResponse, Refused };
    Outcome outcome = Outcome::Refused;
    QString text; // the transfer's failure (NoResponse) or the request file's error text (Refused)
};

/**
 * Sends a finished MIME message through Gmail's REST send call: {"raw": base64url of the
 * message} POSTed as JSON with the access token as bearer token. Success is a 200 answer
 * whose "labelIds" holds "SENT".
 */
GmailSendResult SendGmailMessage(const QByteArray& mime, const QString& accessToken, const QString& sendUrl);
