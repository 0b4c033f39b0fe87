/*
 * Sends request files through the real queue and sender to a local SMTP server and checks both
 * ends: the mail as it arrives and what is written back into the request. A test writes files
 * below the mail folder, scans them into the queue and runs a pass at a time it chooses, so
 * waiting periods are tested without waiting. The server and its authority serve the whole suite;
 * state, record, queue and sender are built anew for each test. The cases cover mail content,
 * failures, the minimum age, attachments and a restart after a crash.
 */
#include "email/EmailSender.h"

#include "MailPeers.h"
#include "TestEnvironment.h"
#include "core/HubState.h"
#include "crypto/Digests.h"
#include "crypto/StoredSecretCipher.h"
#include "email/EmailQueue.h"
#include "email/EmailRequestFile.h"
#include "email/SentRecord.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

using nlohmann::json;

// Implicit TLS is only chosen on port 465; the test binds it in a network of its own.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

const QString kUser = QStringLiteral("booth");
const QString kPassword = QStringLiteral("s3cret pass");

// Images of different size and colour have different checksums, by which the tests tell the parts
// of a mail apart.
QByteArray photoBytes(int width, int height, QRgb color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// Creates the folders above the file too. A failed assertion here ends the helper only, and the
// test goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The body is inserted as it is, so it has to be valid XML already. The date stands outside
// email_info, so a test can see that saving a status leaves it alone.
QByteArray requestXml(const QString& infoBody)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<quillon_systems_photobooth name=\"iPad 1\" id=\"42\" app=\"booth\">\n"
                           "  <date>2026/12/26</date>\n  <email_info>\n")
            + infoBody + QStringLiteral("\n  </email_info>\n</quillon_systems_photobooth>\n"))
        .toUtf8();
}

// Nothing is escaped here, so the arguments must be fit for XML. Attachments are given as whole
// file elements, and without them the attachments element is empty.
QString simpleInfo(const QString& to, const QString& subject, const QString& attachments = {})
{
    return QStringLiteral("<to>") + to + QStringLiteral("</to><subject>") + subject
        + QStringLiteral("</subject><html_text>&lt;p&gt;Hello&lt;/p&gt;</html_text><attachments>") + attachments
        + QStringLiteral("</attachments>");
}

// Gives the texts in file order, errors included, and an empty list if the request has no
// send_status. It uses EXPECT because ASSERT cannot be used in a function that returns a value.
QStringList statuses(const QString& path)
{
    EmailRequestFile request;
    EXPECT_TRUE(request.Load(path));
    QStringList texts;
    for (const pugi::xml_node status : request.EmailInfo().child("send_status").children("status"))
        texts.append(EmailRequestFile::Text(status));
    return texts;
}

// The sender holds on to the queue and the record, so it is declared last and destroyed first.
// m_now is taken once from the real clock and then stands still.
class EmailSmtpTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(kPrivateNetwork);
        s_authority = new TestAuthority;
        ASSERT_TRUE(s_authority->isValid());
        s_authority->trust();
        // The address in the third value is one the server refuses, which the refused recipient
        // case relies on.
        s_server = new SmtpTestServer(*s_authority, {kUser, kPassword, {QStringLiteral("nobody@example.com")}});
        ASSERT_TRUE(s_server->isListening()) << s_server->output().constData();
    }

    static void TearDownTestSuite()
    {
        delete s_server;
        delete s_authority;
    }

    void SetUp() override
    {
        // The failure test points SSL_CERT_FILE away from the test's authority. Trusting it again
        // here undoes that for the case or test that follows.
        s_authority->trust();
        m_state = std::make_shared<HubState>();
        HubSettings settings;
        settings.sendEmails = true;
        settings.emailServer = QStringLiteral("127.0.0.1");
        settings.emailPort = s_server->port();
        settings.emailUsername = kUser;
        settings.emailPassword = EncryptStoredSecret(kPassword);
        settings.emailFromAddr = QStringLiteral("hub@example.com");
        m_state->SetSettings(settings);
        m_state->SetSendingEnabled(true);
        m_record = std::make_unique<SentRecord>(m_folder.filePath(QStringLiteral("sent.jsonl")));
        m_queue = std::make_unique<EmailQueue>(*m_record, [this](const QString& line) { m_state->AddLogLine(line); },
                                               [this] { return m_now; });
        m_sender = std::make_unique<EmailSender>(m_state, *m_queue, *m_record);
    }

    // Changes a copy and sets it back as a whole, so the settings the caller leaves alone keep
    // their values.
    void changeSettings(const std::function<void(HubSettings&)>& change)
    {
        HubSettings settings = m_state->Settings();
        change(settings);
        m_state->SetSettings(settings);
    }

    QString requestPath(const QString& name) const { return m_folder.filePath(QStringLiteral("mail/") + name); }

    // Queues what lies in the folder now, then runs a pass old enough to send it.
    void scanAndSend(qint64 passDelay = EmailSender::kMinimumAgeSeconds)
    {
        m_queue->ScanEmailFolder(m_folder.filePath(QStringLiteral("mail")));
        // The pass is told the time instead of reading a clock, so an age of 20 seconds costs no
        // waiting.
        m_sender->SendQueuedEmails(m_now + passDelay);
    }

    QStringList logLines() const
    {
        QStringList lines;
        // Cuts the first 15 characters, which stand before the message, so that tests can compare
        // the text alone.
        for (const QString& line : m_state->TakeLogLines())
            lines.append(line.mid(15));
        return lines;
    }

    static inline TestAuthority* s_authority = nullptr;
    static inline SmtpTestServer* s_server = nullptr;
    QTemporaryDir m_folder;
    qint64 m_now = QDateTime::currentSecsSinceEpoch();
    std::shared_ptr<HubState> m_state;
    std::unique_ptr<SentRecord> m_record;
    std::unique_ptr<EmailQueue> m_queue;
    std::unique_ptr<EmailSender> m_sender;
};

TEST_F(EmailSmtpTest, MailArrivesWithInlineImagesAttachmentsAndSafeHeaders)
{
    const QByteArray first = photoBytes(64, 48, qRgb(200, 10, 10));
    const QByteArray logo = photoBytes(32, 32, qRgb(10, 200, 10));
    const QByteArray plain = photoBytes(40, 30, qRgb(10, 10, 200));
    writeFile(requestPath(QStringLiteral("guest/IMG_1.jpg")), first);
    writeFile(requestPath(QStringLiteral("guest/logo.jpg")), logo);
    writeFile(requestPath(QStringLiteral("guest/IMG_{{name{Ann}}}_3.jpg")), plain);
    writeFile(requestPath(QStringLiteral("guest/clip.mp4")), "not sent");
    // A colon followed by the encrypted form is how a request carries an address that is not to be
    // read in the file.
    const QString secretTo = QStringLiteral(":") + EncryptStoredSecret(QStringLiteral("secret@example.com"));
    // The request mixes odd input on purpose: a blank recipient, an address nested in another,
    // line breaks followed by "Bcc:" in sender and subject, a checksum in capitals and a file
    // marked not to be attached.
    const QString info = QStringLiteral(
        "<to> ann@example.com </to><to>   </to><to>%1</to>"
        "<cc>copy@example.com<extra>more@example.com</extra></cc>"
        "<from>Bo\u00f6th Team\r\nBcc: evil@example.com &lt;booth@example.com&gt;</from>"
        "<subject>Gr\u00fc\u00dfe\r\nBcc: evil@example.com</subject>"
        "<html_text>&lt;p&gt;Hi {to} &#233;&lt;/p&gt;&lt;img src=\"{image1}\"&gt;&lt;img src=\"[image]\"&gt;"
        "&lt;img src=\"{logo}\"&gt;</html_text>"
        "<attachments><file index=\"1\" md5=\"%2\">IMG_1.jpg</file><file name=\"{logo}\">logo.jpg</file>"
        "<file>IMG_{{name{Ann}}}_3.jpg</file><file attach=\"FALSE\">clip.mp4</file></attachments>")
                             .arg(secretTo, BufferMd5Hex(first).toUpper());
    writeFile(requestPath(QStringLiteral("guest/request.xml")), requestXml(info));

    scanAndSend();

    ASSERT_EQ(s_server->messageCount(), 1) << logLines().join(u'\n').toStdString();
    const QString message = s_server->messageFiles().first();
    EXPECT_EQ(s_server->envelope(message)["mail_from"], "booth@example.com");
    // The blank recipient is dropped, the encrypted one is decrypted, and the nested address
    // counts as a recipient of its own. The To addresses come before the Cc ones.
    EXPECT_EQ(s_server->envelope(message)["rcpt_tos"],
              json({"ann@example.com", "secret@example.com", "copy@example.com", "more@example.com"}));
    const json mail = ParseMail(message);
    // The line break has become a single space, so "Bcc:" stays part of the subject.
    EXPECT_EQ(mail["subject"], "Gr\u00fc\u00dfe Bcc: evil@example.com");
    EXPECT_EQ(mail["to"], json({"ann@example.com", "secret@example.com"}));
    EXPECT_EQ(mail["cc"], json({"copy@example.com", "more@example.com"}));
    EXPECT_EQ(std::count(mail["header_names"].begin(), mail["header_names"].end(), "bcc"), 0);
    EXPECT_NE(mail["from"].get<std::string>().find("booth@example.com"), std::string::npos);

    // The first photo fills {image1} and [image]; the logo its name; both are inline parts.
    ASSERT_EQ(mail["inline"].size(), 2u) << mail.dump();
    const std::string html = mail["html"];
    const std::string firstCid = mail["inline"][0]["cid"];
    const std::string logoCid = mail["inline"][1]["cid"];
    EXPECT_EQ(mail["inline"][0]["md5"], BufferMd5Hex(first).toStdString());
    EXPECT_EQ(mail["inline"][1]["md5"], BufferMd5Hex(logo).toStdString());
    // {to} takes only the first recipient. The XML reader turns the reference 233 into the letter
    // itself, and the mail's HTML has it as a numeric reference again.
    EXPECT_EQ(html, "<p>Hi ann@example.com &#233;</p><img src=\"cid:" + firstCid + "\"><img src=\"cid:" + firstCid
                  + "\"><img src=\"cid:" + logoCid + "\">");

    // Sent byte for byte under the name with the guest's name put in; the video not at all.
    ASSERT_EQ(mail["attachments"].size(), 1u) << mail.dump();
    // "IMG_" before the marker is kept, then come "_" and "Ann", hence two underscores; the "_3"
    // after the marker is dropped.
    EXPECT_EQ(mail["attachments"][0]["name"], "IMG__Ann.jpg");
    EXPECT_EQ(mail["attachments"][0]["md5"], BufferMd5Hex(plain).toStdString());

    const QString path = requestPath(QStringLiteral("guest/request.xml"));
    EXPECT_EQ(statuses(path), QStringList{QStringLiteral("sent")});
    EmailRequestFile request;
    ASSERT_TRUE(request.Load(path));
    const pugi::xml_node status = request.EmailInfo().child("send_status").child("status");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d$")).match(QString::fromUtf8(status.attribute("date").value())).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(QString::fromUtf8(status.attribute("time").value())).hasMatch());
    // This element lies outside email_info and must survive the saving of the status.
    EXPECT_EQ(QString::fromUtf8(request.Root().child("date").text().get()), QStringLiteral("2026/12/26"));
    // The log shows the second address in its encrypted form, just as the request has it.
    EXPECT_TRUE(logLines().contains(QStringLiteral("Sent email to ann@example.com, ") + secretTo
                                    + QStringLiteral(", path: ") + path));
    EXPECT_EQ(m_state->Counters().emailsSent, 1);
    EXPECT_TRUE(m_queue->PendingEmails().empty());
    // The record only bridges the time between the server's acceptance and the status in the file,
    // so once that is saved the entry is gone.
    EXPECT_TRUE(m_record->Entries().isEmpty());
}

TEST_F(EmailSmtpTest, EveryFailureIsWrittenBackAsAnErrorStatus)
{
    // The expected text is only the start of the status, because what follows it, such as the
    // server's own words after 550, is not fixed.
    struct Case
    {
        const char* what;
        std::function<void(HubSettings&)> change;
        QString to;
        bool trustAuthority;
        QString expected;
    };
    // The system picks a free port, and the probe gives it up again on return, so nothing listens
    // there.
    const quint16 closedPort = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }();
    const std::vector<Case> cases = {
        {"wrong password", [](HubSettings& s) { s.emailPassword = EncryptStoredSecret(QStringLiteral("wrong")); },
         QStringLiteral("a@example.com"), true, QStringLiteral("error: SMTP login failed - invalid username or password")},
        {"refused recipient", [](HubSettings&) {}, QStringLiteral("nobody@example.com"), true,
         QStringLiteral("error: SMTP status=550, ")},
        {"nothing listening", [closedPort](HubSettings& s) { s.emailPort = closedPort; },
         QStringLiteral("a@example.com"), true, QStringLiteral("error: Unable to connect to server")},
        {"untrusted certificate", [](HubSettings&) {}, QStringLiteral("a@example.com"), false,
         QStringLiteral("error: Unable to connect to server")},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case a new queue that has seen no files, the settings from before the last
        // change and a trusted authority.
        SetUp();
        changeSettings(c.change);
        if (!c.trustAuthority)
            qputenv("SSL_CERT_FILE", "/etc/ssl/certs/ca-certificates.crt"); // every authority but the test's
        const QString name = QStringLiteral("failure%1.xml").arg(++index);
        writeFile(requestPath(name), requestXml(simpleInfo(c.to, QStringLiteral("Failure"))));
        const int before = s_server->messageCount();
        scanAndSend();
        const QStringList texts = statuses(requestPath(name));
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts.first().startsWith(c.expected)) << texts.first().toStdString();
        EXPECT_EQ(s_server->messageCount(), before);
        // Cuts "error: ", which is 7 characters long; the log puts its own words before the same
        // message.
        EXPECT_TRUE(logLines().contains(QStringLiteral("Send email thread error: ") + texts.first().mid(7)));
        // A failed request leaves the queue too, so later passes of this run do not try it again.
        EXPECT_TRUE(m_queue->PendingEmails().empty());
        EXPECT_EQ(m_state->Counters().emailsSent, 0);
        // A failed request is sent again after a restart, which the next case stands for.
        QFile::remove(requestPath(name));
    }
}

TEST_F(EmailSmtpTest, Port465SpeaksTlsFromTheStart)
{
    // The last two values make this second server speak TLS at once on port 465, beside the shared
    // one on its own port.
    SmtpTestServer implicitServer(*s_authority, {kUser, kPassword, {}, true, 465});
    ASSERT_TRUE(implicitServer.isListening()) << implicitServer.output().constData();
    changeSettings([](HubSettings& s) { s.emailPort = 465; });
    writeFile(requestPath(QStringLiteral("tls.xml")), requestXml(simpleInfo(QStringLiteral("a@example.com"), QStringLiteral("TLS"))));
    scanAndSend();
    EXPECT_EQ(statuses(requestPath(QStringLiteral("tls.xml"))), QStringList{QStringLiteral("sent")});
    ASSERT_EQ(implicitServer.messageCount(), 1);
    EXPECT_EQ(ParseMail(implicitServer.messageFiles().first())["subject"], "TLS");
}

TEST_F(EmailSmtpTest, ARequestIsSentOnlyOnceOldEnoughAndStopEndsThePass)
{
    for (const char* name : {"a.xml", "b.xml", "c.xml"})
        writeFile(requestPath(QString::fromLatin1(name)), requestXml(simpleInfo(QStringLiteral("a@example.com"), QString::fromLatin1(name))));
    // The three requests get the same queuing time, m_now, from which their age is counted below.
    m_queue->ScanEmailFolder(m_folder.filePath(QStringLiteral("mail")));
    const int before = s_server->messageCount();

    // Two seconds are too young. The pass at three seconds further down sends them, so the limit
    // itself counts as old enough.
    m_sender->SendQueuedEmails(m_now + 2);
    EXPECT_EQ(s_server->messageCount(), before);
    EXPECT_EQ(m_queue->PendingEmails().size(), 3u);

    // Old enough now, but sending is switched off: the pass must leave the requests queued and not
    // drop them.
    m_state->SetSendingEnabled(false);
    m_sender->SendQueuedEmails(m_now + 3);
    EXPECT_EQ(m_queue->PendingEmails().size(), 3u);

    m_state->SetSendingEnabled(true);
    m_sender->SendQueuedEmails(m_now + 3);
    EXPECT_EQ(s_server->messageCount(), before + 3);
    EXPECT_TRUE(m_queue->PendingEmails().empty());
    EXPECT_EQ(m_state->Counters().emailsSent, 3);
}

TEST_F(EmailSmtpTest, AMissingOrOutsideAttachmentEndsWithAStatusThatSaysSo)
{
    // The file really exists one level above the mail folder, so the refusal below is due to where
    // it lies and not to its absence.
    writeFile(m_folder.filePath(QStringLiteral("outside.jpg")), photoBytes(8, 8, qRgb(1, 2, 3)));
    writeFile(requestPath(QStringLiteral("missing.xml")),
              requestXml(simpleInfo(QStringLiteral("a@example.com"), QStringLiteral("Missing"), QStringLiteral("<file>late.jpg</file>"))));
    writeFile(requestPath(QStringLiteral("outside.xml")),
              requestXml(simpleInfo(QStringLiteral("a@example.com"), QStringLiteral("Outside"), QStringLiteral("<file>../outside.jpg</file>"))));
    const int before = s_server->messageCount();

    // Within 20 s of queuing, a missing file may still be on its way.
    scanAndSend(EmailSender::kMinimumAgeSeconds);
    EXPECT_TRUE(statuses(requestPath(QStringLiteral("missing.xml"))).isEmpty());
    // The request keeps its place in the queue with no status, while the outside attachment, which
    // waiting cannot cure, fails at once.
    EXPECT_EQ(m_queue->PendingEmails().count(requestPath(QStringLiteral("missing.xml"))), 1u);
    const QStringList outside = statuses(requestPath(QStringLiteral("outside.xml")));
    ASSERT_EQ(outside.size(), 1);
    EXPECT_EQ(outside.first(), QStringLiteral("error: Attachment '../outside.jpg' is not a file below the folder of XML file: ")
                                   + requestPath(QStringLiteral("outside.xml")));

    // At 21 seconds the time for a late file is over, and the request fails for good.
    m_sender->SendQueuedEmails(m_now + 21);
    EXPECT_EQ(statuses(requestPath(QStringLiteral("missing.xml"))),
              QStringList{QStringLiteral("error: Attachment 'late.jpg' not found, XML file: ") + requestPath(QStringLiteral("missing.xml"))});
    EXPECT_TRUE(m_queue->PendingEmails().empty());

    // Not tried again in this run, even once the file is there.
    writeFile(requestPath(QStringLiteral("late.jpg")), photoBytes(8, 8, qRgb(1, 2, 3)));
    // The scan has seen this request before and does not queue it again, so the pass at 30 seconds
    // finds nothing to send.
    scanAndSend(30);
    EXPECT_EQ(statuses(requestPath(QStringLiteral("missing.xml"))).size(), 1);
    EXPECT_EQ(s_server->messageCount(), before);
}

TEST_F(EmailSmtpTest, ASendRecordedBeforeACrashGetsItsStatusAndIsNotSentAgain)
{
    const QString path = requestPath(QStringLiteral("crash.xml"));
    writeFile(path, requestXml(simpleInfo(QStringLiteral("a@example.com"), QStringLiteral("Crash"))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The checksum is that of the file as it stands, so the record speaks for this very version of
    // the request.
    ASSERT_TRUE(m_record->Add({BufferMd5Hex(file.readAll()), QStringLiteral("2026/12/24"), QStringLiteral("18:30:05"), path}));
    const int before = s_server->messageCount();

    // What a restart does: a new record read from the file, then a pass.
    SentRecord reread(m_folder.filePath(QStringLiteral("sent.jsonl")));
    // These objects take the place of the fixture's queue and sender, which know nothing of what
    // the new record read.
    EmailQueue queue(reread, [](const QString&) {}, [this] { return m_now; });
    EmailSender sender(m_state, queue, reread);
    queue.ScanEmailFolder(m_folder.filePath(QStringLiteral("mail")));
    // The matching record alone keeps the request out of the queue; the file has no status yet.
    EXPECT_TRUE(queue.PendingEmails().empty());
    queue.WriteBackRecordedSends();
    // Ten seconds are past the minimum age, so a request queued by mistake would be sent here and
    // raise the count.
    sender.SendQueuedEmails(m_now + 10);

    EXPECT_EQ(s_server->messageCount(), before);
    EmailRequestFile request;
    ASSERT_TRUE(request.Load(path));
    const pugi::xml_node status = request.EmailInfo().child("send_status").child("status");
    EXPECT_STREQ(status.text().get(), "sent");
    // Date and time are those of the recorded send, not of the moment the status was written.
    EXPECT_STREQ(status.attribute("date").value(), "2026/12/24");
    EXPECT_STREQ(status.attribute("time").value(), "18:30:05");
    // Read from disk once more: the entry must be gone there after its status is in the request.
    EXPECT_TRUE(SentRecord(m_folder.filePath(QStringLiteral("sent.jsonl"))).Entries().isEmpty());
}

} // namespace
