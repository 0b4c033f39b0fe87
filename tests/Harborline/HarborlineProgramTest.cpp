/*
 * Runs the real hub program as a child process and judges it from outside, by its settings file,
 * status log, spool folder, memory figures and answers on port 5502. Each test prepares the
 * settings while no hub is running and turns the status log on, because the "started" lines in
 * that log are the signal that the hub is ready. The hub is then stopped, normally or by force,
 * and its files are examined. The log is kept from one run to the next within a test, so a later
 * start is recognised by a higher count.
 */
#include "TestEnvironment.h"
#include "core/HubSettings.h"
#include "platform/RegistryKey.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The hub binds its ports and broadcasts its discovery datagram; keep both inside this test.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

QString statusLogPath()
{
    return QDir::homePath() + QStringLiteral("/status.log");
}

// A log that cannot be opened counts as zero starts, so this can be polled before the hub has
// created the file.
int countStartLines()
{
    QFile file(statusLogPath());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<int>(file.readAll().count(" started\r\n"));
}

// Runs the hub until it has logged its start, then stops it as a terminal or service manager would.
void runUntilStartedThenTerminate(int startsBefore)
{
    // If a check below fails and the function returns early, the QProcess destructor kills the
    // child, so no hub is left holding the ports.
    QProcess hub;
    hub.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hub.start(QStringLiteral(HARBORLINE_PROGRAM), {});
    ASSERT_TRUE(hub.waitForStarted());
    // startsBefore is the number of start lines already in the log: 0 for a first run, 1 for the
    // second. Without it an old line would pass for the new start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return countStartLines() > startsBefore; }, 20000));
    // On Unix this sends SIGTERM. The hub has to handle it and leave by itself, because a process
    // ended by the signal would not report NormalExit.
    hub.terminate();
    ASSERT_TRUE(hub.waitForFinished(10000));
    EXPECT_EQ(hub.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(hub.exitCode(), 0);
}

} // namespace

TEST(HarborlineProgram, SavesEverySettingWhenStoppedAndReadsThemBack)
{
    QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
    {
        // The inner block ends the key's life before the hub starts and reads the file.
        RegistryKey key(HubSettings::kRegistryKey);
        key.setDword(QStringLiteral("logStatusMsgs"), 1);
        key.setString(QStringLiteral("statusLogPath"), statusLogPath());
    }
    runUntilStartedThenTerminate(0);
    {
        RegistryKey key(HubSettings::kRegistryKey);
        EXPECT_EQ(key.valueNames().size(), 60);
        EXPECT_EQ(key.dwordValue(QStringLiteral("syncPort")), 5502u);
        EXPECT_TRUE(key.dwordValue(QStringLiteral("WindowLeft")));
        // These values are changed between the runs. The second run writes every setting again
        // when it stops, so they survive only if the hub loaded them at its start.
        key.setString(QStringLiteral("serverName"), QStringLiteral("Booth 7"));
        key.setDword(QStringLiteral("pingInterval"), 9);
    }

    runUntilStartedThenTerminate(1);
    const RegistryKey key(HubSettings::kRegistryKey);
    EXPECT_EQ(key.stringValue(QStringLiteral("serverName")), QStringLiteral("Booth 7"));
    EXPECT_EQ(key.dwordValue(QStringLiteral("pingInterval")), 9u);
    EXPECT_EQ(countStartLines(), 2);
}

TEST(HarborlineProgram, SpoolFileOfAHubKilledMidReceiveIsRemovedAtTheNextStart)
{
    QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
    QFile::remove(statusLogPath());
    {
        RegistryKey key(HubSettings::kRegistryKey);
        key.setDword(QStringLiteral("logStatusMsgs"), 1);
        key.setString(QStringLiteral("statusLogPath"), statusLogPath());
    }
    const QDir spool(QDir::homePath() + QStringLiteral("/.local/share/QuillonSystems/Harborline/incoming"));
    // The folder is listed again at each call, which makes the lambda fit for polling.
    const auto spoolFiles = [&spool] { return spool.entryList({QStringLiteral("incoming-*.part")}, QDir::Files); };

    QProcess hub;
    hub.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hub.start(QStringLiteral(HARBORLINE_PROGRAM), {});
    ASSERT_TRUE(hub.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return countStartLines() > 0; }, 20000));
    // A tablet half way through a large photo: its bytes wait in a spool file.
    QTcpSocket tablet;
    tablet.connectToHost(QHostAddress::LocalHost, 5502);
    ASSERT_TRUE(tablet.waitForConnected(5000));
    // The message has no closing quote or brace, so after 4 MiB of data (4 << 20 is 4194304
    // characters) the hub is still waiting for the rest.
    tablet.write("{\"msg\":\"FILE\",\"name\":\"K\",\"id\":\"1\",\"path\":\"k.jpg\",\"md5\":\"00\",\"data\":\""
                 + QByteArray(4 << 20, 'A'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spoolFiles().isEmpty(); }, 20000));
    // A forced kill gives the hub no chance to tidy up. The file must still be there afterwards,
    // or its absence later would say nothing about the next start.
    hub.kill();
    ASSERT_TRUE(hub.waitForFinished(10000));
    tablet.abort();
    const QStringList left = spoolFiles();
    ASSERT_EQ(left.size(), 1);

    hub.start(QStringLiteral(HARBORLINE_PROGRAM), {});
    ASSERT_TRUE(hub.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return spoolFiles().isEmpty(); }, 20000)) << left.first().toStdString();
    // The log now holds a start line from each run, hence more than one. Waiting for it makes sure
    // that the hub is fully up before it is told to stop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return countStartLines() > 1; }, 20000));
    hub.terminate();
    EXPECT_TRUE(hub.waitForFinished(10000));
}

namespace {

// Reads the resident memory from /proc. In a line such as "VmRSS:   12345 kB" the first six
// characters are cut, the blanks trimmed and the first word taken, giving 12345. A process that
// has gone gives 0.
long residentKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// One upload that the hub must refuse, sent and answered to the end.
void sendRefused(const QByteArray& message)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(5502);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        // send() may take just part of the data, so the loop goes on from what was accepted. The
        // hub may refuse and close before everything is sent; MSG_NOSIGNAL turns that into an
        // error result instead of a SIGPIPE that would end the test program.
        for (qsizetype sent = 0; sent < message.size();) {
            const ssize_t count = ::send(fd, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
            if (count <= 0)
                break;
            sent += count;
        }
        ::shutdown(fd, SHUT_WR);
        // Reading to the end keeps the connection open until the hub has finished with it, so a
        // returned call means a completed exchange.
        char buffer[4096];
        while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
        }
    }
    ::close(fd);
}

} // namespace

TEST(HarborlineProgram, MemoryStaysBoundedOverRoundsOfMalformedUploads)
{
    QFile::remove(RegistryKey::filePathFor(HubSettings::kRegistryKey));
    QFile::remove(statusLogPath());
    {
        RegistryKey key(HubSettings::kRegistryKey);
        key.setDword(QStringLiteral("logStatusMsgs"), 1);
        key.setString(QStringLiteral("statusLogPath"), statusLogPath());
    }
    // The 614400 bytes follow a fixed pattern and become 819200 base64 characters, so the
    // positions 300000 and 500000 used below both fall inside the data.
    QByteArray photo(600 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < photo.size(); ++i)
        photo[i] = char(i * 7919 % 251);
    const QByteArray wrongSum = "{\"msg\":\"FILE\",\"name\":\"Bad\",\"id\":\"1\",\"path\":\"bad.jpg\",\"md5\":\""
        + QByteArray(32, '0') + "\",\"data\":\"" + photo.toBase64() + "\"}";
    // Four ways to be malformed: a checksum that does not match, an object closed in the middle of
    // its data, a message cut short, and text that is not JSON at all.
    const QByteArray messages[] = {wrongSum, QByteArray(wrongSum).insert(300000, "\"}"), wrongSum.left(500000),
                                   "GET / HTTP/1.1\r\n\r\n"};

    QProcess hub;
    hub.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    hub.start(QStringLiteral(HARBORLINE_PROGRAM), {});
    ASSERT_TRUE(hub.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return countStartLines() > 0; }, 20000));
    // The baseline is taken after the start line, so the memory needed for starting up is not
    // counted as growth.
    const long started = residentKb(hub.processId());
    std::vector<long> rounds;
    for (int round = 0; round < 4; ++round) {
        // The threads draw their numbers from one shared counter, so each of 0 to 599 is sent once
        // and i % 4 gives 150 uploads of each kind per round. The counter outlives the threads
        // because they are joined within the round.
        std::atomic<int> next{0};
        std::vector<std::thread> tablets;
        for (int t = 0; t < 70; ++t) {
            tablets.emplace_back([&] {
                for (int i; (i = next++) < 600;)
                    sendRefused(messages[i % 4]);
            });
        }
        for (std::thread& tablet : tablets)
            tablet.join();
        rounds.push_back(residentKb(hub.processId()));
    }
    hub.terminate();
    // Just the last round is held to the limit of 40960 KiB above the start. The earlier figures
    // are printed to show whether memory levels off or keeps climbing.
    EXPECT_TRUE(hub.waitForFinished(10000));
    // What the exchanges freed goes back to the system: a few megabytes stay, not a few per thread.
    EXPECT_LT(rounds.back() - started, 40 * 1024) << started << " KiB at start, then " << rounds[0] << ", " << rounds[1]
                                                  << ", " << rounds[2] << ", " << rounds[3];
}

TEST(HarborlineProgram, SettingsExportedByTheRegistryEditorAreKept)
{
    const QString path = RegistryKey::filePathFor(HubSettings::kRegistryKey);
    QFile::remove(statusLogPath());
    // Backslashes would have to be doubled inside a quoted value, but the log path has none on
    // this platform and can be inserted as it is.
    const QString exported = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                            "[HKEY_CURRENT_USER\\SOFTWARE\\QuillonSystems\\QuillonHub\\100]\r\n"
                                            "\"serverName\"=\"Booth \u00e9 9\"\r\n"
                                            "\"pingInterval\"=dword:00000007\r\n"
                                            "\"logStatusMsgs\"=dword:00000001\r\n"
                                            "\"statusLogPath\"=\"%1\"\r\n\r\n")
                                 .arg(statusLogPath());
    QByteArray utf16 = "\xff\xfe";
    for (const QChar c : exported)
        utf16.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(utf16);
    }
    runUntilStartedThenTerminate(0);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The hub reads the UTF-16 file but saves it in its own form, with a plain one-byte header and
    // LF line ends. The values checked below must survive that change, including the accented
    // letter.
    EXPECT_TRUE(written.readAll().startsWith("Windows Registry Editor Version 5.00\n"));
    const RegistryKey key(HubSettings::kRegistryKey);
    EXPECT_EQ(key.stringValue(QStringLiteral("serverName")), QStringLiteral("Booth \u00e9 9"));
    EXPECT_EQ(key.dwordValue(QStringLiteral("pingInterval")), 7u);
}
