/*
 * Runs a real LocalSyncServer against a folder tree in the test home and talks to it over loopback
 * with raw sockets, curl and a Python client. The tree is built once and shared by all tests,
 * while SetUp() gives each test a new server on a free port and stores that port in m_port, which
 * exchange() and url() use. Replies are compared byte for byte with okReply() or kRefusal. Tests
 * that make the server bind again must refresh m_port before the next exchange. Server progress is
 * seen through its SyncServerState, polled with qWaitFor.
 */
#include "sync/LocalSyncServer.h"

#include "TestEnvironment.h"
#include "model/ProgramVersion.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

#include <sys/socket.h>

namespace {

// The server listens on every interface: this test keeps it inside a network of its own.
const bool kPrivateNetwork = TestEnvironment::enterPrivateNetwork();

// Fills the array from a small linear congruential generator, so the same size and seed give the
// same bytes on every run. The arithmetic wraps at 32 bits, which is well defined for unsigned
// values. The top byte is taken because the low bits of such a generator repeat after short
// cycles.
QByteArray patterned(qint64 size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = quint32(seed) * 2654435761u + 7;
    for (char& c : bytes) {
        state = state * 1664525u + 1013904223u;
        c = char(state >> 24);
    }
    return bytes;
}

// Creates the missing parent folders first. A failed ASSERT leaves only this helper, so the caller
// goes on with its next line. The file is flushed and closed when it goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The complete reply expected for a served file, with the headers in the order the server must
// send them. A body of "plus" gives Content-Length: 4, and an empty body gives 0.
QByteArray okReply(const QByteArray& type, const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nServer: Quillon Ruvaz Event Editor " + ProgramVersionText().toLatin1() + "\r\nConnection: close\r\n\r\n"
        + body;
}

// Twelve characters of status line, four of line ends and one zero byte make 17. The length is
// spelled out because the constructor would otherwise stop at the zero byte.
const QByteArray kRefusal("HTTP/1.1 404\r\n\r\n\0", 17);

class SyncServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Checked before anything else, since the server must not listen outside the private
        // network.
        ASSERT_TRUE(kPrivateNetwork);
        s_root = TestEnvironment::home() + QStringLiteral("/Documents/Quillon Ruvaz for iPad/events");
        writeFile(s_root + QStringLiteral("/events.xml"), "<quillon_ravaz version=\"1.5\"><events/></quillon_ravaz>\n");
        writeFile(s_root + QStringLiteral("/Party One/photo.JPG"), patterned(70000, 1));
        writeFile(s_root + QStringLiteral("/Party One/event_info.xml"), "<quillon_ravaz/>");
        // "a+b" and "a b" exist side by side with different contents, so a plus sign wrongly
        // decoded to a blank would serve "blank" instead of "plus".
        writeFile(s_root + QStringLiteral("/a+b.xml"), "plus");
        writeFile(s_root + QStringLiteral("/a b.xml"), "blank");
        writeFile(s_root + QStringLiteral("/c+d.xml"), "star");
        writeFile(s_root + QStringLiteral("/notes.txt"), "text");
        writeFile(s_root + QStringLiteral("/empty.xml"), "");
        writeFile(s_root + QStringLiteral("/media/clip.MOV"), patterned(1000, 2));
        writeFile(s_root + QStringLiteral("/media/song.mp3"), patterned(10, 3));
        // 24 << 20 is 25165824 bytes, enough that a client which stops reading leaves the transfer
        // unfinished.
        writeFile(s_root + QStringLiteral("/big.mp4"), patterned(24 << 20, 4));
        // A folder with a servable extension: the name alone must not be enough to get a file
        // reply.
        QDir().mkpath(s_root + QStringLiteral("/x.xml"));
        // Lies beside the events folder, not in it. The requests reach for it through "..",
        // through the link link-out.xml and through the linked folder "up", and all of them must
        // be refused.
        writeFile(TestEnvironment::home() + QStringLiteral("/Documents/Quillon Ruvaz for iPad/secret.xml"), "secret");
        QFile::link(TestEnvironment::home() + QStringLiteral("/Documents/Quillon Ruvaz for iPad/secret.xml"),
                    s_root + QStringLiteral("/link-out.xml"));
        QFile::link(s_root + QStringLiteral("/a+b.xml"), s_root + QStringLiteral("/link-in.xml"));
        QFile::link(TestEnvironment::home() + QStringLiteral("/Documents/Quillon Ruvaz for iPad"),
                    s_root + QStringLiteral("/up"));
    }

    void SetUp() override
    {
        // The callback lets a test choose how many editors the server believes are open. It reads
        // the counter at the time of the call, so a test may change it after the server is built.
        m_server = std::make_unique<LocalSyncServer>([this] { return m_editorsWithEventsOpen.load(); });
        m_server->State()->SetEventsRootFolder(s_root + u'/');
        // Port 0 lets the system pick a free port, so the real number is known only from boundPort
        // once the server listens.
        m_server->State()->SetSyncPort(0);
        m_server->Start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return status().listening; }, 5000));
        m_port = status().boundPort;
    }

    SyncServerStatus status() const { return m_server->State()->Status(); }

    // Sends the request bytes in one write and reads the reply until the server closes.
    QByteArray exchange(const QByteArray& request) const { return exchangeParts({request}); }

    // Sends each part as its own write; with silence set, the server must answer nothing in between.
    QByteArray exchangeParts(const QList<QByteArray>& parts, bool silence = false) const
    {
        // Each call makes its own socket and only reads m_port, so several threads may call it at
        // once. A failed connection is returned as the text "no connection", which tests can
        // compare like a reply.
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, m_port);
        if (!client.waitForConnected(5000))
            return "no connection";
        for (qsizetype i = 0; i < parts.size(); ++i) {
            client.write(parts[i]);
            client.waitForBytesWritten(5000);
            // Waits 100 ms after each part except the last; bytes arriving in that time make the
            // result differ from any expected reply.
            if (silence && i + 1 < parts.size() && client.waitForReadyRead(100))
                return "answered early: " + client.readAll();
        }
        QByteArray reply;
        // Reads until the server closes or stays silent for 10 seconds. The readAll() after the
        // loop picks up bytes that arrived together with the close, when the state is no longer
        // connected.
        while (client.state() == QAbstractSocket::ConnectedState && client.waitForReadyRead(10000))
            reply += client.readAll();
        return reply + client.readAll();
    }

    QString url(const QString& target) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(target); }

    // A file that cannot be opened gives an empty array, the same result as for empty.xml.
    static QByteArray fileBytes(const QString& relative)
    {
        QFile file(s_root + u'/' + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QString s_root;
    // Declared before m_server and so destroyed after it, because the server's callback reads this
    // counter. Atomic, as the callback need not run on the thread of the test that sets it.
    std::atomic<int> m_editorsWithEventsOpen{0};
    std::unique_ptr<LocalSyncServer> m_server;
    // Where exchange() connects; a test that rebinds the server has to store the new port here.
    quint16 m_port = 0;
};

QString SyncServerTest::s_root;

struct RequestCase
{
    const char* request;
    const char* servedFile; // nullptr: refused
    // Read only when servedFile is set, so refused rows leave it nullptr.
    const char* type;
};

TEST_F(SyncServerTest, RequestsAreAnsweredWithTheFileOrTheRefusal)
{
    // The served rows show what is accepted: a bare line feed as line end, a missing version,
    // repeated blanks, backslashes as slashes, and empty or "." path parts. An asterisk, plain or
    // as %2A, finds the name with a plus. The refused rows cover other methods, a lower-case
    // "get", a leading blank, a query, an extension that is not served, folders, and paths that
    // leave the root. In "/Party%20One/%2e%2e/../secret.xml" the first ".." only returns to the
    // root; the second one leaves it.
    const RequestCase cases[] = {
        {"GET /events.xml HTTP/1.1\r\nHost: tablet\r\nAccept: */*\r\n\r\n", "events.xml", "application/xml"},
        {"GET /events.xml\n", "events.xml", "application/xml"},
        {"GET   /events.xml   HTTP/1.1\r\n", "events.xml", "application/xml"},
        {"GET /Party%20One/photo.JPG HTTP/1.1\r\n\r\n", "Party One/photo.JPG", "image/jpeg"},
        {"GET /Party%20One%2Fevent_info.xml HTTP/1.1\r\n", "Party One/event_info.xml", "application/xml"},
        {"GET \\Party%20One\\event_info.xml HTTP/1.1\r\n", "Party One/event_info.xml", "application/xml"},
        {"GET //Party%20One//./event_info.xml HTTP/1.1\r\n", "Party One/event_info.xml", "application/xml"},
        {"GET /a+b.xml HTTP/1.1\r\n", "a+b.xml", "application/xml"},
        {"GET /a%20b.xml HTTP/1.1\r\n", "a b.xml", "application/xml"},
        {"GET /c%2Ad.xml HTTP/1.1\r\n", "c+d.xml", "application/xml"},
        {"GET /c*d.xml HTTP/1.1\r\n", "c+d.xml", "application/xml"},
        {"GET /media/clip.MOV HTTP/1.1\r\n", "media/clip.MOV", "video/quicktime"},
        {"GET /media/song.mp3 HTTP/1.1\r\n", "media/song.mp3", "audio/mp3"},
        {"GET /link-in.xml HTTP/1.1\r\n", "link-in.xml", "application/xml"},
        {"GET /empty.xml HTTP/1.1\r\n", "empty.xml", "application/xml"},
        {"get /events.xml HTTP/1.1\r\n", nullptr, nullptr},
        {"POST /events.xml HTTP/1.1\r\nContent-Length: 4\r\n\r\nbody", nullptr, nullptr},
        {" GET /events.xml HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /events.xml?x=1 HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /notes.txt HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /Party%20One HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /x.xml HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /missing.xml HTTP/1.1\r\n", nullptr, nullptr},
        {"GET / HTTP/1.1\r\n", nullptr, nullptr},
        {"GET  HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /../secret.xml HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /%2E%2E/secret.xml HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /..%2Fsecret.xml HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /..\\secret.xml HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /Party%20One/%2e%2e/../secret.xml HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /link-out.xml HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /up/secret.xml HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /C:/events.xml HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /events.xml%00.jpg HTTP/1.1\r\n", nullptr, nullptr},
        {"GET /events%0A.xml HTTP/1.1\r\n", nullptr, nullptr},
    };
    for (const RequestCase& c : cases) {
        const QByteArray request(c.request);
        // The body is read from disk through servedFile, so the c*d.xml row must deliver the
        // contents of c+d.xml.
        const QByteArray expected = c.servedFile ? okReply(c.type, fileBytes(QString::fromUtf8(c.servedFile))) : kRefusal;
        EXPECT_EQ(exchange(request), expected) << c.request;
    }
}

TEST_F(SyncServerTest, AZeroByteEndsTheRequestBeforeItsLineEnds)
{
    // The lengths 27 and 18 count the zero byte, where a plain literal would be cut. In the first
    // request the zero comes before the line end, so no complete line is seen; in the second the
    // line has already ended and the file is served.
    EXPECT_EQ(exchange(QByteArray("GET /events.xml\0 HTTP/1.1\r\n", 27)), kRefusal);
    EXPECT_EQ(exchange(QByteArray("GET /events.xml\r\n\0", 18)), okReply("application/xml", fileBytes(QStringLiteral("events.xml"))));
}

TEST_F(SyncServerTest, ARequestSplitAcrossWritesIsReadUntilItsFirstLineEnds)
{
    const QByteArray expected = okReply("application/xml", fileBytes(QStringLiteral("events.xml")));
    // The line end arrives only with the last part. After each of the first three the server has
    // to stay silent, even though the third already completes the path and the version.
    EXPECT_EQ(exchangeParts({"GE", "T /eve", "nts.xml HTTP/1.1", "\r\nHost: tablet\r\n\r\n"}, true), expected);
    // Headers that come after the reply are read and dropped, so they cannot reset it.
    EXPECT_EQ(exchangeParts({"GET /events.xml HTTP/1.1\r\n", "Host: tablet\r\n", "Accept: */*\r\n\r\n"}), expected);
}

// The 10 second wait in exchangeParts() has to outlast the server's reading time, or the first
// case would return an empty reply. In the second case a line end does follow, but only after more
// than 9000 characters, which is past what the server accepts.
TEST_F(SyncServerTest, ARequestWithoutALineEndIsRefused)
{
    // Nothing more comes: refused once the reading time is up.
    EXPECT_EQ(exchange("GET /events.xml HTTP/1.1"), kRefusal);
    // Too long before the line ends.
    EXPECT_EQ(exchange("GET /" + QByteArray(9000, 'a') + ".xml HTTP/1.1\r\n"), kRefusal);
}

TEST_F(SyncServerTest, CurlFetchesFilesWhole)
{
    const QString out = TestEnvironment::home() + QStringLiteral("/curl-out");
    for (const QString& target : {QStringLiteral("/big.mp4"), QStringLiteral("/Party%20One/photo.JPG")}) {
        QByteArray output;
        // With --fail, curl turns an HTTP error status into a non-zero exit code, so a refusal
        // stops the test here instead of being compared as a file.
        ASSERT_EQ(TestEnvironment::runProgram(QStringLiteral("curl"),
                                              {QStringLiteral("-sS"), QStringLiteral("--fail"), QStringLiteral("-o"), out,
                                               QStringLiteral("-w"), QStringLiteral("%{content_type} %{size_download}"),
                                               url(target)},
                                              &output),
                  0)
            << output.toStdString();
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Turns the request target back into a relative path: "/Party%20One/photo.JPG" becomes
        // "Party One/photo.JPG".
        const QByteArray expected = fileBytes(QUrl::fromPercentEncoding(target.toUtf8()).mid(1));
        // Comparing digests keeps a failure message short; comparing the arrays themselves could
        // print 24 MiB.
        EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5),
                  QCryptographicHash::hash(expected, QCryptographicHash::Md5));
        // The blank before the number anchors it: " 70000" does not match an output that ends in
        // 170000.
        EXPECT_TRUE(output.endsWith(" " + QByteArray::number(expected.size()))) << output.toStdString();
    }
}

TEST_F(SyncServerTest, PythonClientsSeeTheReplyTheirWay)
{
    QByteArray output;
    // The script gets the port and the root folder, so it can compare replies with the files
    // itself. Its exit code is the verdict, and its output is shown only on failure.
    const int code = TestEnvironment::runProgram(
        QStringLiteral("python3"),
        {TestEnvironment::fixture(QStringLiteral("Loomwright/sync/sync_client.py")), QString::number(m_port), s_root},
        &output);
    EXPECT_EQ(code, 0) << output.toStdString();
}

TEST_F(SyncServerTest, OnlyFilesSentWholeAreCountedAndATabletGoneMidBodyEndsNothingElse)
{
    // The default action of SIGPIPE ends the program: it must never reach it.
    std::signal(SIGPIPE, SIG_DFL);
    const int before = status().filesServed;
    for (int i = 0; i < 3; ++i) {
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, m_port);
        ASSERT_TRUE(client.waitForConnected(5000));
        client.write("GET /big.mp4 HTTP/1.1\r\n\r\n");
        // Waiting for the first bytes makes sure the server is already in the middle of its reply
        // when the client goes.
        ASSERT_TRUE(client.waitForReadyRead(5000));
        client.read(1000);
        // Gone with a reset, the way a tablet that loses the network looks to the server.
        linger hard{1, 0};
        ::setsockopt(int(client.socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        // With lingering on and a timeout of zero, closing sends a reset instead of an orderly
        // end. The option therefore has to be set before this call.
        client.abort();
    }
    EXPECT_EQ(exchange("GET /events.xml HTTP/1.1\r\n"), okReply("application/xml", fileBytes(QStringLiteral("events.xml"))));
    // The client can see the end of the reply before the server has counted it, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status().filesServed == before + 1; }, 5000));
    EXPECT_TRUE(m_server->State()->WaitForConnections(std::chrono::seconds(5)));
    // Asked again once all connections have ended, so that an aborted transfer counted late would
    // show up.
    EXPECT_EQ(status().filesServed, before + 1);
}

TEST_F(SyncServerTest, ManyTabletsAtOnceAllGetTheirFiles)
{
    const QByteArray expected = okReply("image/jpeg", fileBytes(QStringLiteral("Party One/photo.JPG")));
    std::vector<std::thread> tablets;
    std::atomic<int> right{0};
    for (int i = 0; i < 100; ++i) {
        // Captures by reference, which holds because every thread is joined before expected and
        // right go out of scope. The threads only add to the atomic counter; the expectation is
        // checked afterwards on the test's own thread.
        tablets.emplace_back([&] {
            if (exchange("GET /Party%20One/photo.JPG HTTP/1.1\r\n\r\n") == expected)
                ++right;
        });
    }
    for (auto& tablet : tablets)
        tablet.join();
    EXPECT_EQ(right.load(), 100);
    // The server is new for this test, so its count started at 0 and must reach exactly 100.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status().filesServed == 100; }, 5000));
}

TEST_F(SyncServerTest, StoppingDuringATransferEndsItAndTheServer)
{
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, m_port);
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("GET /big.mp4 HTTP/1.1\r\n\r\n");
    // The tablet reads nothing more, so the transfer waits for room in the connection.
    ASSERT_TRUE(client.waitForReadyRead(5000));
    // Keeps the state alive on its own, so it can be questioned after Stop() whatever the server
    // does with its copy.
    const std::shared_ptr<SyncServerState> state = m_server->State();
    m_server->Stop();
    EXPECT_TRUE(state->WaitForConnections(std::chrono::seconds(5)));
    EXPECT_FALSE(state->Status().listening);
    QByteArray received = client.readAll();
    while (client.state() == QAbstractSocket::ConnectedState && client.waitForReadyRead(5000))
        received += client.readAll();
    // received includes the headers, so staying below the body size alone already proves that the
    // body was cut short.
    EXPECT_LT(received.size(), 24 << 20);
    EXPECT_EQ(state->Status().filesServed, 0);

    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, m_port);
    EXPECT_FALSE(late.waitForConnected(2000));
}

TEST_F(SyncServerTest, APortChangeRebindsAndTheOldPortStopsAnswering)
{
    // Finds a free port by letting the system choose one, then releases it so that the server can
    // take it.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::Any, 0));
    const quint16 next = probe.serverPort();
    probe.close();
    const quint16 old = m_port;
    m_server->State()->SetSyncPort(next);
    // Both conditions are needed: listening alone could still be true for the old port, before the
    // change has been noticed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().listening && status().boundPort == next; }, 5000));
    m_port = next;
    EXPECT_EQ(exchange("GET /events.xml\r\n"), okReply("application/xml", fileBytes(QStringLiteral("events.xml"))));
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, old);
    // Passes if the connection fails, or if it is made but brings no bytes within two seconds.
    EXPECT_FALSE(client.waitForConnected(2000) && client.waitForReadyRead(2000));
}

TEST_F(SyncServerTest, AFailedRebindIsShownNotListeningAndRetried)
{
    // Occupies a port for as long as it listens, so that the server's attempt to bind there has to
    // fail.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    const quint16 taken = holder.serverPort();
    m_server->State()->SetSyncPort(taken);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status().listening; }, 5000));
    EXPECT_EQ(status().statusText, QStringLiteral("error, socket %1 in use").arg(taken));
    EXPECT_FALSE(m_server->State()->LoopAlive());

    holder.close();
    // The loop ended with the failed bind, so freeing the port is not enough: Start() has to run
    // the server again. The port set before is kept, and success clears the error text.
    m_server->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().listening; }, 5000));
    EXPECT_EQ(status().boundPort, taken);
    EXPECT_TRUE(status().statusText.isEmpty());
}

TEST_F(SyncServerTest, AFailedFirstBindNamesWhatHoldsThePort)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    // The fixture's server is not used here; each case below builds its own.
    m_server->Stop();

    struct Case
    {
        int port;
        int editorsWithEventsOpen;
        QString text;
    };
    const int taken = holder.serverPort();
    // An occupied port is blamed on another editor only from two open copies on. 70000 and -1 lie
    // outside the range of ports, so they get the general message, even with two copies open.
    const Case cases[] = {
        {taken, 1, QStringLiteral("error, socket %1 in use").arg(taken)},
        {taken, 2, QStringLiteral("error, another copy of the Event Editor is running")},
        {70000, 2, QStringLiteral("error binding to socket 70000")},
        {-1, 0, QStringLiteral("error binding to socket -1")},
    };
    for (const Case& c : cases) {
        m_editorsWithEventsOpen = c.editorsWithEventsOpen;
        LocalSyncServer server([this] { return m_editorsWithEventsOpen.load(); });
        server.State()->SetSyncPort(c.port);
        server.Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !server.State()->LoopAlive(); }, 5000));
        EXPECT_FALSE(server.State()->Status().listening);
        EXPECT_EQ(server.State()->Status().statusText, c.text);
        // Passing a time one full delay ahead checks that a retry falls due without waiting for
        // it.
        EXPECT_TRUE(server.State()->RetryDue(SyncServerState::Clock::now() + SyncServerState::kRetryDelay));
    }
}

TEST_F(SyncServerTest, AStopRequestEndsTheLoopAndStartingAgainServes)
{
    m_server->RequestStop();
    // RequestStop() only asks, so the end of the loop has to be waited for. After that the old
    // port must refuse connections.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_server->State()->LoopAlive(); }, 5000));
    EXPECT_FALSE(status().listening);
    EXPECT_EQ(exchange("GET /events.xml\r\n"), "no connection");

    // A request withdrawn before the loop saw it leaves the loop running.
    m_server->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().listening; }, 5000));
    // The sync port is still 0, so the restarted server may have been given a different number.
    m_port = status().boundPort;
    m_server->RequestStop();
    m_server->Start();
    // The loop either went on or ended just before and was started anew.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status().listening; }, 5000));
    // Read once more, because a loop that was started anew may have bound another port.
    m_port = status().boundPort;
    EXPECT_EQ(exchange("GET /events.xml\r\n"), okReply("application/xml", fileBytes(QStringLiteral("events.xml"))));
    EXPECT_TRUE(status().listening);
}

} // namespace
