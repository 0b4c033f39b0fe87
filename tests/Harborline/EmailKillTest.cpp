/*
 * Kills a sending process again and again and checks that no request gets lost. The test fills a
 * folder with 150 requests, starts the driver program on it up to 20 times with a kill each time,
 * and lets one last start finish the work. Deliveries are then counted by subject at the server
 * and compared with the statuses in the request files. The two sides are checked differently: a
 * mail may arrive more than once, but a request must end with exactly one sent status.
 */
#include "MailPeers.h"
#include "core/HubSettings.h"
#include "crypto/StoredSecretCipher.h"
#include "email/EmailRequestFile.h"
#include "platform/RegistryKey.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <random>

namespace {

using nlohmann::json;

constexpr int kRequests = 150;
constexpr int kKills = 20;

// Pads the number to three digits, so 7 gives "Kill test 007". The subject is unique to a request
// and is the key by which deliveries are counted.
QString subjectOf(int request)
{
    return QStringLiteral("Kill test %1").arg(request, 3, 10, QLatin1Char('0'));
}

// Every kill falls while a pass is sending: after the first mail of this start, at a random moment.
TEST(EmailKill, KilledMidPassAndStartedAgainEveryRequestIsDeliveredAndMarkedOnce)
{
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    authority.trust();
    SmtpTestServer server(authority, {QStringLiteral("hub"), QStringLiteral("pw"), {}});
    ASSERT_TRUE(server.isListening()) << server.output().constData();

    QTemporaryDir folder;
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(qRgb(90, 60, 30));
    ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("mail"))));
    ASSERT_TRUE(photo.save(folder.filePath(QStringLiteral("mail/photo.jpg"))));
    for (int i = 0; i < kRequests; ++i) {
        QFile file(folder.filePath(QStringLiteral("mail/request%1.xml").arg(i)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The requests differ only in their subject and share the one photo beside them.
        file.write("<quillon_systems_photobooth name=\"iPad\" id=\"1\" app=\"a\"><email_info><to>guest@example.com</to>"
                   "<subject>" + subjectOf(i).toUtf8() + "</subject><html_text>&lt;p&gt;Hi&lt;/p&gt;</html_text>"
                   "<attachments><file max_width=\"100\" max_height=\"100\">photo.jpg</file></attachments>"
                   "</email_info></quillon_systems_photobooth>");
    }
    {
        QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
        RegistryKey key(HubSettings::kRegistryKey);
        key.setDword(QStringLiteral("sendEmails"), 1);
        key.setString(QStringLiteral("emailFolder"), folder.filePath(QStringLiteral("mail")));
        key.setString(QStringLiteral("emailServer"), QStringLiteral("127.0.0.1"));
        key.setDword(QStringLiteral("emailPort"), server.port());
        key.setString(QStringLiteral("emailUsername"), QStringLiteral("hub"));
        key.setString(QStringLiteral("emailPassword"), EncryptStoredSecret(QStringLiteral("pw")));
        key.setString(QStringLiteral("emailFromAddr"), QStringLiteral("booth@example.com"));
        key.sync();
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // What a killed sender leaves in its temporary directory lies inside the test's folder and is
    // removed with it.
    environment.insert(QStringLiteral("TMPDIR"), folder.filePath(QStringLiteral("tmp")));
    QDir().mkpath(folder.filePath(QStringLiteral("tmp")));
    // The caller owns the process, since a QProcess cannot be copied and is killed when it is
    // destroyed. Merged channels let readAll() show errors too.
    const auto startSender = [&](QProcess& sender) {
        sender.setProcessEnvironment(environment);
        sender.setProcessChannelMode(QProcess::MergedChannels);
        sender.start(BuiltProgram(QStringLiteral("tests/support/email_sender_driver")), {});
        return sender.waitForStarted();
    };

    // The seed is printed at the end, so that the delays of a run can be told afterwards.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 80);
    int kills = 0;
    // A round counts only once its sender has been killed, because the break below skips the
    // increment.
    for (; kills < kKills && server.messageCount() < kRequests; ++kills) {
        QProcess sender;
        ASSERT_TRUE(startSender(sender));
        // The server keeps its mails across rounds, so the wait is for one more than there were at
        // this start.
        const int before = server.messageCount();
        if (!QTest::qWaitFor([&] { return server.messageCount() > before; }, 20000))
            break;
        QTest::qWait(delayMs(random));
        sender.kill();
        // The next sender may start only when this one is gone, or two would work on the same
        // folder.
        ASSERT_TRUE(sender.waitForFinished(10000));
    }
    // Reads the request files from disk again on each call. A file that cannot be loaded counts as
    // unsent.
    const auto sentCount = [&] {
        int sent = 0;
        for (int i = 0; i < kRequests; ++i) {
            EmailRequestFile request;
            sent += request.Load(folder.filePath(QStringLiteral("mail/request%1.xml").arg(i))) && request.HasSentStatus();
        }
        return sent;
    };
    QProcess last;
    ASSERT_TRUE(startSender(last));
    // Progress is measured by the files and not by the mails, because a mail accepted just before
    // a kill may still lack its status.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sentCount() == kRequests; }, 60000)) << last.readAll().constData();
    last.kill();
    last.waitForFinished();

    std::map<std::string, int> deliveries;
    for (const QString& message : server.messageFiles())
        ++deliveries[ParseMail(message)["subject"].get<std::string>()];
    int duplicates = 0;
    for (int i = 0; i < kRequests; ++i) {
        SCOPED_TRACE(subjectOf(i).toStdString());
        const int count = deliveries[subjectOf(i).toStdString()];
        EXPECT_GE(count, 1);
        // Three deliveries add 2. The lower bound of 0 keeps a lost mail from cancelling out a
        // duplicate of another request.
        duplicates += std::max(count - 1, 0);
        EmailRequestFile request;
        ASSERT_TRUE(request.Load(folder.filePath(QStringLiteral("mail/request%1.xml").arg(i))));
        int statuses = 0;
        // Statuses with another text, such as errors, are passed over, so the 1 expected below is
        // the number of sent entries alone.
        for (const pugi::xml_node status : request.EmailInfo().child("send_status").children("status"))
            statuses += QString::fromUtf8(status.text().get()) == QLatin1String("sent");
        EXPECT_EQ(statuses, 1);
    }
    // A mail comes twice only when a kill falls between the server's acceptance and the sent record.
    EXPECT_LE(duplicates, kills);
    EXPECT_EQ(kills, kKills) << "the requests were sent before every kill could fall";
    std::printf("%d kills (seed %u): %d of %d requests delivered twice\n", kills, seed, duplicates, kRequests);
    ::testing::Test::RecordProperty("kills", kills);
    ::testing::Test::RecordProperty("duplicates", duplicates);
}

} // namespace
