/*
 * Puts together the settings of the Gmail route and derives from them the send call's address and
 * the test for a Gmail host. current() starts from defaults() and lays the registry's values over
 * it, so an absent value keeps its build setting. The client id, client secret and API key come
 * from the build settings alone.
 */
#include "email/GmailSettings.h"

#include "core/HubSettings.h"
#include "platform/RegistryKey.h"

#include <QUrl>

GmailSettings GmailSettings::defaults()
{
    GmailSettings settings;
    settings.clientId = QStringLiteral(QUILLON_GMAIL_CLIENT_ID);
    settings.clientSecret = QStringLiteral(QUILLON_GMAIL_CLIENT_SECRET);
    settings.apiKey = QStringLiteral(QUILLON_GMAIL_API_KEY);
    settings.authUrl = QStringLiteral(QUILLON_GMAIL_AUTH_URL);
    settings.tokenUrl = QStringLiteral(QUILLON_GMAIL_TOKEN_URL);
    settings.apiBase = QStringLiteral(QUILLON_GMAIL_API_BASE);
    return settings;
}

GmailSettings GmailSettings::current()
{
    GmailSettings settings = defaults();
    const RegistryKey key(HubSettings::kRegistryKey);
    settings.authUrl = key.stringValue(QStringLiteral("gmailAuthUrl")).value_or(settings.authUrl);
    settings.tokenUrl = key.stringValue(QStringLiteral("gmailTokenUrl")).value_or(settings.tokenUrl);
    settings.apiBase = key.stringValue(QStringLiteral("gmailApiBase")).value_or(settings.apiBase);
    // Checked before the narrowing cast: 70000 would wrap to 4464. A number that is too large
    // leaves the default port.
    if (const std::optional<quint32> port = key.dwordValue(QStringLiteral("gmailRedirectPort")); port && *port <= 65535)
        settings.redirectPort = quint16(*port);
    return settings;
}

QString GmailSettings::sendUrl() const
{
    // Percent-encoding keeps a '&', '+' or '#' in the key from altering the query.
    return apiBase + QStringLiteral("/gmail/v1/users/me/messages/send?key=")
        + QString::fromLatin1(QUrl::toPercentEncoding(apiKey));
}

bool IsGmailHost(const QString& host)
{
    const QString name = host.trimmed().toLower();
    return name == QLatin1String("gmail") || name == QLatin1String("gmail.com") || name == QLatin1String("smtp.gmail.com");
}
