#pragma once

#include "email/GmailSettings.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <thread>

/** PKCE (RFC 7636): the S256 challenge of a code verifier, base64url without padding. */
QString PkceChallenge(const QString& verifier);

/** A new random code verifier or state text: 43 characters of base64url. */
QString RandomUrlToken();

/**
 * One browser consent of the OAuth 2.0 authorisation-code flow with PKCE, answered on a
 * listener bound to 127.0.0.1 only. A callback on another path or with another state is
 * refused and the flow keeps waiting; the first right one is exchanged for the token
 * response and the listener closes, so exactly one callback is ever taken.
 */
class GmailConsentFlow
{
public:
    /** Below Granted while the browser has not answered. */
    enum FlowState { Idle = 0, Waiting = 1, Granted = 3, Denied = 4, Failed = 5 };

    explicit GmailConsentFlow(GmailSettings settings);
    ~GmailConsentFlow();
    GmailConsentFlow(const GmailConsentFlow&) = delete;
    GmailConsentFlow& operator=(const GmailConsentFlow&) = delete;

    /** Listens for the answer and returns the consent page to open; nullopt with *error set when it cannot listen. */
    std::optional<QUrl> Start(QString* error);
    /** Stops listening; a flow still waiting fails. */
    void Cancel();

    int State() const;
    /** The token endpoint's answer (Granted), or the refusal the browser brought back (Denied). */
    QString TokenResponse() const;
    QString FailureInfo() const;

    /** Exchanges a refresh token; the endpoint's JSON answer, or nullopt with *error set. */
    static std::optional<QByteArray> Refresh(const GmailSettings& settings, const QString& refreshToken, QString* error);

private:
    struct Shared;
    void Join();

    GmailSettings m_settings;
    std::shared_ptr<Shared> m_shared;
    std::thread m_server;
};
