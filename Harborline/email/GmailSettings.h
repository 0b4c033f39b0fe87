#pragma once

#include <QString>

#include <chrono>

/**
 * The registered application and the service addresses of the Gmail route. The defaults are
 * build settings; the addresses and the redirect port can be changed in the hub's registry key
 * (gmailAuthUrl, gmailTokenUrl, gmailApiBase, gmailRedirectPort). None of it is ever logged.
 */
struct GmailSettings
{
    QString clientId;
    QString clientSecret;
    QString apiKey;
    QString authUrl;  // the consent page
    QString tokenUrl; // code exchange and refresh
    QString apiBase;  // scheme and host of the REST interface
    quint16 redirectPort = 55568;
    std::chrono::milliseconds consentWait{60000};

    static GmailSettings defaults();
    /** The defaults with the values stored in the hub's registry key. */
    static GmailSettings current();

    /** The send call's address, "?key=" and the API key included. */
    QString sendUrl() const;
};

/** "gmail", Gmail's mail domain and its SMTP server, ignoring case and surrounding blanks. */
bool IsGmailHost(const QString& host);
