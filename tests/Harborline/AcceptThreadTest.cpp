/*
 * Tests the hub's receiving side through a complete HubWindow: uploads and status datagrams go in
 * over the network, and the results are looked for in the download folder, the print queue, the
 * log and the device list. The private network is entered during static initialisation, before a
 * test can open a port. The fixture then clears the stored settings and starts a new hub for each
 * test. Results can appear later than the reply, so many checks poll with QTest::qWaitFor, which
 * keeps the window's events running meanwhile.
 */
#include "link/AcceptThread.h"

#include "HubWindow.h"
#include "Printers.h"
#include "TestEnvironment.h"
#include "ZeroTerminatedReader.h"
#include "core/HubSettings.h"
#include "eventinfo/EventInfoRegistry.h"
#include "platform/RegistryKey.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTest>
#include <QTreeWidget>

#include <nlohmann/json.hpp>

#include <sys/file.h>

namespace {

using nlohmann::json;

// The hub listens on its real ports and broadcasts; all of it stays inside this test.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

// The folder where uploads are expected; the tablet's name is the first level below downloads.
QString tabletFolder(const QString& name)
{
    return TestEnvironment::home() + QStringLiteral("/Documents/Quillon Ruvaz for iPad/downloads/") + name;
}

// Uploads with the Python tablet; returns the replies.
std::vector<QByteArray> upload(int port, const std::vector<json>& cases)
{
    // The port and the cases reach the helper program through this file. It is closed before the
    // program starts, so that everything is written, and is removed when the function returns.
    QTemporaryFile plan;
    EXPECT_TRUE(plan.open());
    plan.write(QByteArray::fromStdString(json{{"port", port}, {"cases", json(cases)}}.dump()));
    plan.close();
    QByteArray output;
    EXPECT_EQ(TestEnvironment::runProgram(QStringLiteral("python3"),
                                          {TestEnvironment::fixture(QStringLiteral("Harborline/link/tablet.py")),
                                           plan.fileName()},
                                          &output),
              0)
        << output.constData();
    std::vector<QByteArray> replies;
    // Replies come back as hex so that their zero byte survives the JSON text: 4f4b00 becomes the
    // three bytes of "OK\0".
    for (const json& result : json::parse(output.toStdString(), nullptr, false))
        replies.push_back(QByteArray::fromHex(QByteArray::fromStdString(result["reply_hex"].get<std::string>())));
    return replies;
}

// One FILE message sent from here, as soon as the port takes a connection; returns the reply.
QByteArray uploadOnceListening(quint16 port, const QString& name, const QString& path, const QByteArray& bytes)
{
    // The checksum is taken over the raw bytes, not over their base64 form.
    const json message = {{"msg", "FILE"},
                          {"name", name.toStdString()},
                          {"id", "id-" + name.toStdString()},
                          {"path", path.toStdString()},
                          {"md5", QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString()},
                          {"data", bytes.toBase64().toStdString()}};
    QTcpSocket tablet;
    // abort() returns the socket to its unconnected state before each try; a new connection cannot
    // be started while an earlier attempt is pending.
    if (!QTest::qWaitFor([&] {
            tablet.abort();
            tablet.connectToHost(QHostAddress::LocalHost, port);
            return tablet.waitForConnected(1000);
        }))
        return "no connection";
    tablet.write(QByteArray::fromStdString(message.dump()));
    return ZeroTerminatedReader(tablet).next(10000);
}

// Builds one case for upload(). The content is base64 because JSON text cannot carry arbitrary
// bytes.
json photo(const std::string& name, const std::string& path, const QByteArray& bytes)
{
    return {{"name", name}, {"id", "id-" + name}, {"path", path}, {"content_b64", bytes.toBase64().toStdString()}};
}

// Gives each test a freshly started hub. Tests may change its settings while it runs, or drop it
// and start another.
class AcceptThreadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kPrivateNetwork);
        // Stored settings from an earlier test would carry over, so both files go before the hub
        // is made.
        QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
        QFile::remove(RegistryKey::filePathFor(EventInfoRegistry::kKeyPath));
        RegistryKey key(HubSettings::kRegistryKey);
        key.setDword(QStringLiteral("print"), 1);
        // Printing must be stored before the window is created, so that the new hub can find it at
        // start.
        key.sync();
        m_hub = std::make_unique<HubWindow>();
        m_hub->window.show();
    }

    // Looks for a log entry by how its message starts, skipping the 15 characters in front of it.
    // It looks once only; callers that expect a later entry wrap it in qWaitFor.
    bool logged(const QString& start)
    {
        auto* log = m_hub->window.findChild<QListWidget*>(QStringLiteral("1003"));
        for (int i = 0; i < log->count(); ++i) {
            if (log->item(i)->text().mid(15).startsWith(start))
                return true;
        }
        return false;
    }

    std::unique_ptr<HubWindow> m_hub;
};

} // namespace

TEST_F(AcceptThreadTest, TabletUploadsReachTheDownloadFolderAndTheLog)
{
    // 70004 bytes, more than 64 KiB, so the upload is not a single small read.
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(70000, 'p');
    const QByteArray summary = "<quillon_systems_photobooth name=\"Ravaz1\" id=\"1\" app=\"booth\">"
                               "<photo_information/></quillon_systems_photobooth>";
    // The first path has a backslash, as a Windows path would; the file is expected in a photos
    // subfolder below.
    const auto replies = upload(5502, {photo("Ravaz1", "photos\\IMG_1.JPG", jpeg),
                                       photo("Ravaz1", "IMG_1.xml", summary)});
    ASSERT_EQ(replies.size(), 2u);
    // The length is given because a plain text constructor would stop at the zero byte.
    EXPECT_EQ(replies[0], QByteArray("OK\0", 3));
    EXPECT_EQ(replies[1], QByteArray("OK\0", 3));
    QFile stored(tabletFolder(QStringLiteral("Ravaz1/photos/IMG_1.JPG")));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), jpeg);
    // The summary is queued for printing; the print thread may already have taken it (it has no
    // <prints>, so the thread logs that and drops it).
    const QString summaryPath = tabletFolder(QStringLiteral("Ravaz1/IMG_1.xml"));
    // The queue is looked at first. If the print thread has already emptied it, the log entry
    // naming the same file proves that the summary got there.
    EXPECT_TRUE(m_hub->state()->PrintQueue() == QStringList({summaryPath})
                || QTest::qWaitFor([&] {
                       return logged(QStringLiteral("Print thread: <prints> tag not found, ignoring: ") + summaryPath);
                   }));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return logged(QStringLiteral("Downloaded photos\\IMG_1.JPG from Ravaz1 -> ")
                      + tabletFolder(QStringLiteral("Ravaz1/photos/IMG_1.JPG")));
    }));
}

TEST_F(AcceptThreadTest, ChangedSyncPortIsListenedOnWithoutRestart)
{
    // A changed copy does nothing by itself; SetSettings hands it to the running hub.
    HubSettings settings = m_hub->state()->Settings();
    settings.syncPort = 5602;
    m_hub->state()->SetSettings(settings);
    // This helper retries until port 5602 takes a connection, so the Python upload after it finds
    // the port open. Its reply lacks the final zero because the reader stops there, while upload()
    // returns it.
    EXPECT_EQ(uploadOnceListening(5602, QStringLiteral("Moved"), QStringLiteral("first.jpg"), "first"), "OK");
    EXPECT_EQ(upload(5602, {photo("Moved", "a.jpg", "bytes")}), std::vector<QByteArray>({QByteArray("OK\0", 3)}));
    EXPECT_TRUE(QFile::exists(tabletFolder(QStringLiteral("Moved/first.jpg"))));
    EXPECT_TRUE(QFile::exists(tabletFolder(QStringLiteral("Moved/a.jpg"))));
}

// Sends one status message as UTF-16LE and expects a row with the tablet's name, address and
// battery level, where 80 is shown as "80%".
TEST_F(AcceptThreadTest, StatusDatagramListsTheTablet)
{
    QByteArray output;
    const std::string status = json{{"msg", "STATUS"}, {"name", "Ravaz2"}, {"id", "X"}, {"batteryLevel", 80}}.dump();
    ASSERT_EQ(TestEnvironment::runProgram(QStringLiteral("python3"),
                                          {TestEnvironment::fixture(QStringLiteral("Harborline/link/discovery.py")),
                                           QStringLiteral("send"), QStringLiteral("5501"), QStringLiteral("127.0.0.9"),
                                           QStringLiteral("utf16le"), QString::fromStdString(status)},
                                          &output),
              0)
        << output.constData();
    auto* devices = m_hub->window.findChild<QTreeWidget*>(QStringLiteral("1000"));
    // The row must exist before its columns are read, since topLevelItem(0) is null in an empty
    // list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return devices->topLevelItemCount() == 1; }));
    EXPECT_EQ(devices->topLevelItem(0)->text(0), QStringLiteral("Ravaz2"));
    EXPECT_EQ(devices->topLevelItem(0)->text(1), QStringLiteral("127.0.0.9"));
    EXPECT_EQ(devices->topLevelItem(0)->text(3), QStringLiteral("80%"));
    // The heading is polled separately, so the test does not depend on it changing together with
    // the list.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return m_hub->window.findChild<QLabel*>(QStringLiteral("1002"))->text() == QStringLiteral("Connected devices (1):");
    }));
}

TEST_F(AcceptThreadTest, OperatorCommandRunsWithoutAShell)
{
    HubSettings settings = m_hub->state()->Settings();
    settings.runCommandOnDownloadedFiles = true;
    // Only %1 is filled in here; {ipadName} stays in the text for the hub to replace.
    settings.cmdline = QStringLiteral("python3 \"%1\" --tablet {ipadName}")
                           .arg(TestEnvironment::fixture(QStringLiteral("Harborline/link/record_args.py")));
    m_hub->state()->SetSettings(settings);
    // A shell would run both touch commands and split the name at its spaces. Passed directly, it
    // stays one argument.
    const std::string name = "$(touch pwned) `touch pwned2`";
    EXPECT_EQ(upload(5502, {photo(name, "c.jpg", "photo")}), std::vector<QByteArray>({QByteArray("OK\0", 3)}));
    const QString file = tabletFolder(QString::fromStdString(name) + QStringLiteral("/c.jpg"));
    QFile arguments(file + QStringLiteral(".args.json"));
    // The size is checked too, because a file can exist before anything has been written to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return arguments.exists() && arguments.size() > 0; }, 10000));
    ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
    // The command line does not mention the downloaded file, yet its path is expected as the last
    // argument.
    EXPECT_EQ(json::parse(arguments.readAll().toStdString()),
              json::array({"--tablet", name, file.toStdString()}));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned2")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return logged(QStringLiteral("Running command: python3 ")); }));
}

TEST_F(AcceptThreadTest, SpoolFilesNoReceiveHoldsAreRemovedAtStart)
{
    // The hub from SetUp has already started, so it is dropped and a second one is started once
    // the files are in place.
    m_hub.reset();
    const QString spool = TestEnvironment::home() + QStringLiteral("/.local/share/QuillonSystems/Harborline/incoming/");
    ASSERT_TRUE(QDir().mkpath(spool));
    const QStringList names = {QStringLiteral("incoming-old.part"), QStringLiteral("incoming-new.part"),
                               QStringLiteral("incoming-held.part"), QStringLiteral("other.bin")};
    // Declared outside the loop because the lock lasts only as long as this file stays open.
    QFile held(spool + names[2]);
    for (const QString& name : names) {
        QFile file(spool + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("part");
        // Written out before the time is set, since a later write would make the file new again.
        file.flush();
        // One file is two days old and the other new; both must go, so age alone does not protect
        // a file.
        if (name == u"incoming-old.part")
            file.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
    }
    // Held as a receive of another hub on the same folder holds its file.
    ASSERT_TRUE(held.open(QIODevice::ReadWrite));
    // flock ties a lock to one opening of the file, so it also conflicts with another opening in
    // this same process. LOCK_NB makes a failure show at once instead of waiting.
    ASSERT_EQ(::flock(int(held.handle()), LOCK_EX | LOCK_NB), 0);
    m_hub = std::make_unique<HubWindow>();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(spool + names[0]) && !QFile::exists(spool + names[1]); }));
    // Checked after both removals, when the cleanup has shown that it ran. The locked file must
    // remain, and so must other.bin, which is unlocked but named differently.
    EXPECT_TRUE(QFile::exists(spool + names[2]));
    EXPECT_TRUE(QFile::exists(spool + names[3]));
}
