// The editor's local sync server against nginx serving the same folder on loopback, both driven by
// the same client: 50 connections, one request per connection as tablets make them.
// Requests per second on 2,000 small files, MB/s on a 1 GiB video (one tablet, then ten at once).
//
// nginx is the peer, not a dependency of the suite: apt-get install nginx-light
// Usage: SyncServerBench [folder for the test files] [rounds over the small files]

#include "sync/LocalSyncServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <sys/prctl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Writes the test files, runs LocalSyncServer inside this process and nginx as a child, and puts
// the same load on both in turn. The load comes from this same program started again with
// --client: the parent sends the targets line by line to its standard input, the client's threads
// fetch them, and one line of seconds, bytes and failures comes back. The files must exist before
// nginx is started, because its readiness is tested by fetching one of them. Failures in the
// measured runs are added up and decide the exit status.
constexpr int kConnections = 50;
constexpr int kVideoTablets = 10;
constexpr int kSmallFiles = 2000;
constexpr qint64 kSmallFileBytes = 24 * 1024;
constexpr qint64 kLargeFileBytes = qint64(1) << 30;

// Fills the file with pseudo-random bytes in blocks of at most 1 MiB; the same seed gives the same
// content. A 24 KiB file takes one pass of the loop, the 1 GiB video 1024.
bool writeFile(const QString& path, qint64 size, quint32 seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(int(std::min<qint64>(size, 1 << 20)), Qt::Uninitialized);
    QRandomGenerator random(seed);
    for (qint64 left = size; left > 0; left -= block.size()) {
        // fillRange counts 32-bit words, hence the division: 24576 bytes are 6144 words. Both file
        // sizes used here are multiples of four, so the words cover the whole block.
        random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        if (file.write(block.constData(), std::min<qint64>(left, block.size())) < 0)
            return false;
    }
    return true;
}

// One GET on its own connection; the bytes received after the header, or -1 on any failure.
qint64 fetch(quint16 port, const QByteArray& target, std::vector<char>& buffer)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed socket and a failed connect share this branch, so the descriptor is closed only if
    // there is one.
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    // "Connection: close" is what ends the receive loop below: the length of the body is never
    // read from the header, so the end of the stream has to mark it.
    const QByteArray request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    // MSG_NOSIGNAL turns a send to a closed connection into an error; otherwise SIGPIPE would end
    // the whole client. A partial send counts as a failure as well.
    if (::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) != request.size()) {
        ::close(fd);
        return -1;
    }
    qint64 total = 0;
    qint64 headerEnd = -1;
    QByteArray head;
    for (;;) {
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
        // Zero is the end of the stream, a negative value an error. Both just stop the loop: a
        // body cut short gives a smaller total, which the caller notices by comparing it with the
        // expected size.
        if (n <= 0)
            break;
        if (headerEnd < 0) {
            // The header may arrive in several pieces, so they are collected until the blank line
            // is found. After that the bytes are only counted, and a 1 GiB body never sits in
            // memory.
            head.append(buffer.data(), n);
            const qsizetype end = head.indexOf("\r\n\r\n");
            if (end >= 0) {
                if (!head.startsWith("HTTP/1.1 200")) {
                    ::close(fd);
                    return -1;
                }
                headerEnd = end + 4;
                // The read that completes the header may already hold part of the body. With 4096
                // bytes collected and the blank line at 200, headerEnd is 204 and the body count
                // starts at 3892.
                total = head.size() - headerEnd;
            }
        } else {
            total += n;
        }
    }
    ::close(fd);
    return headerEnd < 0 ? -1 : total;
}

// What one run over a list of targets gives. Only responses of the expected size add to bytes; the
// others add one to failures. A client process that could not be started or read gives zero
// seconds, with all its targets as failures.
struct Result
{
    double seconds = 0;
    qint64 bytes = 0;
    int failures = 0;
};

// Every target once, spread over the given number of connections at a time.
Result drive(quint16 port, const QList<QByteArray>& targets, int connections, qint64 bytesEach)
{
    // The threads share this index as their work queue: next++ hands out each position once, and a
    // thread stops when its number is past the end. A fast connection thus takes more targets
    // instead of waiting for a slow one.
    std::atomic<qsizetype> next{0};
    std::atomic<qint64> bytes{0};
    std::atomic<int> failures{0};
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> clients;
    for (int i = 0; i < connections; ++i) {
        clients.emplace_back([&] {
            std::vector<char> buffer(256 * 1024);
            for (qsizetype index = next++; index < targets.size(); index = next++) {
                const qint64 got = fetch(port, targets[index], buffer);
                // Also catches the -1 of a failed fetch, since bytesEach is the full size of the
                // file.
                if (got != bytesEach)
                    ++failures;
                else
                    bytes += got;
            }
        });
    }
    // The threads hold references to the locals above, so they must all end before the return. The
    // time therefore runs from before the first thread starts until the slowest one is done.
    for (auto& client : clients)
        client.join();
    return {timer.nsecsElapsed() / 1e9, bytes.load(), failures.load()};
}

// The client runs as a process of its own, as tablets are devices of their own: threads of the
// server's process never share an address space with the load.
Result driveFromClientProcess(quint16 port, const QList<QByteArray>& targets, int connections, qint64 bytesEach)
{
    QProcess client;
    // Standard error goes straight to the terminal, leaving standard output to the single result
    // line parsed below.
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    client.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--client"), QString::number(port), QString::number(connections),
                  QString::number(bytesEach)});
    if (!client.waitForStarted(5000))
        return {0, 0, int(targets.size())};
    for (const QByteArray& target : targets)
        client.write(target + '\n');
    // The client reads its input to the end before it fetches anything, so without this it would
    // wait forever.
    client.closeWriteChannel();
    // No time limit: the default of 30 seconds could cut off a long run.
    client.waitForFinished(-1);
    const QList<QByteArray> fields = client.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3)
        return {0, 0, int(targets.size())};
    return {fields[0].toDouble(), fields[1].toLongLong(), fields[2].toInt()};
}

// The client's side of driveFromClientProcess: port, connections and expected size come as
// arguments 2 to 4, the targets from standard input. The order of the three printed fields must
// match what the parent parses. If it returns early it prints nothing, and the parent counts all
// targets as failed.
int runClient(const QStringList& args)
{
    const quint16 port = quint16(args.value(2).toUInt());
    const int connections = args.value(3).toInt();
    const qint64 bytesEach = args.value(4).toLongLong();
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 1;
    QList<QByteArray> targets;
    for (const QByteArray& line : input.readAll().split('\n')) {
        if (!line.isEmpty())
            targets.append(line);
    }
    const Result result = drive(port, targets, connections, bytesEach);
    std::printf("%f %lld %d\n", result.seconds, static_cast<long long>(result.bytes), result.failures);
    return 0;
}

quint16 freePort()
{
    // Port 0 lets the system choose. The probe closes on return, which frees the number for nginx
    // to bind.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Ends nginx with the signal that makes it stop its workers too; a plain kill would leave them running.
struct NginxStopper
{
    // A reference, so the stopper must be declared after its QProcess: it is then destroyed first,
    // while the process object still exists.
    QProcess& nginx;
    ~NginxStopper()
    {
        if (nginx.state() == QProcess::NotRunning)
            return;
        nginx.terminate();
        nginx.waitForFinished(10000);
    }
};

bool startNginx(QProcess& nginx, const QString& prefix, const QString& root, quint16 port)
{
    QDir().mkpath(prefix + QStringLiteral("/logs"));
    QFile conf(prefix + QStringLiteral("/nginx.conf"));
    if (!conf.open(QIODevice::WriteOnly))
        return false;
    // "daemon off" keeps nginx as the direct child of this process, so that terminate() and the
    // parent-death signal reach it. "keepalive_timeout 0" closes the connection after one
    // response.
    conf.write(QStringLiteral("daemon off;\nworker_processes auto;\npid %1/nginx.pid;\nerror_log stderr error;\n"
                              "events { worker_connections 1024; }\n"
                              "http {\n  access_log off;\n  sendfile on;\n  tcp_nopush on;\n  keepalive_timeout 0;\n"
                              "  types { application/xml xml; image/jpeg jpg; video/mp4 mp4; }\n"
                              "  server {\n    listen 127.0.0.1:%2 backlog=512;\n    root \"%3\";\n  }\n}\n")
                   .arg(prefix)
                   .arg(port)
                   .arg(root)
                   .toUtf8());
    conf.close();
    nginx.setProcessChannelMode(QProcess::ForwardedChannels);
    // nginx ends (and takes its workers along) when the benchmark does, however it ends.
    nginx.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    nginx.start(QStringLiteral("nginx"), {QStringLiteral("-p"), prefix, QStringLiteral("-c"), conf.fileName()});
    if (!nginx.waitForStarted(5000))
        return false;
    std::vector<char> buffer(4096);
    for (int i = 0; i < 100; ++i) {
        // A started process may not be listening yet, so it is polled up to 100 times, 50 ms
        // apart. Asking for the full size of a real file also shows that the workers can read the
        // folder.
        if (fetch(port, "/small/0.jpg", buffer) == kSmallFileBytes)
            return true;
        QThread::msleep(50);
    }
    return false;
}

// The ratio is ours over nginx's, so above 1 our server is the faster. It is printed as 0 when
// nginx has no rate to divide by.
void report(const char* what, const char* unit, double ours, double theirs)
{
    std::printf("%-36s ours %10.1f %s   nginx %10.1f %s   ratio %.2f\n", what, ours, unit, theirs, unit,
                theirs > 0 ? ours / theirs : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QStringList args = app.arguments();
    // Has to come before any file is written or server started; otherwise each client would begin
    // a benchmark of its own.
    if (args.value(1) == QStringLiteral("--client"))
        return runClient(args);
    QTemporaryDir dir((args.size() > 1 ? args[1] : QDir::tempPath()) + QStringLiteral("/syncbench-XXXXXX"));
    const int rounds = args.size() > 2 ? args[2].toInt() : 10;
    if (!dir.isValid() || rounds <= 0) {
        std::fprintf(stderr, "usage: SyncServerBench [folder] [rounds]\n");
        return 2;
    }
    const QString root = dir.filePath(QStringLiteral("events"));
    QDir().mkpath(root + QStringLiteral("/small"));
    std::printf("writing %d files of %lld KiB and one of 1 GiB...\n", kSmallFiles, kSmallFileBytes / 1024);
    QList<QByteArray> small;
    for (int i = 0; i < kSmallFiles; ++i) {
        if (!writeFile(root + QStringLiteral("/small/%1.jpg").arg(i), kSmallFileBytes, quint32(i))) {
            std::fprintf(stderr, "cannot write the test files\n");
            return 1;
        }
    }
    // Whole passes one after another: 10 rounds over 2,000 files give 20,000 requests, and a file
    // comes round again only after all the others.
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < kSmallFiles; ++i)
            small.append("/small/" + QByteArray::number(i) + ".jpg");
    }
    if (!writeFile(root + QStringLiteral("/video.mp4"), kLargeFileBytes, 99)) {
        std::fprintf(stderr, "cannot write the test video\n");
        return 1;
    }

    LocalSyncServer server([] { return 0; });
    server.State()->SetEventsRootFolder(root);
    server.State()->SetSyncPort(0);
    server.Start();
    // boundPort is read only once the server reports that it listens, since the port set above is
    // 0 and not a number to connect to.
    while (!server.State()->Status().listening)
        QThread::msleep(10);
    const quint16 ours = server.State()->Status().boundPort;

    // nginx's workers run as another user: they must be able to read the files.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadOther | QFile::ExeOther);
    QProcess nginx;
    NginxStopper stopper{nginx};
    const quint16 theirs = freePort();
    if (!startNginx(nginx, dir.filePath(QStringLiteral("nginx")), root, theirs)) {
        std::fprintf(stderr, "nginx did not start (apt-get install nginx-light)\n");
        return 1;
    }

    // Warm the page cache and both servers once.
    driveFromClientProcess(ours, small.mid(0, kSmallFiles), kConnections, kSmallFileBytes);
    driveFromClientProcess(theirs, small.mid(0, kSmallFiles), kConnections, kSmallFileBytes);

    std::printf("measuring...\n");
    const Result oursSmall = driveFromClientProcess(ours, small, kConnections, kSmallFileBytes);
    const Result theirsSmall = driveFromClientProcess(theirs, small, kConnections, kSmallFileBytes);
    const QList<QByteArray> one{"/video.mp4"};
    const QList<QByteArray> ten(kVideoTablets, "/video.mp4");
    // The result is dropped on purpose: this run reads the video through once, so that the first
    // measured download isn't the one that pays for bringing it in from the disk.
    driveFromClientProcess(ours, one, 1, kLargeFileBytes);
    const Result oursOne = driveFromClientProcess(ours, one, 1, kLargeFileBytes);
    const Result theirsOne = driveFromClientProcess(theirs, one, 1, kLargeFileBytes);
    const Result oursTen = driveFromClientProcess(ours, ten, kVideoTablets, kLargeFileBytes);
    const Result theirsTen = driveFromClientProcess(theirs, ten, kVideoTablets, kLargeFileBytes);

    server.Stop();

    const int failures = oursSmall.failures + theirsSmall.failures + oursOne.failures + theirsOne.failures
        + oursTen.failures + theirsTen.failures;
    // Zero seconds means that the client gave no result; the rate is then 0 instead of a division
    // by zero.
    const auto perSecond = [](const Result& r, qsizetype count) { return r.seconds > 0 ? count / r.seconds : 0.0; };
    // Decimal megabytes: 1 GiB in half a second is 1073741824 / 0.5 / 1e6, about 2147 MB/s.
    const auto megabytes = [](const Result& r) { return r.seconds > 0 ? r.bytes / r.seconds / 1e6 : 0.0; };
    std::printf("%d connections, one request each; %lld small requests\n", kConnections, static_cast<long long>(small.size()));
    report("small files (24 KiB), requests/s", "req/s", perSecond(oursSmall, small.size()),
           perSecond(theirsSmall, small.size()));
    report("1 GiB video, one tablet, MB/s", "MB/s", megabytes(oursOne), megabytes(theirsOne));
    report("1 GiB video, 10 tablets at once, MB/s", "MB/s", megabytes(oursTen), megabytes(theirsTen));
    // The rates are printed even then, but the exit status tells a script not to rely on them.
    if (failures > 0) {
        std::printf("%d requests failed\n", failures);
        return 1;
    }
    return 0;
}
