/*
 * Sends queued email requests through EmailSender's Gmail route and checks both ends: the HTTP
 * calls recorded by a local fake service and the status written back into the request file. SetUp
 * stores an encrypted token, points the token and API URLs at the fake, then wires state, record,
 * queue and sender together. Each test gives the fake its planned replies first and then calls
 * sendOne, which takes one file through the queue. The fake's request list grows across calls, so
 * a test has to look at the newest entries or count from a remembered size.
 */
#include "email/EmailSender.h"

#include "GmailFakeSuite.h"
#include "core/HubState.h"
#include "crypto/StoredSecretCipher.h"
#include "email/EmailQueue.h"
#include "email/EmailRequestFile.h"
#include "email/GMailAccessToken.h"
#include "email/SentRecord.h"
#include "platform/RegistryKey.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using nlohmann::json;

// The HTML body is escaped inside the XML, so it must come out of the mail as <p>Hi</p>.
const QByteArray kRequest =
    "<quillon_systems_photobooth name=\"iPad\" id=\"1\" app=\"a\"><email_info><to>guest@example.com</to>"
    "<subject>Your photo</subject><html_text>&lt;p&gt;Hi&lt;/p&gt;</html_text><attachments/>"
    "</email_info></quillon_systems_photobooth>";

class GmailSendTest : public GmailFakeSuite
{
protected:
    void SetUp() override
    {
        // The token has to be stored before the holder is built. The key object lives until SetUp
        // returns, which is why the value is synced explicitly.
        RegistryKey key(CGMailAccessToken::kRegistryKey);
        key.setString(CGMailAccessToken::kValueName,
                      EncryptStoredSecret(QStringLiteral("{\"access_token\":\"old\",\"expires_in\":3600,\"refresh_token\":\"r\"}")));
        key.sync();
        GmailSettings settings = GmailSettings::defaults();
        settings.tokenUrl = s_fake->baseUrl() + QStringLiteral("/token");
        settings.apiBase = s_fake->baseUrl();
        m_holder = std::make_unique<CGMailAccessToken>(settings);

        m_state = std::make_shared<HubState>();
        HubSettings hub;
        hub.sendEmails = true;
        // Blanks and mixed case are deliberate: the tests expect such a server name to select the
        // Gmail route all the same.
        hub.emailServer = QStringLiteral(" smtp.GMAIL.com ");
        hub.emailFromAddr = QStringLiteral("booth@example.com");
        m_state->SetSettings(hub);
        m_state->SetSendingEnabled(true);
        m_record = std::make_unique<SentRecord>(m_folder.filePath(QStringLiteral("sent.jsonl")));
        m_queue = std::make_unique<EmailQueue>(*m_record, [](const QString&) {});
        // The lambda looks up m_holder at each call, so a test may replace the holder after SetUp
        // and the sender will use the new one.
        m_sender = std::make_unique<EmailSender>(m_state, *m_queue, *m_record,
                                                 [this]() -> CGMailAccessToken& { return *m_holder; });
    }

    // Returns the text of send_status/status, read back from disk after the send, so the result is
    // what a later reader of the file would find. The time passed to the sender lies ten seconds
    // ahead, which lets a single call do the work without waiting.
    QString sendOne(const QString& name)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kRequest);
        file.close();
        m_queue->QueueEmailXml(path);
        m_sender->SendQueuedEmails(QDateTime::currentSecsSinceEpoch() + 10);
        EmailRequestFile request;
        EXPECT_TRUE(request.Load(path));
        return EmailRequestFile::Text(request.EmailInfo().child("send_status").child("status"));
    }

    // Members are destroyed from the bottom up: the sender goes before the queue and record it was
    // given, and the folder goes last.
    QTemporaryDir m_folder;
    std::unique_ptr<CGMailAccessToken> m_holder;
    std::shared_ptr<HubState> m_state;
    std::unique_ptr<SentRecord> m_record;
    std::unique_ptr<EmailQueue> m_queue;
    std::unique_ptr<EmailSender> m_sender;
};

TEST_F(GmailSendTest, TheMessageGoesToTheSendCallWithAFreshToken)
{
    s_fake->setPlan({{"token", {{"status", 200}, {"body", {{"access_token", "fresh"}, {"expires_in", 3600}}}}},
                     {"send", {{"status", 200}, {"body", {{"id", "1"}, {"labelIds", {"UNREAD", "SENT"}}}}}}});
    // One send makes two requests, the token refresh and then the message, so they sit at before
    // and before + 1.
    const size_t before = s_fake->requests().size();
    EXPECT_EQ(sendOne(QStringLiteral("ok.xml")), QStringLiteral("sent"));
    const std::vector<json> requests = s_fake->requests();
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_EQ(requests[before]["form"]["grant_type"], "refresh_token");
    const json& send = requests[before + 1];
    EXPECT_EQ(send["path"], "/gmail/v1/users/me/messages/send");
    EXPECT_EQ(send["query"]["key"], GmailSettings::defaults().apiKey.toStdString());
    EXPECT_EQ(send["authorization"], "Bearer fresh");
    EXPECT_EQ(send["content_type"], "application/json");
    const json mail = ParseMailBytes(QByteArray::fromBase64(QByteArray::fromStdString(send["raw_b64"])));
    EXPECT_EQ(mail["subject"], "Your photo");
    EXPECT_EQ(mail["to"], json({"guest@example.com"}));
    EXPECT_EQ(mail["html"], "<p>Hi</p>");
    EXPECT_EQ(m_state->Counters().emailsSent, 1);
}

TEST_F(GmailSendTest, EveryRefusalBecomesTheStatusText)
{
    struct Case
    {
        json send;
        QString status;
    };
    // A 200 reply alone is no success: without the SENT label the labels found are listed, and
    // with no labels the text ends after the colon. The percent sign in the last case must come
    // through message formatting unchanged.
    const std::vector<Case> cases = {
        {{{"status", 200}, {"body", {{"labelIds", {"INBOX", "UNREAD"}}}}}, QStringLiteral("error: Error sending email: INBOX, UNREAD")},
        {{{"status", 200}, {"body", {{"id", "1"}}}}, QStringLiteral("error: Error sending email: ")},
        {{{"status", 200}, {"body", "<html>"}}, QStringLiteral("error: Error reading response: <html>")},
        {{{"status", 401}, {"body", {{"error", {{"code", 401}, {"message", "Invalid Credentials"}}}}}},
         QStringLiteral("error: Invalid Credentials")},
        {{{"status", 403}, {"body", "100% refused"}}, QStringLiteral("error: Status code=403: 100% refused")},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        s_fake->setPlan({{"token", {{"status", 200}, {"body", {{"access_token", "fresh"}, {"expires_in", 3600}}}}},
                         {"send", c.send}});
        EXPECT_EQ(sendOne(QStringLiteral("refused%1.xml").arg(++index)).toStdString(), c.status.toStdString());
        // The first 15 characters of a log line are its prefix, and mid(7) drops "error: " from
        // the status. So "error: Invalid Credentials" is looked up as "Invalid Credentials", once
        // alone and once behind the thread error text.
        QStringList lines;
        for (const QString& line : m_state->TakeLogLines())
            lines.append(line.mid(15));
        EXPECT_TRUE(lines.contains(c.status.mid(7)));
        EXPECT_TRUE(lines.contains(QStringLiteral("Send email thread error: ") + c.status.mid(7)));
    }
    EXPECT_EQ(m_state->Counters().emailsSent, 0);
}

TEST_F(GmailSendTest, WithoutAnAuthorisedAccountTheServiceRefusesTheMail)
{
    // The stored token must be gone before the new holder is built. The request still goes out,
    // with nothing after "Bearer ", and the service's own refusal becomes the status.
    QFile::remove(RegistryKey::filePathFor(CGMailAccessToken::kRegistryKey));
    m_holder = std::make_unique<CGMailAccessToken>(m_holder->Settings());
    s_fake->setPlan({{"send", {{"status", 401}, {"body", {{"error", {{"message", "Login Required."}}}}}}}});
    EXPECT_EQ(sendOne(QStringLiteral("anonymous.xml")), QStringLiteral("error: Login Required."));
    EXPECT_EQ(s_fake->requests().back()["authorization"], "Bearer ");
    EXPECT_TRUE(m_state->TakeLogLines().join(u'\n').contains(QStringLiteral("GMail account has not been authenticated")));
}

} // namespace
