#pragma once

#include "email/GmailConsentFlow.h"
#include "email/GmailSettings.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

/**
 * The hub's one Gmail OAuth 2.0 token holder: the token document (the token endpoint's JSON
 * answer), kept enciphered in the registry value "gmailSmtp.json" under
 * "SOFTWARE\QuillonSystems\email", the access token's expiry, the browser consent and its
 * outcome text. Every operation takes the holder's one lock, so the window, the test mail,
 * the sender and the consent wait may use it at the same time.
 */
class CGMailAccessToken
{
public:
    static inline const QString kRegistryKey = QStringLiteral("SOFTWARE\\QuillonSystems\\email");
    static inline const QString kValueName = QStringLiteral("gmailSmtp.json");

    using OpenBrowser = std::function<bool(const QUrl&)>;

    /** Loads the stored document when it holds both tokens and an expires_in above 10. */
    explicit CGMailAccessToken(GmailSettings settings = GmailSettings::current());
    virtual ~CGMailAccessToken();
    CGMailAccessToken(const CGMailAccessToken&) = delete;
    CGMailAccessToken& operator=(const CGMailAccessToken&) = delete;

    /** The process-wide holder, made on first use with the current settings. */
    static CGMailAccessToken& Instance();

    /** The access token, refreshed when expired (or always with force); empty when there is none. */
    QString GetGmailAccessToken(bool force);
    /** Starts the browser consent; empty when the browser was opened and the wait began, else the reason. */
    QString StartGmailAuthorisation(const OpenBrowser& openBrowser);
    /** Takes the newest outcome text of a consent, leaving it empty. */
    QString TakeGmailAuthLog();
    bool HasTokenDocument() const;
    /** Blocks until no consent wait runs (tests). */
    void WaitForConsentEnd();

    const GmailSettings& Settings() const { return m_settings; }

protected:
    bool RefreshIfNeeded(bool force);
    void WaitForAuthorisation();

private:
    using Clock = std::chrono::steady_clock;

    void Store(const QString& document);
    void SetExpiry(qint64 expiresIn);

    const GmailSettings m_settings;
    mutable std::mutex m_lock;
    std::condition_variable m_waitEnded;
    GmailConsentFlow m_flow;
    QString m_document;
    QString m_log;
    Clock::time_point m_expiry{}; // the epoch after construction: the first use refreshes
    std::thread m_waitThread;
    bool m_waiting = false;
    bool m_stopping = false;
};
