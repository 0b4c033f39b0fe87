/*
 * Runs FileReceiver behind a real TCP listener and checks what comes out: the reply bytes, the
 * stored files, the log, the print queue and the commands. One Hub serves the whole suite; its
 * thread builds a receiver for each connection from the current settings, and the receiver's sinks
 * append to recorded lists. Tests describe uploads as JSON cases that send() passes to a Python
 * tablet, whose results are matched to the cases by index; where timing matters, tests open
 * sockets themselves. Settings are put back before each test, but files and recorded lists carry
 * over, so a new test needs a tablet name of its own.
 */
#include "link/FileReceiver.h"

#include "FreePort.h"
#include "Polling.h"
#include "Printers.h"
#include "Recording.h"
#include "TestEnvironment.h"
#include "crypto/StoredSecretCipher.h"
#include "net/TcpListener.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using nlohmann::json;

// Ports probed free stay free inside a network of this test's own.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

QString documents()
{
    return TestEnvironment::home() + QStringLiteral("/Documents");
}

// The default download setting up to its {iPadName} part, with {documents} filled in and
// backslashes turned into slashes. A tablet's folder comes directly below it.
QString downloads()
{
    return documents() + QStringLiteral("/Quillon Ruvaz for iPad/downloads");
}

std::string b64(const QByteArray& bytes)
{
    return bytes.toBase64().toStdString();
}

// A file that can't be opened gives the marker "<missing>" instead of an empty array, so a failed
// comparison shows whether the file was absent or empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Repeatable noise: equal size and seed give equal bytes. The seed's multiplier is odd, so
// different seeds start from different states and two test photos can be told apart.
QByteArray photoBytes(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (char& c : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat quickly; here the
        // lowest bit just alternates between 0 and 1.
        c = char(state >> 24);
    }
    return bytes;
}

// The hub side: the shared listener with a file receiver per connection, as the accept thread runs it.
class Hub
{
public:
    // Fills in the settings before the thread starts, then waits for the thread's attempt to bind,
    // so that a test can connect as soon as the constructor is done.
    Hub()
        : m_port(freeTcpPort())
    {
        m_settings.downloadDir = QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\downloads\\{iPadName}");
        m_settings.spoolFolder = TestEnvironment::home() + QStringLiteral("/spool");
        m_thread = std::thread([this] {
            TcpListener listener(
                [this](QTcpSocket& socket) {
                    // The settings are read anew for each connection, so a change() between two
                    // uploads applies to the second without restarting the listener.
                    FileReceiver receiver(settings(), sinks());
                    receiver.ReceiveFileConnection(socket);
                },
                64);
            // m_bound is a plain bool. It is written before the atomic m_ready, so whoever has
            // seen m_ready set also sees the final m_bound.
            m_bound = listener.listen(m_port);
            m_ready = true;
            listener.serve([this] { return m_running.load(); }, [this] { return m_port; }, [](const QString&) {});
        });
        pollUntil([this] { return m_ready.load(); });
    }
    // The flag has to be cleared before the join, because the serve loop asks for it to know when
    // to end. The join also keeps the members alive until the thread has stopped using them.
    ~Hub()
    {
        m_running = false;
        m_thread.join();
    }

    // Returns a copy made under the lock, so that a connection never reads a setting while a test
    // is editing it.
    FileReceiverSettings settings()
    {
        std::lock_guard lock(m_mutex);
        return m_settings;
    }
    // The edit runs with the mutex held, so a connection gets either all of it or none. It must
    // not call settings() or change() itself: the mutex isn't recursive and would deadlock.
    void change(const std::function<void(FileReceiverSettings&)>& edit)
    {
        std::lock_guard lock(m_mutex);
        edit(m_settings);
    }
    QStringList logLines() { return m_log.values(); }
    QStringList printQueue() { return m_printQueue.values(); }
    QList<QStringList> commands() { return m_commands.values(); }

    // Runs the Python tablet with the cases and returns its results.
    json send(const std::vector<json>& cases, bool concurrent = false)
    {
        QTemporaryFile plan;
        EXPECT_TRUE(plan.open());
        plan.write(QByteArray::fromStdString(json{{"port", m_port}, {"concurrent", concurrent}, {"cases", json(cases)}}.dump()));
        // Closing writes out the buffered plan so the child process can read all of it. The file
        // stays on disk until plan goes out of scope, which is after the child has ended.
        plan.close();
        QByteArray output;
        const int code = TestEnvironment::runProgram(
            QStringLiteral("python3"), {TestEnvironment::fixture(QStringLiteral("Harborline/link/tablet.py")), plan.fileName()},
            &output, 120000);
        EXPECT_EQ(code, 0) << output.constData();
        // Exceptions are off, so output that isn't JSON gives a discarded value instead of a
        // throw.
        return json::parse(output.toStdString(), nullptr, false);
    }

    // The tablet passes the reply on as hex, which carries the closing zero byte and any other
    // byte through JSON unchanged.
    static QByteArray reply(const json& result)
    {
        return QByteArray::fromHex(QByteArray::fromStdString(result["reply_hex"].get<std::string>()));
    }

    quint16 port() const { return m_port; }

    bool m_bound = false;

private:
    // The callbacks hold a pointer to this hub, so receivers that use them must be finished before
    // the hub goes away.
    FileReceiverSinks sinks()
    {
        FileReceiverSinks sinks;
        sinks.addLogLine = [this](const QString& line) { m_log.add(line); };
        sinks.queuePrintJob = [this](const QString& path) { m_printQueue.add(path); };
        // Records the program followed by its arguments as one list and reports a successful start
        // without starting anything, so tests can check hostile arguments without running them.
        sinks.runCommand = [this](const CommandLine& command) {
            m_commands.add(QStringList{command.program} + command.arguments);
            CommandResult result;
            result.started = true;
            return result;
        };
        return sinks;
    }

    quint16 m_port = 0;
    std::mutex m_mutex;
    FileReceiverSettings m_settings;
    RecordedList<QString> m_log;
    RecordedList<QString> m_printQueue;
    RecordedList<QStringList> m_commands;
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_ready{false};
    std::thread m_thread;
};

class FileReceiverTest : public ::testing::Test
{
protected:
    // If the private network wasn't entered, the assertion returns before the hub is built. s_hub
    // then stays null, which SetUp checks before using it.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(kPrivateNetwork);
        s_hub = new Hub;
    }
    static void TearDownTestSuite()
    {
        delete s_hub;
        s_hub = nullptr;
    }
    // The hub outlives each test, so the settings that tests edit are put back here. A test that
    // edits a further setting which could affect others needs it added to this list.
    void SetUp() override
    {
        ASSERT_TRUE(s_hub && s_hub->m_bound);
        s_hub->change([](FileReceiverSettings& settings) {
            settings.print = true;
            settings.password.clear();
            settings.runCommandOnDownloadedFiles = false;
            settings.maxMessageBytes = FileReceiverSettings::kDefaultMaxMessageBytes;
            settings.downloadDir = QStringLiteral("{documents}\\Quillon Ruvaz for iPad\\downloads\\{iPadName}");
            settings.spoolFolder = TestEnvironment::home() + QStringLiteral("/spool");
        });
    }

    static Hub* s_hub;
};

Hub* FileReceiverTest::s_hub = nullptr;

// Describes one valid upload; the id follows from the name, "ID-Tab" for "Tab". Tests add or
// overwrite keys such as bursts, omit or md5 to change what is sent.
json fileCase(const std::string& name, const std::string& path, const QByteArray& content)
{
    return json{{"name", name}, {"id", "ID-" + name}, {"path", path}, {"content_b64", b64(content)}};
}

// Hidden files are listed too, so a leftover temporary file with a dot name is counted. Links to
// folders aren't entered, and a missing folder gives an empty list. The result is sorted because
// the iterator promises no order.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

} // namespace

// The receiver has to see from the text itself that a message is complete. A photo in five pieces
// with gaps, white space after the message and a newline that comes late must each be answered
// with OK in under 2 seconds, with no wait for the tablet to close.
TEST_F(FileReceiverTest, PhotoSentInBurstsIsStoredBelowTheTabletsFolderAndAnsweredAtOnce)
{
    const QByteArray photo = photoBytes(300000, 1);
    json bursts = fileCase("Ravaz1", "photos\\IMG_1.JPG", photo);
    bursts["bursts"] = 5;
    bursts["gap_ms"] = 300;
    bursts["escape_slashes"] = true;
    json trailing = fileCase("Ravaz1", "photos/IMG_2.jpg", photoBytes(1000, 2));
    trailing["trailing"] = " \r\n\t ";
    json late = fileCase("Ravaz1", "photos/IMG_3.jpg", photoBytes(1000, 4));
    late["late"] = "\n";
    late["late_ms"] = 300;
    const json results = s_hub->send({bursts, trailing, late});

    // The tablet sent a backslash in this path. On disk it separates folders, while the log line
    // checked below repeats the path as it was sent.
    const QString stored = downloads() + QStringLiteral("/Ravaz1/photos/IMG_1.JPG");
    for (const json& result : results) {
        // The explicit length 3 takes in the zero byte that ends every reply; without it the array
        // would be just "OK".
        EXPECT_EQ(Hub::reply(result), QByteArray("OK\0", 3));
        EXPECT_LT(result["after_last_ms"].get<double>(), 2000.0);
    }
    EXPECT_EQ(readAll(stored), photo);
    // Exactly three files here and none in the spool folder: no temporary file was left in either
    // place.
    EXPECT_EQ(filesBelow(downloads() + QStringLiteral("/Ravaz1/photos")).size(), 3);
    EXPECT_TRUE(filesBelow(TestEnvironment::home() + QStringLiteral("/spool")).isEmpty());
    EXPECT_TRUE(s_hub->logLines().contains(QStringLiteral("Downloaded photos\\IMG_1.JPG from Ravaz1 -> ") + stored));
}

// Sends all the faulty messages at once and matches replies to rows by index. Each reply text must
// also appear in the log, so the operator reads what the tablet was told.
TEST_F(FileReceiverTest, EveryRefusalIsAnsweredWithItsText)
{
    const QByteArray photo = photoBytes(5000, 3);
    const QString root = downloads() + QStringLiteral("/Tab/");
    QDir().mkpath(root + QStringLiteral("blocked/IMG.jpg")); // a folder where the file should go
    // Later in the test the download folder leads through this plain file, which makes creating
    // folders below it fail.
    QFile notFolder(documents() + QStringLiteral("/plain-file"));
    ASSERT_TRUE(notFolder.open(QIODevice::WriteOnly));
    notFolder.close();

    struct Row {
        json message;
        QString reply;
    };
    // Takes a valid upload and lays the given keys over it, so a refusal can be traced to what the
    // row changed.
    auto with = [&](json change) {
        json message = fileCase("Tab", "p/IMG.jpg", photo);
        for (auto& [key, value] : change.items())
            message[key] = value;
        return message;
    };
    // Stripping control characters affects the reply, not the decision: "F\0I\nLE\x1f" is shown as
    // FILE but still refused as a message type. The explicit lengths 11 and 6 keep the zero bytes
    // inside those strings, and "b" is a separate literal so that it isn't read as a further hex
    // digit of \x01. The data "Q" carries 6 bits, too few for one byte. The checksum is compared
    // with regard to case, so the right MD5 in capitals is refused.
    const std::vector<Row> rows = {
        {json{{"raw_b64", b64("{\"name\":\"Tab\",\"id\":\"x\"}")}}, QStringLiteral("Incomplete message received: msg type missing")},
        {json{{"raw_b64", b64("GET / HTTP/1.1\r\n\r\n")}}, QStringLiteral("Incomplete message received: msg type missing")},
        {json{{"raw_b64", b64("{\"msg\":\"HELLO\",\"name\":\"Tab\"}")}}, QStringLiteral("Invalid message: HELLO")},
        // Control characters of a tablet's texts never reach the reply: a zero byte would end it.
        {json{{"raw_b64", b64("{\"msg\":\"F\\u0000I\\nLE\\u001f\"}")}}, QStringLiteral("Invalid message: FILE")},
        {with({{"path", std::string("p/I\0M\rG.png", 11)}}),
         QStringLiteral("ERROR: only XML, JPEG, GIF, MP4 and TXT files allowed, path: p/IMG.png")},
        {with({{"omit", {"name"}}}), QStringLiteral("Incomplete message received, msg=FILE, name field missing")},
        {with({{"id", ""}}), QStringLiteral("Incomplete message received, msg=FILE, id field missing")},
        {with({{"omit", {"path"}}}), QStringLiteral("Incomplete message received, msg=FILE, path field missing")},
        {with({{"omit", {"md5"}}}), QStringLiteral("Incomplete message received, msg=FILE, chksum field missing")},
        {with({{"data", ""}}), QStringLiteral("Incomplete message received, msg=FILE, data field missing")},
        {with({{"path", "p/IMG.png"}}), QStringLiteral("ERROR: only XML, JPEG, GIF, MP4 and TXT files allowed, path: p/IMG.png")},
        {with({{"data", "Q"}}), QStringLiteral("Error reading file data")},
        {with({{"md5", QCryptographicHash::hash(photo, QCryptographicHash::Md5).toHex().toUpper().toStdString()}}),
         QStringLiteral("Checksum error downloading p/IMG.jpg from Tab")},
        {with({{"name", std::string("T\0a\x7f\x01" "b", 6)}, {"md5", std::string(32, '0')}}),
         QStringLiteral("Checksum error downloading p/IMG.jpg from Tab")},
        {with({{"path", "blocked/IMG.jpg"}}),
         QStringLiteral("Error saving blocked/IMG.jpg from Tab to ") + root + QStringLiteral("blocked/IMG.jpg")},
    };
    std::vector<json> cases;
    for (const Row& row : rows)
        cases.push_back(row.message);
    const json results = s_hub->send(cases, true);
    // Stops here if the tablet gave back fewer results, since the loop indexes both lists
    // together.
    ASSERT_EQ(results.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Hub::reply(results[i]), rows[i].reply.toUtf8() + QByteArray(1, '\0')) << i;
        EXPECT_TRUE(s_hub->logLines().contains(rows[i].reply)) << i;
    }
    // The rows refused for p/IMG.jpg, such as the one with a wrong checksum, must not leave a file
    // behind.
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("p/IMG.jpg")));

    s_hub->change([&](FileReceiverSettings& settings) {
        settings.downloadDir = documents() + QStringLiteral("/plain-file/{iPadName}");
    });
    // with({}) lays nothing over the valid upload, so the changed setting is the sole reason for
    // the refusal.
    const json folder = s_hub->send({with({})});
    EXPECT_EQ(Hub::reply(folder[0]),
              QStringLiteral("Error creating folder: %1/plain-file/Tab/p/").arg(documents()).toUtf8() + QByteArray(1, '\0'));

    // The download folder is usable again, but no folder can be created below /proc, so this time
    // it is the spool file that can't be written.
    s_hub->change([&](FileReceiverSettings& settings) {
        settings.downloadDir = downloads() + QStringLiteral("/{iPadName}");
        settings.spoolFolder = QStringLiteral("/proc/no-spool");
    });
    const json spool = s_hub->send({with({})});
    // The first 34 characters end with the "t" after "Tab "; the rest of the text isn't fixed by
    // this test.
    EXPECT_EQ(Hub::reply(spool[0]).left(34), "Error writing p/IMG.jpg from Tab t");
}

// Covers messages that never become complete. Nothing sent, too much sent and half a message
// followed by a close each have to end without a file or a spooled remainder.
TEST_F(FileReceiverTest, SilentClosingAndOversizeTabletsAreAnsweredOrLeftAtOnce)
{
    // With the limit at 1 MiB, the 2,000,000 photo bytes go over it as 2,666,668 base64
    // characters. flood goes over it inside a name that never ends, so the limit has to act while
    // the text is still coming in.
    s_hub->change([](FileReceiverSettings& settings) { settings.maxMessageBytes = 1024 * 1024; });
    json silent = {{"raw_b64", ""}};
    json oversize = fileCase("Big", "big.jpg", photoBytes(2000000, 4));
    json flood = {{"raw_b64", b64("{\"msg\":\"FILE\",\"name\":")}, {"repeat_kb", 2048}};
    json closed = {{"raw_b64", b64("{\"msg\":\"FILE\",\"name\":\"half")}, {"close_write", true}};
    const json results = s_hub->send({silent, oversize, flood, closed}, true);
    // The half message is checked for its timing alone: once the tablet has closed its sending
    // side, the receiver must not go on waiting for more.
    EXPECT_LT(results[3]["after_last_ms"].get<double>(), 2000.0);
    EXPECT_EQ(Hub::reply(results[0]), QByteArray("Empty message received\0", 23));
    EXPECT_EQ(Hub::reply(results[1]), QByteArray("Message too large: more than 1 MB\0", 34));
    EXPECT_EQ(Hub::reply(results[2]), QByteArray("Message too large: more than 1 MB\0", 34));
    EXPECT_FALSE(QFile::exists(downloads() + QStringLiteral("/Big/big.jpg")));
    EXPECT_TRUE(filesBelow(TestEnvironment::home() + QStringLiteral("/spool")).isEmpty());
}

// The tablet's name has to become one single folder, whatever it contains, while the path may have
// subfolders but may not climb. Rows without a stored path are expected to be refused.
TEST_F(FileReceiverTest, TabletTextsNeverLeaveTheDownloadFolder)
{
    const QByteArray photo = photoBytes(2000, 6);
    struct Row {
        std::string name;
        std::string path;
        QString stored; // below downloads(), empty when refused
    };
    // Slashes in a name become underscores, so "../../.." turns into the harmless ".._.._.."; a
    // bare ".." would still mean the parent folder and becomes "_". A run of forbidden characters
    // gives one underscore: "q?*:<>|.jpg" is stored as "q_.jpg". Placeholders inside a name stay
    // plain text, which shows that the name isn't expanded a second time. In paths, a leading
    // slash or drive letter is dropped and empty or "." parts vanish, but a ".." part refuses the
    // upload.
    const std::vector<Row> rows = {
        {"../../..", "x1.jpg", QStringLiteral(".._.._../x1.jpg")},
        {"..", "x2.jpg", QStringLiteral("_/x2.jpg")},
        {"a/b\\c", "x3.jpg", QStringLiteral("a_b_c/x3.jpg")},
        {"Tab?  |one", "x4.jpg", QStringLiteral("Tab_ _one/x4.jpg")},
        {"ctl\x01\x1f", "x5.jpg", QStringLiteral("ctl_/x5.jpg")},
        {"$(touch pwned)", "x6.jpg", QStringLiteral("$(touch pwned)/x6.jpg")},
        {"{documents}{left,2,xyz}%Y", "x12.jpg", QStringLiteral("{documents}{left,2,xyz}%Y/x12.jpg")},
        {"Safe", "..\\..\\x7.jpg", QString()},
        {"Safe", "photos/../../x8.jpg", QString()},
        {"Safe", "/etc/x9.jpg", QStringLiteral("Safe/etc/x9.jpg")},
        {"Safe", "C:\\x10.jpg", QStringLiteral("Safe/x10.jpg")},
        {"Safe", "./a//b/x11.jpg", QStringLiteral("Safe/a/b/x11.jpg")},
        {"Safe", "q?*:<>|.jpg", QStringLiteral("Safe/q_.jpg")},
    };
    std::vector<json> cases;
    for (const Row& row : rows)
        cases.push_back(fileCase(row.name, row.path, photo));
    const json results = s_hub->send(cases, true);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].stored.isEmpty()) {
            EXPECT_EQ(Hub::reply(results[i]),
                      "ERROR: folders above the tablet's folder are not allowed, path: "
                          + QByteArray::fromStdString(rows[i].path) + QByteArray(1, '\0'));
        } else {
            EXPECT_EQ(Hub::reply(results[i]), QByteArray("OK\0", 3)) << i;
            EXPECT_EQ(readAll(downloads() + u'/' + rows[i].stored), photo) << rows[i].stored.toStdString();
        }
    }
    // Searches the whole test home, not just the expected places, so a photo stored anywhere else
    // in it fails the test.
    for (const QString& file : filesBelow(TestEnvironment::home()))
        EXPECT_TRUE(file.startsWith(downloads() + u'/') || !file.endsWith(QStringLiteral(".jpg"))) << file.toStdString();
    // This file would turn up in the working directory if a shell had run the tablet's name.
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
}

// The proof is the enciphered password followed by the MD5 of the content in hex, so a proof made
// for one photo doesn't fit another.
TEST_F(FileReceiverTest, PasswordProofIsTheCipherOfThePasswordAndTheChecksum)
{
    const QString password = QStringLiteral("booth-secret");
    // The setting holds the password in enciphered form. The proof below comes from a second call,
    // so the test relies on the cipher giving the same text for the same password.
    s_hub->change([&](FileReceiverSettings& settings) { settings.password = EncryptStoredSecret(password); });
    const QByteArray photo = photoBytes(3000, 7);
    const std::string md5 = QCryptographicHash::hash(photo, QCryptographicHash::Md5).toHex().toStdString();
    const std::string proof = (EncryptStoredSecret(password) + QString::fromStdString(md5)).toStdString();
    json upper = fileCase("Pw", "ok1.jpg", photo);
    // The whole proof in capitals and the whole proof in small letters are both accepted, unlike
    // the md5 field, where case counts.
    upper["key"] = QString::fromStdString(proof).toUpper().toStdString();
    json lower = fileCase("Pw", "ok2.jpg", photo);
    lower["key"] = QString::fromStdString(proof).toLower().toStdString();
    json wrong = fileCase("Pw", "bad.jpg", photo);
    wrong["key"] = (EncryptStoredSecret(QStringLiteral("other")) + QString::fromStdString(md5)).toStdString();
    json missing = fileCase("Pw", "none.jpg", photo);
    const json results = s_hub->send({upper, lower, wrong, missing});
    EXPECT_EQ(Hub::reply(results[0]), QByteArray("OK\0", 3));
    EXPECT_EQ(Hub::reply(results[1]), QByteArray("OK\0", 3));
    EXPECT_EQ(Hub::reply(results[2]), QByteArray("Incorrect password downloading bad.jpg from Pw\0", 47));
    // A missing key gets the same answer as a wrong one.
    EXPECT_EQ(Hub::reply(results[3]), QByteArray("Incorrect password downloading none.jpg from Pw\0", 48));
    EXPECT_FALSE(QFile::exists(downloads() + QStringLiteral("/Pw/bad.jpg")));
}

// The content decides about printing, not the .xml ending: photo_information puts the stored path
// in the queue, gif_information doesn't.
TEST_F(FileReceiverTest, PhotoSummariesAreQueuedForPrintingAndOtherXmlOnlyStored)
{
    const QByteArray summary = "<?xml version=\"1.0\"?><quillon_systems_photobooth name=\"a\" id=\"b\" app=\"c\">"
                               "<photo_information/></quillon_systems_photobooth>";
    const QByteArray gif = "<quillon_systems_photobooth><gif_information/></quillon_systems_photobooth>";
    const QByteArray broken = "<quillon_systems_photobooth><photo_information>";
    const json results = s_hub->send({fileCase("Pr", "s/summary.xml", summary), fileCase("Pr", "s/summary.xml", summary),
                                      fileCase("Pr", "g.xml", gif), fileCase("Pr", "broken.xml", broken)});
    const QString stored = downloads() + QStringLiteral("/Pr/s/summary.xml");
    EXPECT_EQ(Hub::reply(results[0]), QByteArray("OK\0", 3));
    EXPECT_EQ(Hub::reply(results[2]), QByteArray("OK\0", 3));
    // The XML is read after the file has been put in place, so the tablet gets an error while
    // broken.xml stays in its folder, as checked below.
    EXPECT_EQ(Hub::reply(results[3]),
              "Unable to read XML file: " + (downloads() + QStringLiteral("/Pr/broken.xml")).toUtf8() + QByteArray(1, '\0'));
    // The same summary sent twice is queued twice, though both uploads go to one path. The list
    // covers the whole suite, so another test that queues a summary would change it.
    EXPECT_EQ(s_hub->printQueue(), QStringList({stored, stored}));
    EXPECT_EQ(readAll(downloads() + QStringLiteral("/Pr/broken.xml")), broken);

    // With printing off, the same broken content is answered with OK: the XML isn't judged when
    // nothing is to be printed.
    s_hub->change([](FileReceiverSettings& settings) { settings.print = false; });
    const json off = s_hub->send({fileCase("Pr", "broken2.xml", broken)});
    EXPECT_EQ(Hub::reply(off[0]), QByteArray("OK\0", 3));
    EXPECT_EQ(s_hub->printQueue().size(), 2);
}

// The name holds quotes and semicolons that would split a command line or start a second command.
// It must arrive as one argument, so placeholders have to be filled in after the line has been
// split.
TEST_F(FileReceiverTest, OperatorCommandGetsTabletValuesAndTheFileAsSeparateArguments)
{
    s_hub->change([](FileReceiverSettings& settings) {
        settings.runCommandOnDownloadedFiles = true;
        // The quotes keep the program path with its space in one piece. The line doesn't mention
        // the file; its path is expected as an extra last argument.
        settings.cmdline = QStringLiteral("\"/opt/booth tools/notify\" --tablet {ipadName} {ipadId}");
    });
    const json results = s_hub->send({fileCase("a\"; touch pwned; \"", "c.jpg", photoBytes(100, 8))});
    EXPECT_EQ(Hub::reply(results[0]), QByteArray("OK\0", 3));
    // The folder uses the cleaned name, with underscores for the quotes, whereas the command's
    // arguments get the name and id exactly as sent.
    const QString file = downloads() + QStringLiteral("/a_; touch pwned; _/c.jpg");
    // The recorded commands cover the whole suite, so the count of 1 holds as long as no other
    // test turns commands on.
    ASSERT_EQ(s_hub->commands().size(), 1);
    EXPECT_EQ(s_hub->commands().first(),
              QStringList({QStringLiteral("/opt/booth tools/notify"), QStringLiteral("--tablet"),
                           QStringLiteral("a\"; touch pwned; \""), QStringLiteral("ID-a\"; touch pwned; \""), file}));
    EXPECT_TRUE(s_hub->logLines().last().startsWith(QStringLiteral("Running command: \"/opt/booth tools/notify\"")));
}

// Twenty uploads run side by side into four tablet folders. Upload 7, for example, is 407,000
// bytes from seed 107 and goes to Booth3/burst/IMG_7.jpg; own sizes and seeds make any mix-up
// between connections show.
TEST_F(FileReceiverTest, TwentyTabletsUploadingAtOnceAreAllStoredIntact)
{
    std::vector<json> cases;
    std::vector<QByteArray> photos;
    for (int i = 0; i < 20; ++i) {
        photos.push_back(photoBytes(400000 + i * 1000, 100 + i));
        json message = fileCase("Booth" + std::to_string(i % 4), "burst/IMG_" + std::to_string(i) + ".jpg", photos.back());
        message["bursts"] = 3;
        message["gap_ms"] = 50;
        cases.push_back(message);
    }
    const json results = s_hub->send(cases, true);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Hub::reply(results[i]), QByteArray("OK\0", 3)) << i;
        EXPECT_EQ(readAll(downloads() + QStringLiteral("/Booth%1/burst/IMG_%2.jpg").arg(i % 4).arg(i)), photos[i]) << i;
    }
}

// Six uploads race for one path. Their sizes are equal, so a file mixed from two of them would
// pass a size check and just the full comparison reveals it.
TEST_F(FileReceiverTest, UploadsToOneFileAtOnceLeaveOneWholeFile)
{
    std::vector<json> cases;
    std::vector<QByteArray> versions;
    for (int i = 0; i < 6; ++i) {
        versions.push_back(photoBytes(1500000, 200 + i));
        json message = fileCase("Same", "photos/same.jpg", versions.back());
        message["bursts"] = 4;
        message["gap_ms"] = 30;
        cases.push_back(message);
    }
    const json results = s_hub->send(cases, true);
    for (const json& result : results)
        EXPECT_EQ(Hub::reply(result), QByteArray("OK\0", 3));
    const QByteArray stored = readAll(downloads() + QStringLiteral("/Same/photos/same.jpg"));
    // Which upload wins isn't fixed; the stored bytes have to equal one of the six versions from
    // start to end.
    EXPECT_NE(std::find(versions.begin(), versions.end(), stored), versions.end());
    EXPECT_EQ(filesBelow(downloads() + QStringLiteral("/Same/photos")).size(), 1);
}

// A rename can't move a file from one file system to another, so with the spool in shared memory
// the receiver has to copy the content and then remove the spooled file.
TEST_F(FileReceiverTest, SpoolOnAnotherFileSystemIsCopiedIntoPlace)
{
    // The process id keeps test runs at the same time out of each other's spool folder.
    const QString spool = QStringLiteral("/dev/shm/quillon-spool-%1").arg(QCoreApplication::applicationPid());
    s_hub->change([&](FileReceiverSettings& settings) { settings.spoolFolder = spool; });
    const QByteArray photo = photoBytes(700000, 9);
    const json results = s_hub->send({fileCase("Other", "fs.jpg", photo)});
    EXPECT_EQ(Hub::reply(results[0]), QByteArray("OK\0", 3));
    EXPECT_EQ(readAll(downloads() + QStringLiteral("/Other/fs.jpg")), photo);
    EXPECT_TRUE(filesBelow(spool).isEmpty());
    // This folder lies outside the test home, so the test removes it itself.
    QDir(spool).removeRecursively();
}

namespace {

// One upload straight from this process, for loops too quick for the Python tablet.
QByteArray uploadDirect(quint16 port, const std::string& name, const std::string& path, const QByteArray& content)
{
    const json message = {{"msg", "FILE"},
                          {"name", name},
                          {"id", "ID-" + name},
                          {"path", path},
                          {"md5", QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex().toStdString()},
                          {"data", b64(content)}};
    QTcpSocket socket;
    // The blocking waitFor calls let the socket work without an event loop.
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return "no connection";
    socket.write(QByteArray::fromStdString(message.dump()));
    QByteArray reply;
    // Ends at the closing zero byte, after 10 seconds without data or when the hub disconnects. A
    // partial reply is returned as it is and fails the caller's comparison.
    while (!reply.endsWith('\0') && socket.waitForReadyRead(10000))
        reply += socket.readAll();
    return reply;
}

} // namespace

// The tablet's own folder is a link to a place outside the downloads. Both a file directly in it
// and one in a deeper folder must be refused.
TEST_F(FileReceiverTest, TabletFolderThatIsALinkIsNotFollowed)
{
    const QString outside = TestEnvironment::home() + QStringLiteral("/out-link");
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QDir().mkpath(downloads()));
    ASSERT_TRUE(QFile::link(outside, downloads() + QStringLiteral("/TabIsLink")));
    const json results = s_hub->send({fileCase("TabIsLink", "t.jpg", photoBytes(100, 10)),
                                      fileCase("TabIsLink", "deeper/t.jpg", photoBytes(100, 11))});
    EXPECT_EQ(Hub::reply(results[0]),
              "Error creating folder: " + (downloads() + QStringLiteral("/TabIsLink/")).toUtf8() + QByteArray(1, '\0'));
    EXPECT_EQ(Hub::reply(results[1]),
              "Error creating folder: " + (downloads() + QStringLiteral("/TabIsLink/deeper/")).toUtf8()
                  + QByteArray(1, '\0'));
    EXPECT_TRUE(filesBelow(outside).isEmpty()) << filesBelow(outside).join(u' ').toStdString();
    // filesBelow lists files alone, so this also catches a folder "deeper" created through the
    // link.
    EXPECT_TRUE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// A check of the path followed by a separate open would leave a moment in which the folder can
// become a link. The exchange runs all through the uploads to hit such a moment.
TEST_F(FileReceiverTest, FolderSwappedForALinkDuringUploadsNeverLetsAFileOut)
{
    const QString tablet = downloads() + QStringLiteral("/Race");
    const QString outside = TestEnvironment::home() + QStringLiteral("/out-race");
    ASSERT_TRUE(QDir().mkpath(tablet + QStringLiteral("/sub")));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(QFile::link(outside, tablet + QStringLiteral("/sub.link")));
    const QByteArray sub = QFile::encodeName(tablet + QStringLiteral("/sub"));
    const QByteArray link = QFile::encodeName(tablet + QStringLiteral("/sub.link"));

    // "sub" is the real folder and the link by turns; each exchange is atomic.
    std::atomic<bool> uploading{true};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        // Runs on after the uploads until 1000 exchanges are done, so a quick upload loop can't
        // leave the race barely tried. A failed exchange ends the loop early and is caught by the
        // count below.
        while (uploading || swaps < 1000) {
            if (::renameat2(AT_FDCWD, sub.constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE) != 0)
                break;
            ++swaps;
        }
    });
    const QByteArray photo = photoBytes(2000, 12);
    int stored = 0;
    for (int i = 0; i < 300; ++i) {
        // An upload that meets the link may be refused, so any reply is accepted here and the OK
        // ones are counted.
        const QByteArray reply = uploadDirect(s_hub->port(), "Race", "sub/f" + std::to_string(i) + ".jpg", photo);
        stored += reply == QByteArray("OK\0", 3) ? 1 : 0;
    }
    uploading = false;
    // After the join nothing moves any more, so the checks below see one fixed layout.
    swapper.join();
    EXPECT_GE(swaps, 1000);

    EXPECT_TRUE(filesBelow(outside).isEmpty()) << filesBelow(outside).size() << " files outside";
    // The real folder is "sub" or "sub.link" now; it holds every file answered OK.
    const QString real = QFileInfo(tablet + QStringLiteral("/sub")).isSymLink() ? QStringLiteral("/sub.link")
                                                                                 : QStringLiteral("/sub");
    // The two counts must be equal: an OK without its file or a file without its OK would set them
    // apart.
    EXPECT_EQ(QDir(tablet + real).entryList(QDir::Files).size(), stored);
}

// The failing part of each path comes last or deep down, so a receiver that made folders as it
// went would leave "Long" or "Long/a" behind before it failed.
TEST_F(FileReceiverTest, OverlongPathsAreRefusedBeforeAnyFolderIsMade)
{
    // 50,000 times "d/" makes 100,000 characters, far over the 4096 that Linux allows for a path.
    // The name of 300 characters is over the usual limit of 255 for one part.
    std::string deep;
    for (int i = 0; i < 50000; ++i)
        deep += "d/";
    const std::string longName(300, 'n');
    const json results = s_hub->send({fileCase("Long", deep + "x.jpg", photoBytes(100, 13)),
                                      fileCase("Long", "a/" + longName + "/x.jpg", photoBytes(100, 14)),
                                      fileCase("Long", "a/" + longName + ".jpg", photoBytes(100, 15))});
    const QString tablet = downloads() + QStringLiteral("/Long/");
    EXPECT_TRUE(Hub::reply(results[0]).startsWith("Error creating folder: " + tablet.toUtf8() + "d/d/d/"));
    EXPECT_EQ(Hub::reply(results[1]), "Error creating folder: " + tablet.toUtf8() + "a/"
                                          + QByteArray::fromStdString(longName) + "/" + QByteArray(1, '\0'));
    // The same long name as a file gives the saving error, while as a folder it gives the folder
    // error above.
    EXPECT_EQ(Hub::reply(results[2]), "Error saving a/" + QByteArray::fromStdString(longName) + ".jpg from Long to "
                                          + tablet.toUtf8() + "a/" + QByteArray::fromStdString(longName) + ".jpg"
                                          + QByteArray(1, '\0'));
    EXPECT_FALSE(QFileInfo::exists(tablet));
}

TEST_F(FileReceiverTest, NumbersTheReceiverDoesNotUseMayBeOfAnyLength)
{
    const QByteArray photo = photoBytes(1000, 16);
    const json message = {{"msg", "FILE"},
                          {"name", "Num"},
                          {"id", "1"},
                          {"path", "n.jpg"},
                          {"md5", QCryptographicHash::hash(photo, QCryptographicHash::Md5).toHex().toStdString()},
                          {"data", b64(photo)}};
    // Puts a number of 401 digits before the other fields; substr(1) drops the message's own
    // opening brace. The value is beyond the range of a double, so a parser that converts every
    // number would fail on it.
    const std::string text = "{\"size\":" + std::string(401, '9') + "," + message.dump().substr(1);
    const json results = s_hub->send({json{{"raw_b64", b64(QByteArray::fromStdString(text))}}});
    EXPECT_EQ(Hub::reply(results[0]), QByteArray("OK\0", 3));
    EXPECT_EQ(readAll(downloads() + QStringLiteral("/Num/n.jpg")), photo);
}

TEST_F(FileReceiverTest, SlowClientsHoldingEveryConnectionKeepNoTabletOut)
{
    // 70 connections from one machine that each send one byte a second.
    constexpr int kSlowClients = 70;
    std::vector<int> slow;
    // 70 is more than the 64 given to the hub's listener, so these clients alone could fill it.
    for (int i = 0; i < kSlowClients; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.2", &address.sin_addr);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        address.sin_port = htons(s_hub->port());
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The name is opened but never closed, so each later "a" lengthens it and the message
        // never completes.
        const std::string start = "{\"msg\":\"FILE\",\"name\":\"";
        ASSERT_EQ(::send(fd, start.data(), start.size(), MSG_NOSIGNAL), ssize_t(start.size()));
        slow.push_back(fd);
    }
    std::mutex mutex;
    std::condition_variable stop;
    bool stopping = false;
    std::thread trickle([&] {
        std::unique_lock lock(mutex);
        // wait_for gives false after a second without a stop, which sends the next byte to each
        // client, and true as soon as stopping is set, which ends the thread without a further
        // wait. MSG_NOSIGNAL turns a send to a closed connection into an error rather than a
        // signal that would end the process.
        while (!stop.wait_for(lock, std::chrono::seconds(1), [&] { return stopping; })) {
            for (const int fd : slow)
                ::send(fd, "a", 1, MSG_NOSIGNAL);
        }
    });

    QElapsedTimer honest;
    honest.start();
    // Uploads while the slow clients are still sending, and has to succeed within 5 seconds.
    EXPECT_EQ(uploadDirect(s_hub->port(), "Honest", "h.jpg", photoBytes(5000, 17)), QByteArray("OK\0", 3));
    EXPECT_LT(honest.elapsed(), 5000);

    // Each slow client is answered and closed once it falls below the minimum rate, though it
    // never pauses.
    int cutOff = 0;
    for (const int fd : slow) {
        QByteArray reply;
        char buffer[256];
        pollfd event{fd, POLLIN, 0};
        while (!reply.endsWith('\0') && ::poll(&event, 1, 20000) == 1) {
            const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
            if (count <= 0)
                break;
            reply.append(buffer, count);
        }
        // The reply calls the msg type missing although each client sent one: the fields of an
        // unfinished message don't count.
        cutOff += reply == QByteArray("Incomplete message received: msg type missing") + QByteArray(1, '\0') ? 1 : 0;
    }
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    stop.notify_all();
    // The thread has to end before the sockets are closed, as it goes on sending to their numbers,
    // which the system could hand out again.
    trickle.join();
    for (const int fd : slow)
        ::close(fd);
    EXPECT_EQ(cutOff, kSlowClients);
}
