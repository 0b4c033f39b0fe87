#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

/** Where and as whom the hub sends its mail. */
struct SmtpSettings
{
    QString host;
    int port = 587;
    QString username; // no login when empty
    QString password;
};

/** What became of one SMTP send; error holds the text the request file records. */
struct SmtpResult
{
    bool sent = false;
    QString error;
};

/**
 * Sends one finished message by SMTP (libcurl): implicit TLS on port 465, else STARTTLS,
 * which the server must offer; the certificate is always verified. The envelope takes the
 * sender and recipients given here, never addresses read from the message's headers.
 *
 * Failures give "Unable to connect to server", "SMTP login failed - invalid username or
 * password" or "SMTP status=%d, " followed by the reason. accepted runs as soon as the server
 * has taken the message, before the connection is closed.
 */
SmtpResult SendSmtpMessage(const SmtpSettings& settings, const QString& envelopeFrom, const QStringList& recipients,
                           const QByteArray& message, const std::function<void()>& accepted = {});
