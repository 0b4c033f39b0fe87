/*
 * Starts the built hub as a process of its own and follows two text requests from upload to sent
 * text. The fake services and the stored settings have to be ready before the hub starts; then a
 * picture and its request are uploaded as a tablet would do it. The test polls the fake for what
 * the hub asked of it, and the hub's folder and status log for what it wrote, each with a time
 * limit because the hub works at its own pace. In the second round the upload is refused.
 */
#include "MailPeers.h"
#include "TabletUpload.h"
#include "TestEnvironment.h"
#include "TestPictures.h"
#include "TextPeers.h"
#include "core/HubSettings.h"
#include "crypto/Digests.h"
#include "crypto/StoredSecretCipher.h"
#include "platform/RegistryKey.h"
#include "texting/TextRequestFile.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

using nlohmann::json;

// The hub binds its ports and broadcasts; all of it stays inside this test's own network.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

// The checksum is taken from the real picture bytes, as a request whose picture does not match it
// is held back. The number goes in unescaped, so it must hold no XML characters.
QByteArray textRequest(const QString& to, const QByteArray& photo, const QString& photoName)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quillon_systems_photobooth name=\"Booth iPad\" id=\"ipad-1\" "
           "app=\"booth\"><text_info><to>" + to.toUtf8() + "</to><message>Thanks for coming! Your photo:</message>"
           "<type>SMS+image</type><attachments><file md5=\"" + BufferMd5Hex(photo).toLatin1() + "\">"
        + photoName.toUtf8() + "</file></attachments></text_info></quillon_systems_photobooth>\n";
}

// The fields are name and value pairs in the order they were sent. A text without a Body gives a
// null string.
QString body(const json& sms)
{
    for (const json& field : sms["fields"]) {
        if (field[0] == "Body")
            return QString::fromStdString(field[1]);
    }
    return {};
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A file that cannot be read or parsed counts as not sent, so callers can poll it while the hub is
// still at work. Only the first status is looked at, which is enough for a text that goes through
// at the first attempt.
bool isSent(const QString& path)
{
    QFile file(path);
    TextRequestFile request;
    if (!file.open(QIODevice::ReadOnly) || !request.Parse(file.readAll()))
        return false;
    return TextRequestFile::Text(request.TextInfo().child("send_status").child("status")) == QLatin1String("sent");
}

TEST(TextHub, ATabletsTextRequestArrivesWithTheShortLinkToItsPhotoAndTheLogHidesTheNumber)
{
    ASSERT_TRUE(kPrivateNetwork);
    TestAuthority authority;
    ASSERT_TRUE(authority.isValid());
    authority.trust();
    TextServicesFake services(authority);
    ASSERT_TRUE(services.isListening()) << services.output().constData();
    const QString statusLog = TestEnvironment::home() + QStringLiteral("/status.log");
    {
        // Settings left by an earlier run must not leak in. The key is synced and closed at the
        // end of this block, before the hub starts and reads it.
        QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
        RegistryKey key(HubSettings::kRegistryKey);
        key.setDword(QStringLiteral("sendTexts"), 1);
        key.setDword(QStringLiteral("sendEmailsAndTextsAtStartup"), 1);
        key.setString(QStringLiteral("MmsTwilioFrom"), QStringLiteral("+15005550006"));
        key.setString(QStringLiteral("MmsTwilioAccountSID"), QStringLiteral("AC0123"));
        key.setString(QStringLiteral("MmsTwilioAuthToken"), EncryptStoredSecret(QStringLiteral("secret")));
        key.setString(QStringLiteral("MmsCountryPrefix"), QStringLiteral("+44"));
        key.setDword(QStringLiteral("logStatusMsgs"), 1);
        key.setString(QStringLiteral("statusLogPath"), statusLog);
        services.storeIn(key);
        key.sync();
    }
    QProcess hub;
    hub.setProcessChannelMode(QProcess::ForwardedChannels);
    hub.start(BuiltProgram(QStringLiteral("Harborline/harborline")), {});
    ASSERT_TRUE(hub.waitForStarted());

    // The colon marks the number as enciphered, and that is what makes the hub treat it as
    // confidential and mask it in the log.
    const QString to = u':' + EncryptStoredSecret(QStringLiteral("07911 123456"));
    const QByteArray photo = TestPictures::jpegBytes(TestPictures::marked(1600, 1200));
    // The hub may still be binding its port: try until the tablet gets its answers.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return TabletUpload::send(
            {TabletUpload::file("shares/IMG_0001.jpg", photo),
             TabletUpload::file("shares/text_0001.xml", textRequest(to, photo, QStringLiteral("IMG_0001.jpg")))});
    }, 20000));

    // Waiting for the text alone is enough: its body needs the link, so the upload and the
    // shortening are over by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.requests("sms").size() >= 1; }, 30000));
    const std::vector<json> media = services.requests("media");
    // One picture takes two requests to the media service. The first field of the first one holds
    // the end of the picture's address.
    ASSERT_EQ(media.size(), 2u);
    const QString address = QStringLiteral("https://") + services.mediaHost() + QStringLiteral("/uploads/")
        + QString::fromStdString(media[0]["fields"][0]["value"]);
    const std::vector<json> shortened = services.requests("short");
    ASSERT_EQ(shortened.size(), 1u);
    EXPECT_EQ(QString::fromStdString(shortened[0]["url"]), address);
    // The fake forms its link from the first six hex digits of the address's MD5, so a match
    // proves that this very address was shortened.
    const QString shortLink = QStringLiteral("https://sho.rt/")
        + QString::fromLatin1(QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Md5).toHex().left(6));
    const json sms = services.requests("sms")[0];
    EXPECT_EQ(body(sms), QStringLiteral("Thanks for coming! Your photo:\n") + shortLink);
    // 07911 123456 loses its blank and its leading zero before +44 goes in front.
    EXPECT_EQ(sms["fields"][0][1], "+447911123456");

    const QString folder = TestEnvironment::home() + QStringLiteral("/Documents/Quillon Ruvaz for iPad/downloads/Booth iPad/shares/");
    // The status is written only after the service has replied, so it can lag behind the request
    // the fake has already seen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return isSent(folder + QStringLiteral("text_0001.xml")); }, 10000));

    // The media server turns the next picture away: the text still goes, without a link.
    services.setPlan({{"media", {{"first", {{"reply", "text"}, {"text", "Quota exceeded"}}}}}});
    const QByteArray second = TestPictures::jpegBytes(TestPictures::marked(800, 600));
    ASSERT_TRUE(TabletUpload::send(
        {TabletUpload::file("shares/IMG_0002.jpg", second),
         TabletUpload::file("shares/text_0002.xml", textRequest(to, second, QStringLiteral("IMG_0002.jpg")))}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.requests("sms").size() >= 2; }, 30000));
    // No line break is left at the end where the link would have been.
    EXPECT_EQ(body(services.requests("sms")[1]), QStringLiteral("Thanks for coming! Your photo:"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return isSent(folder + QStringLiteral("text_0002.xml")); }, 10000));

    // The line is cut off before the file name, so it matches the entries of both requests.
    const QString sentLine = QStringLiteral("Sent text to +4479111*****, ") + folder;
    EXPECT_TRUE(QTest::qWaitFor([&] { return readAll(statusLog).count(sentLine) == 2; }, 10000)) << readAll(statusLog).toStdString();
    // The hub is asked to close and must end by itself with code 0. The log is read again after
    // that, when nothing more can be added.
    hub.terminate();
    ASSERT_TRUE(hub.waitForFinished(10000));
    EXPECT_EQ(hub.exitCode(), 0);

    const QString log = readAll(statusLog);
    EXPECT_TRUE(log.contains(QStringLiteral("Error uploading file: Quota exceeded"))) << log.toStdString();
    // Searched without prefix or zero, so the number would be found in either spelling.
    EXPECT_FALSE(log.contains(QStringLiteral("7911123456"))) << log.toStdString();
    EXPECT_EQ(services.requests("sms").size(), 2u);
}

} // namespace
