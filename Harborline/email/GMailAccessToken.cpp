/*
 * Keeps a Gmail access token ready for use across program runs. The constructor loads the stored
 * JSON document, GetGmailAccessToken hands out its access token after a refresh when one is due,
 * and StartGmailAuthorisation replaces the document through a browser consent. A second thread,
 * running WaitForAuthorisation, collects the consent's outcome and writes the same document,
 * expiry and log text. RefreshIfNeeded, SetExpiry and Store take no lock themselves, so their
 * callers must hold m_lock. An empty m_document means that there is no token to give out.
 */
#include "email/GMailAccessToken.h"

#include "crypto/StoredSecretCipher.h"
#include "platform/RegistryKey.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr auto kPollStep = 100ms;

std::optional<ordered_json> parseJson(const QString& text)
{
    // The false argument turns exceptions off, so malformed text comes back as a discarded value.
    // Arrays and bare values are turned away too, because the callers look members up by name.
    ordered_json document = ordered_json::parse(text.toStdString(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return std::nullopt;
    return document;
}

// Reads 3599 and "3599" alike. A missing member, another type or text that is no number gives 0,
// which holdsTokens then rejects.
qint64 numberOf(const ordered_json& document, const char* name)
{
    const auto it = document.find(name);
    if (it == document.end())
        return 0;
    if (it->is_number())
        return it->get<qint64>();
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>()).toLongLong();
    return 0;
}

QString textOf(const ordered_json& document, const char* name)
{
    const auto it = document.find(name);
    return it != document.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

bool holdsTokens(const ordered_json& document, qint64 minimumExpiresIn)
{
    // The comparison is strict: with a minimum of 10, an expires_in of 10 fails and 11 passes.
    return numberOf(document, "expires_in") > minimumExpiresIn && !textOf(document, "access_token").isEmpty()
        && !textOf(document, "refresh_token").isEmpty();
}

} // namespace

CGMailAccessToken::CGMailAccessToken(GmailSettings settings)
    : m_settings(std::move(settings))
    , m_flow(m_settings)
{
    const RegistryKey key(kRegistryKey);
    const QString stored = key.stringValue(kValueName).value_or(QString());
    if (stored.isEmpty())
        return;
    // A document from an earlier version may be stored in plain text.
    std::optional<ordered_json> document = parseJson(stored);
    // Text that already parses as a JSON object is used as it stands; otherwise it is deciphered
    // and parsed again. Either way m_document holds plain JSON, and the next Store writes it
    // enciphered.
    const QString text = document ? stored : DecryptStoredSecret(stored);
    if (!document)
        document = parseJson(text);
    if (document && holdsTokens(*document, 10))
        m_document = text;
}

CGMailAccessToken::~CGMailAccessToken()
{
    {
        // Setting the flag under the lock keeps the wait thread from missing it between its check
        // and its sleep. The lock must be released before the join below, since that thread needs
        // it to finish.
        std::lock_guard guard(m_lock);
        m_stopping = true;
    }
    m_waitEnded.notify_all();
    m_flow.Cancel();
    if (m_waitThread.joinable())
        m_waitThread.join();
}

CGMailAccessToken& CGMailAccessToken::Instance()
{
    // Made once, whichever thread asks first; kept for the program's run.
    static CGMailAccessToken* instance = new CGMailAccessToken();
    return *instance;
}

QString CGMailAccessToken::GetGmailAccessToken(bool force)
{
    // Held through a refresh and its network call, so other callers wait and then find the new
    // token.
    std::lock_guard guard(m_lock);
    if (!RefreshIfNeeded(force))
        return {};
    // The dereference relies on RefreshIfNeeded returning true only while m_document parses and
    // holds tokens.
    return textOf(*parseJson(m_document), "access_token");
}

bool CGMailAccessToken::RefreshIfNeeded(bool force)
{
    if (m_document.isEmpty())
        return false;
    const std::optional<ordered_json> parsed = parseJson(m_document);
    if (!parsed || !holdsTokens(*parsed, 0)) {
        m_document.clear();
        return false;
    }
    if (!force && Clock::now() < m_expiry)
        return true;
    ordered_json document = *parsed;
    const std::optional<QByteArray> answer =
        GmailConsentFlow::Refresh(m_settings, textOf(document, "refresh_token"), nullptr);
    // A failed refresh leaves m_document as it was, so a later call tries again with the same
    // refresh token.
    if (!answer)
        return false;
    const std::optional<ordered_json> refreshed = parseJson(QString::fromUtf8(*answer));
    const QString accessToken = refreshed ? textOf(*refreshed, "access_token") : QString();
    if (accessToken.isEmpty())
        return false;
    // Only the access token is replaced here; the refresh token from the consent stays in the
    // document for later refreshes.
    document["access_token"] = accessToken.toStdString();
    m_document = QString::fromStdString(document.dump());
    SetExpiry(numberOf(document, "expires_in"));
    Store(m_document);
    return true;
}

QString CGMailAccessToken::StartGmailAuthorisation(const OpenBrowser& openBrowser)
{
    std::unique_lock guard(m_lock);
    m_document.clear();
    m_log.clear();
    if (m_waiting) {
        m_flow.Cancel();
        // The wait gives up m_lock while it sleeps, which the old wait thread needs in order to
        // finish and clear m_waiting.
        m_waitEnded.wait(guard, [this] { return !m_waiting; });
    }
    // Assigning to a std::thread that is still joinable ends the program, so the finished one is
    // joined first. Joining under the lock cannot block for good, because m_waiting turns false in
    // that thread's last locked section.
    if (m_waitThread.joinable())
        m_waitThread.join();
    QString error;
    const std::optional<QUrl> url = m_flow.Start(&error);
    if (!url)
        return error;
    // The callback runs with m_lock held, so it must not call back into this holder.
    if (!openBrowser(*url)) {
        m_flow.Cancel();
        return QStringLiteral("Unable to open the web browser");
    }
    m_waiting = true;
    m_waitThread = std::thread([this] { WaitForAuthorisation(); });
    return {};
}

void CGMailAccessToken::WaitForAuthorisation()
{
    const Clock::time_point start = Clock::now();
    std::unique_lock guard(m_lock);
    // The flow sends no signal when its state changes, so it is polled every kPollStep. Each
    // wait_for releases the lock, letting the other methods run during a long consent.
    while (!m_stopping && m_flow.State() < GmailConsentFlow::Granted && Clock::now() - start < m_settings.consentWait)
        m_waitEnded.wait_for(guard, kPollStep);

    const int state = m_flow.State();
    if (state < GmailConsentFlow::Granted) {
        m_flow.Cancel();
        m_log = QStringLiteral("No response from the browser!");
    } else if (state == GmailConsentFlow::Failed) {
        m_log = QStringLiteral("GMail access request failed to complete.\n") + m_flow.FailureInfo();
    } else if (state == GmailConsentFlow::Denied) {
        m_log = QStringLiteral("GMail access was denied.\n") + m_flow.TokenResponse();
    } else if (state == GmailConsentFlow::Granted) {
        const QString response = m_flow.TokenResponse();
        const std::optional<ordered_json> document = parseJson(response);
        if (!document) {
            m_log = QStringLiteral("Error: unable to read response from server");
        } else if (holdsTokens(*document, 30)) {
            // Reached only with both tokens and an expires_in above 30. The other outcomes store
            // nothing, so the registry keeps its earlier value.
            m_document = response;
            SetExpiry(numberOf(*document, "expires_in"));
            Store(m_document);
            m_log = QStringLiteral("Access granted");
        } else {
            m_log = QStringLiteral("Error parsing response from server");
        }
    } else {
        m_log = QStringLiteral("Unexpected AuthFlowState:%1\n").arg(state);
    }
    m_waiting = false;
    m_waitEnded.notify_all();
}

QString CGMailAccessToken::TakeGmailAuthLog()
{
    std::lock_guard guard(m_lock);
    return std::exchange(m_log, {});
}

bool CGMailAccessToken::HasTokenDocument() const
{
    std::lock_guard guard(m_lock);
    return !m_document.isEmpty();
}

void CGMailAccessToken::WaitForConsentEnd()
{
    std::unique_lock guard(m_lock);
    m_waitEnded.wait(guard, [this] { return !m_waiting; });
}

void CGMailAccessToken::SetExpiry(qint64 expiresIn)
{
    // Ends the token's use 10 seconds early, so that it does not run out on its way to Gmail: 3600
    // gives 3590 seconds. A value of 10 or less makes the next use refresh.
    m_expiry = Clock::now() + std::chrono::seconds(expiresIn - 10);
}

void CGMailAccessToken::Store(const QString& document)
{
    RegistryKey key(kRegistryKey);
    key.setString(kValueName, EncryptStoredSecret(document));
    key.sync();
}
