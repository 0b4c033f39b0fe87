#include "email/GMailAccessToken.h"

#include "FreePort.h"
#include "GmailFakeSuite.h"
#include "TestEnvironment.h"
#include "crypto/StoredSecretCipher.h"
#include "platform/RegistryKey.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

using nlohmann::json;

// The browser's side of the consent: one GET to the hub's listener, as curl does it. "000" when refused.
QString callBrowser(const QString& url)
{
    // The page itself goes to /dev/null and -w prints just the status, so the output is the three
    // digits and nothing else.
    QByteArray output;
    TestEnvironment::runProgram(QStringLiteral("curl"),
                                {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                 QStringLiteral("-w"), QStringLiteral("%{http_code}"), QStringLiteral("--max-time"),
                                 QStringLiteral("20"), url},
                                &output);
    return QString::fromLatin1(output);
}

// Builds a full token answer. The same object serves as the server's reply and as the expected
// stored document, so tests can compare the two as a whole.
json tokenAnswer(long long expiresIn, const std::string& access = "access-1", const std::string& refresh = "refresh-1")
{
    return {{"access_token", access}, {"expires_in", expiresIn}, {"refresh_token", refresh}, {"scope", "s"}};
}

// A missing value and an empty one both come back as an empty string, which the tests take as
// nothing stored.
QString storedDocument()
{
    return RegistryKey(CGMailAccessToken::kRegistryKey).stringValue(CGMailAccessToken::kValueName).value_or(QString());
}

// Stores the text exactly as given, so that a case can supply an enciphered document or a plain
// one. A holder has to be created after this call to start from it.
void storeDocument(const QString& text)
{
    RegistryKey key(CGMailAccessToken::kRegistryKey);
    key.setString(CGMailAccessToken::kValueName, text);
    key.sync();
}

class GmailAuthTest : public GmailFakeSuite
{
protected:
    // The tests with a table of cases call this again for each case, so it has to clear all that a
    // case leaves behind: the stored token, changed settings and the mark that separates old
    // requests from new ones.
    void SetUp() override
    {
        QFile::remove(RegistryKey::filePathFor(CGMailAccessToken::kRegistryKey));
        m_settings = GmailSettings::defaults();
        m_settings.tokenUrl = s_fake->baseUrl() + QStringLiteral("/token");
        m_settings.redirectPort = freeTcpPort();
        m_settings.consentWait = std::chrono::seconds(20);
        m_requestsBefore = s_fake->requests().size();
    }

    // The fake server is shared and its list keeps growing. With 5 requests at SetUp and 7 now,
    // this returns the last 2.
    std::vector<json> newRequests() const
    {
        const std::vector<json> all = s_fake->requests();
        return {all.begin() + qsizetype(m_requestsBefore), all.end()};
    }

    // Starts the consent and returns the page the browser was sent to.
    QUrl startConsent(CGMailAccessToken& holder)
    {
        // The callback fills this local by reference, so the page has to be opened before
        // StartGmailAuthorisation returns. Returning true reports that the browser was opened, and
        // the empty result means no error.
        QUrl opened;
        EXPECT_EQ(holder.StartGmailAuthorisation([&](const QUrl& url) {
            opened = url;
            return true;
        }),
                  QString());
        return opened;
    }

    // The query is appended unchanged, so the caller has to pass it already encoded.
    QString callback(const QString& query) const
    {
        return QStringLiteral("http://127.0.0.1:%1/?").arg(m_settings.redirectPort) + query;
    }

    GmailSettings m_settings;
    size_t m_requestsBefore = 0;
};

TEST(GmailPkce, ChallengeIsTheRfc7636Example)
{
    // The challenge is the SHA-256 of the verifier in URL-safe base64 without padding.
    EXPECT_EQ(PkceChallenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    const QString token = RandomUrlToken();
    // 43 characters are what 32 bytes give in base64 without padding: 256 bits at 6 per character,
    // rounded up. It is also the shortest verifier the standard allows.
    EXPECT_EQ(token.size(), 43);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]+$")).match(token).hasMatch());
    EXPECT_NE(RandomUrlToken(), token);
}

TEST(GmailHost, OnlyTheThreeNamesAreGmail)
{
    // Case and surrounding spaces don't count, but the whole name has to match: "smtp.gmail" is
    // too short and "gmail.com.example" goes on too long.
    for (const char* host : {"gmail", "GMail", "gmail.com", "  SMTP.GMAIL.COM  ", "smtp.gmail.com"})
        EXPECT_TRUE(IsGmailHost(QString::fromLatin1(host))) << host;
    for (const char* host : {"", "mail.gmail.com", "smtp.googlemail.com", "gmail.com.example", "smtp.gmail"})
        EXPECT_FALSE(IsGmailHost(QString::fromLatin1(host))) << host;
}

TEST_F(GmailAuthTest, ConsentTakesOnlyTheRightCallbackOnceAndStoresTheTokenEnciphered)
{
    const json answer = tokenAnswer(3600);
    s_fake->setPlan({{"token", {{"status", 200}, {"body", answer}}}});
    CGMailAccessToken holder(m_settings);
    const QUrl consent = startConsent(holder);
    const QUrlQuery query(consent);
    EXPECT_EQ(consent.toString(QUrl::RemoveQuery), m_settings.authUrl);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("client_id")), m_settings.clientId);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
              QStringLiteral("https://www.googleapis.com/auth/gmail.send"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded),
              QStringLiteral("http://127.0.0.1:%1/").arg(m_settings.redirectPort));
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);

    // The state is right but the path isn't the redirect address, so this must neither be taken as
    // the answer nor end the consent.
    EXPECT_EQ(callBrowser(QStringLiteral("http://127.0.0.1:%1/favicon.ico?state=%2&code=c")
                              .arg(m_settings.redirectPort)
                              .arg(state)),
              QStringLiteral("404"));
    // A forged state is refused, and the listener must go on waiting, since the real callback
    // comes after it.
    EXPECT_EQ(callBrowser(callback(QStringLiteral("state=forged&code=c"))), QStringLiteral("400"));
    // Neither of the two wrong calls may lead to a token request.
    EXPECT_TRUE(newRequests().empty());
    EXPECT_EQ(callBrowser(callback(QStringLiteral("state=") + state + QStringLiteral("&code=the-code"))),
              QStringLiteral("200"));
    holder.WaitForConsentEnd();
    // By now the listener may be closed or may still refuse, so both results pass; the request
    // count below shows that the second code was never exchanged.
    const QString second = callBrowser(callback(QStringLiteral("state=") + state + QStringLiteral("&code=again")));
    EXPECT_TRUE(second == QStringLiteral("000") || second == QStringLiteral("400")) << second.toStdString();

    EXPECT_EQ(holder.TakeGmailAuthLog(), QStringLiteral("Access granted"));
    // Taking the log also empties it, so the second call finds nothing.
    EXPECT_EQ(holder.TakeGmailAuthLog(), QString());
    const std::vector<json> requests = newRequests();
    ASSERT_EQ(requests.size(), 1u);
    const json& form = requests[0]["form"];
    EXPECT_EQ(form["grant_type"], "authorization_code");
    EXPECT_EQ(form["code"], "the-code");
    EXPECT_EQ(form["client_id"], m_settings.clientId.toStdString());
    EXPECT_EQ(form["client_secret"], m_settings.clientSecret.toStdString());
    // Ties the exchange to the opened page: the verifier sent with the code has to match the
    // challenge in the consent address.
    EXPECT_EQ(requests[0]["verifier_challenge"], query.queryItemValue(QStringLiteral("code_challenge")).toStdString());

    const QString stored = storedDocument();
    EXPECT_FALSE(stored.contains(QStringLiteral("access-1")));
    // The deciphered document is the server's whole answer, not just the access token.
    EXPECT_EQ(json::parse(DecryptStoredSecret(stored).toStdString()), answer);
    // Held until it expires: no refresh needed.
    EXPECT_EQ(holder.GetGmailAccessToken(false), QStringLiteral("access-1"));
    EXPECT_EQ(newRequests().size(), 1u);
}

// Goes through the ways a consent can end. Success has to leave a token both in the holder and in
// the registry, and any failure in neither.
TEST_F(GmailAuthTest, EachConsentOutcomeHasItsText)
{
    struct Case
    {
        const char* what;
        json token;
        QString answer; // the browser's query after the state; empty: the browser never answers
        QString log;
        bool stored;
    };
    // A lifetime of 31 is accepted and 30 isn't, so the limit lies between them. An empty refresh
    // token fails the answer even though its access token could be used.
    const std::vector<Case> cases = {
        {"expires_in 31", {{"status", 200}, {"body", tokenAnswer(31)}}, QStringLiteral("&code=c"),
         QStringLiteral("Access granted"), true},
        {"expires_in 30", {{"status", 200}, {"body", tokenAnswer(30)}}, QStringLiteral("&code=c"),
         QStringLiteral("Error parsing response from server"), false},
        {"no refresh token", {{"status", 200}, {"body", tokenAnswer(3600, "a", "")}}, QStringLiteral("&code=c"),
         QStringLiteral("Error parsing response from server"), false},
        {"not JSON", {{"status", 200}, {"body", "<html>"}}, QStringLiteral("&code=c"),
         QStringLiteral("Error: unable to read response from server"), false},
        {"code refused", {{"status", 400}, {"body", {{"error", "invalid_grant"}}}}, QStringLiteral("&code=c"),
         QStringLiteral("GMail access request failed to complete.\nToken endpoint status 400: {\"error\": \"invalid_grant\"}"),
         false},
        {"denied", {{"status", 200}, {"body", tokenAnswer(3600)}}, QStringLiteral("&error=access_denied"),
         QStringLiteral("GMail access was denied.\naccess_denied"), false},
        {"no answer", {{"status", 200}, {"body", tokenAnswer(3600)}}, QString(),
         QStringLiteral("No response from the browser!"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Shortens the wait for the case in which the browser stays silent. This has to come
        // before the holder is built from the settings.
        if (c.answer.isEmpty())
            m_settings.consentWait = std::chrono::milliseconds(300);
        s_fake->setPlan({{"token", c.token}});
        CGMailAccessToken holder(m_settings);
        const QUrlQuery query(startConsent(holder));
        if (!c.answer.isEmpty())
            callBrowser(callback(QStringLiteral("state=") + query.queryItemValue(QStringLiteral("state")) + c.answer));
        holder.WaitForConsentEnd();
        EXPECT_EQ(holder.TakeGmailAuthLog().toStdString(), c.log.toStdString());
        EXPECT_EQ(holder.HasTokenDocument(), c.stored);
        EXPECT_EQ(!storedDocument().isEmpty(), c.stored);
    }
}

TEST_F(GmailAuthTest, AStoredTokenIsRefreshedOnFirstUseAndKeepsItsOtherValues)
{
    struct Case
    {
        const char* what;
        QString stored;
        bool held;
    };
    // 11 is just long enough for a stored document; the case with 10 below is rejected. A fresh
    // consent answer has the higher limit of 30.
    const QString document = QString::fromStdString(tokenAnswer(11).dump());
    const std::vector<Case> cases = {
        {"enciphered", EncryptStoredSecret(document), true},
        {"plain text of an earlier version", document, true},
        {"expires_in 10", EncryptStoredSecret(QString::fromStdString(tokenAnswer(10).dump())), false},
        {"not a token document", EncryptStoredSecret(QStringLiteral("{\"x\":1}")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        storeDocument(c.stored);
        // This answer brings no new refresh token, so the stored one has to be kept for the next
        // refresh.
        s_fake->setPlan({{"token", {{"status", 200}, {"body", {{"access_token", "access-2"}, {"expires_in", 3599}}}}}});
        CGMailAccessToken holder(m_settings);
        EXPECT_EQ(holder.HasTokenDocument(), c.held);
        // The stored access-1 isn't handed out on first use; the holder fetches access-2 with the
        // refresh token instead.
        EXPECT_EQ(holder.GetGmailAccessToken(false), c.held ? QStringLiteral("access-2") : QString());
        if (!c.held) {
            // Without a usable document there is no refresh token to send, so the server must not
            // be asked at all.
            EXPECT_TRUE(newRequests().empty());
            continue;
        }
        const std::vector<json> requests = newRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["form"]["grant_type"], "refresh_token");
        EXPECT_EQ(requests[0]["form"]["refresh_token"], "refresh-1");
        const json kept = json::parse(DecryptStoredSecret(storedDocument()).toStdString());
        // The access token alone is replaced: expires_in stays 11 rather than the 3599 of the
        // answer, and the refresh token and scope are kept.
        EXPECT_EQ(kept, tokenAnswer(11, "access-2"));

        // A refused refresh keeps the document; a forced one asks again.
        s_fake->setPlan({{"token", {{"status", 400}, {"body", {{"error", "invalid_grant"}}}}}});
        // The forced call asks the server although access-2 was only just fetched. The refusal
        // gives an empty string, not the older token.
        EXPECT_EQ(holder.GetGmailAccessToken(true), QString());
        EXPECT_TRUE(holder.HasTokenDocument());
        EXPECT_EQ(newRequests().size(), 2u);
    }
}

} // namespace
