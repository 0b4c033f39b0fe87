#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

/** The answer to one request of the text sender; received is false when no answer came at all. */
struct TextHttpReply
{
    bool received = false;
    long status = 0;
    QString statusText; // the reason phrase of the status line
    QByteArray body;
    int errorCode = 0;  // the transfer's code when nothing was received
    QString error;      // and its text
};

/** How long a request may take: to connect, and in all. */
struct TextHttpLimits
{
    long connectSeconds = 20;
    long totalSeconds = 120;
};

/** One field of a form; a part with filePath set is that file's contents, sent under its file name. */
struct TextFormField
{
    QByteArray name;
    QByteArray value;
    QString filePath;
};

/**
 * POSTs the fields, in their order and UTF-8, as application/x-www-form-urlencoded. Every request
 * of the text sender goes over HTTPS with HTTP/1.1, certificates verified, the hub's user agent,
 * no redirects followed and the time limits set. Extra headers are complete lines.
 */
TextHttpReply PostTextForm(const QString& url, const QList<TextFormField>& fields, const QList<QByteArray>& headers,
                           const TextHttpLimits& limits = {});

/** POSTs the fields, in their order, as multipart/form-data, with the same transfer rules. */
TextHttpReply PostTextMultipart(const QString& url, const QList<TextFormField>& fields, const TextHttpLimits& limits = {});
