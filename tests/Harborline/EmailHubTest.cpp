/*
 * Runs the built hub program end to end: settings are stored in the registry file, photo and
 * request are uploaded as a tablet would do it, and the mail has to reach a local SMTP server. The
 * order matters, since the server's port is known only once it listens and the settings must be
 * stored before the hub process starts. After the mail has arrived the request is read back from
 * the downloads folder for its status, and the hub is then asked to end.
 */
#include "MailPeers.h"
#include "TabletUpload.h"
#include "TestEnvironment.h"
#include "TestPictures.h"
#include "core/HubSettings.h"
#include "crypto/Digests.h"
#include "crypto/StoredSecretCipher.h"
#include "email/EmailRequestFile.h"
#include "platform/RegistryKey.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

using nlohmann::json;

// The hub binds its ports and broadcasts; all of it stays inside this test's own network.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

TEST(EmailHub, ATabletsShareArrivesByMailAndTheRequestSaysSent)
{
    ASSERT_TRUE(kPrivateNetwork);
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    authority.trust();
    // The login given here has to match emailUsername and the decrypted emailPassword stored
    // below.
    SmtpTestServer server(authority, {QStringLiteral("hub"), QStringLiteral("pw"), {}});
    ASSERT_TRUE(server.isListening()) << server.output().constData();
    {
        // Removing the file first keeps values stored by an earlier test from mixing with the ones
        // set here.
        QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
        RegistryKey key(HubSettings::kRegistryKey);
        key.setDword(QStringLiteral("sendEmails"), 1);
        key.setDword(QStringLiteral("sendEmailsAndTextsAtStartup"), 1);
        key.setString(QStringLiteral("emailServer"), QStringLiteral("127.0.0.1"));
        key.setDword(QStringLiteral("emailPort"), server.port());
        key.setString(QStringLiteral("emailUsername"), QStringLiteral("hub"));
        key.setString(QStringLiteral("emailPassword"), EncryptStoredSecret(QStringLiteral("pw")));
        key.setString(QStringLiteral("emailFromAddr"), QStringLiteral("booth@example.com"));
        // The hub is another process and sees only what is on disk, so the values are flushed
        // before it starts.
        key.sync();
    }
    QProcess hub;
    hub.setProcessChannelMode(QProcess::ForwardedChannels);
    hub.start(BuiltProgram(QStringLiteral("Harborline/harborline")), {});
    ASSERT_TRUE(hub.waitForStarted());

    QImage image(1200, 900, QImage::Format_RGB32);
    image.fill(qRgb(30, 120, 200));
    const QByteArray photo = TestPictures::jpegBytes(image, 90);
    // The md5 is taken from the very bytes uploaded, and the HTML is escaped because it travels as
    // text inside the XML.
    const QByteArray request =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quillon_systems_photobooth name=\"Booth iPad\" id=\"ipad-1\" app=\"booth\">"
        "<email_info><to>guest@example.com</to><subject>Your photo from the party</subject>"
        "<html_text>&lt;p&gt;Thanks for coming!&lt;/p&gt;</html_text><attachments><file md5=\""
        + BufferMd5Hex(photo).toLatin1() + "\">IMG_0001.jpg</file></attachments></email_info>"
                                          "</quillon_systems_photobooth>\n";
    // The hub may still be binding its port: try until the tablet gets its answers.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return TabletUpload::send(
            {TabletUpload::file("shares/IMG_0001.jpg", photo), TabletUpload::file("shares/email_0001.xml", request)});
    }, 20000));

    ASSERT_TRUE(QTest::qWaitFor([&] { return server.messageCount() >= 1; }, 30000));
    const json mail = ParseMail(server.messageFiles().first());
    EXPECT_EQ(mail["subject"], "Your photo from the party");
    EXPECT_EQ(mail["to"], json({"guest@example.com"}));
    ASSERT_EQ(mail["attachments"].size(), 1u);
    EXPECT_EQ(mail["attachments"][0]["name"], "IMG_0001.jpg");
    EXPECT_EQ(mail["attachments"][0]["md5"], BufferMd5Hex(photo).toStdString());

    const QString requestPath = TestEnvironment::home()
        + QStringLiteral("/Documents/Quillon Ruvaz for iPad/downloads/Booth iPad/shares/email_0001.xml");
    EmailRequestFile saved;
    // The status is written after the server has accepted the mail, so the file is loaded afresh
    // on each try. A load that fails counts as not yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.Load(requestPath) && saved.HasSentStatus(); }, 10000));
    const pugi::xml_node status = saved.EmailInfo().child("send_status").child("status");
    EXPECT_STREQ(status.text().get(), "sent");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d$")).match(QString::fromUtf8(status.attribute("date").value())).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(QString::fromUtf8(status.attribute("time").value())).hasMatch());

    hub.terminate();
    ASSERT_TRUE(hub.waitForFinished(10000));
    EXPECT_EQ(hub.exitCode(), 0);
    // Counting again once the hub has ended also catches a second copy sent after the first check.
    EXPECT_EQ(server.messageCount(), 1);
}

} // namespace
