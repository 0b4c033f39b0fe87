// Sending email requests: 200 queued requests, each with its own 3 MB photo, through the hub's
// sender to a local SMTP server (STARTTLS and login), beside Python's smtplib sending the very
// messages the hub made to the same server, one connection per message in both.
#include "core/HubState.h"
#include "crypto/StoredSecretCipher.h"
#include "email/EmailQueue.h"
#include "email/EmailSender.h"
#include "email/SentRecord.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int kRequests = 200;
const QString kFixtures = QStringLiteral(QUILLON_SOURCE_DIR "/tests/fixtures/Harborline/email/");
const QString kPython = QStringLiteral("/usr/bin/python3");

// Reads the process's peak resident memory, in kB, from Linux's status file. The peak never falls,
// so a later reading includes everything before it. Without a VmHWM line the result is 0.
long peakRssKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

// A photo of about 3 MB: noise does not compress.
QByteArray photoBytes()
{
    QImage image(2000, 1500, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on each run, which keeps runs comparable.
    std::mt19937 random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 92);
    return bytes;
}

// Waits without a time limit. A program that cannot be started or that ends with a non-zero code
// gives false; its error text arrives in output together with its normal output, because the
// channels are merged.
bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(-1))
        return false;
    if (output)
        *output = process.readAll();
    return process.exitCode() == 0;
}

QStringList messageFiles(const QString& folder)
{
    QStringList files;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name))
        files.append(folder + u'/' + name);
    return files;
}

} // namespace

// Sets up a certificate authority and a mail server, writes the requests, times the hub's pass,
// then has Python send the resulting messages and prints both rates. A failed step ends the run
// with 1 before any rate is printed.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString store = work.filePath(QStringLiteral("store"));
    const QString mail = work.filePath(QStringLiteral("mail"));
    QDir().mkpath(store);
    QDir().mkpath(mail);
    // The script gets the work folder, where ca.pem, server.pem and server.key are looked up
    // afterwards.
    if (!run(kPython, {kFixtures + QStringLiteral("make_ca.py"), work.path()})) {
        std::fprintf(stderr, "cannot make the test authority\n");
        return 1;
    }
    // OpenSSL reads its default authorities from this variable, so it has to be set before the
    // first TLS connection.
    qputenv("SSL_CERT_FILE", QFile::encodeName(work.filePath(QStringLiteral("ca.pem"))));
    QProcess server;
    server.start(kPython, {kFixtures + QStringLiteral("smtp_server.py"), QStringLiteral("--cert"),
                           work.filePath(QStringLiteral("server.pem")), QStringLiteral("--key"),
                           work.filePath(QStringLiteral("server.key")), QStringLiteral("--out"), store,
                           QStringLiteral("--user"), QStringLiteral("hub"), QStringLiteral("--password"),
                           QStringLiteral("pw")});
    QByteArray banner;
    // Output can arrive in pieces, so reading goes on until a whole line is there. Each wait lasts
    // at most 20 seconds, and a server that has exited ends the loop too.
    while (!banner.contains('\n') && server.waitForReadyRead(20000))
        banner += server.readAll();
    // A line "PORT 2525" gives 2525. Text that is not a number gives 0, which the next check
    // reports together with what the server printed.
    const int port = banner.mid(banner.indexOf("PORT ") + 5).trimmed().toInt();
    if (port <= 0) {
        std::fprintf(stderr, "the SMTP server did not start: %s\n", banner.constData());
        return 1;
    }

    const QByteArray photo = photoBytes();
    // Both files are closed at the end of each round, so their contents are written out before the
    // folder is scanned. Request 7 names photo7.jpg, so no two requests share an attachment file.
    for (int i = 0; i < kRequests; ++i) {
        QFile file(mail + QStringLiteral("/photo%1.jpg").arg(i));
        file.open(QIODevice::WriteOnly);
        file.write(photo);
        QFile request(mail + QStringLiteral("/request%1.xml").arg(i));
        request.open(QIODevice::WriteOnly);
        // The HTML is escaped because it is carried as text inside the XML element.
        request.write("<quillon_systems_photobooth name=\"iPad\" id=\"1\" app=\"a\"><email_info>"
                      "<to>guest@example.com</to><subject>Photo " + QByteArray::number(i)
                      + "</subject><html_text>&lt;p&gt;Your photo&lt;/p&gt;&lt;img src=\"{image}\"&gt;</html_text>"
                        "<attachments><file index=\"1\">photo" + QByteArray::number(i)
                      + ".jpg</file></attachments></email_info></quillon_systems_photobooth>");
    }

    auto state = std::make_shared<HubState>();
    HubSettings settings;
    settings.sendEmails = true;
    settings.emailServer = QStringLiteral("127.0.0.1");
    settings.emailPort = port;
    settings.emailUsername = QStringLiteral("hub");
    // The settings hold the password in encrypted form, so the plain one must not be put here.
    settings.emailPassword = EncryptStoredSecret(QStringLiteral("pw"));
    settings.emailFromAddr = QStringLiteral("booth@example.com");
    state->SetSettings(settings);
    state->SetSendingEnabled(true);
    SentRecord record(work.filePath(QStringLiteral("sent.jsonl")));
    EmailQueue queue(record, [](const QString&) {});
    EmailSender sender(state, queue, record);
    // Taken after the photo was generated and encoded, so that work is already part of the first
    // peak.
    const long rssBefore = peakRssKb();
    QElapsedTimer ours;
    ours.start();
    // The scan is inside the timed span, so reading the requests counts towards the hub's time.
    queue.ScanEmailFolder(mail);
    // The time passed in lies ahead by the minimum age, so requests written a moment ago are old
    // enough to send without waiting.
    sender.SendQueuedEmails(QDateTime::currentSecsSinceEpoch() + EmailSender::kMinimumAgeSeconds);
    const double ourSeconds = ours.nsecsElapsed() / 1e9;
    // Listed before the replay, which sends to the same server, so the list holds just the hub's
    // messages.
    const QStringList finished = messageFiles(store);
    // Both the hub's counter and the stored files must reach 200, or the rates would compare
    // different amounts of work.
    if (state->Counters().emailsSent != kRequests || finished.size() != kRequests) {
        std::fprintf(stderr, "only %d of %d mails were sent\n", state->Counters().emailsSent, kRequests);
        return 1;
    }

    QByteArray output;
    if (!run(kPython, QStringList{QStringLiteral(QUILLON_SOURCE_DIR "/bench/smtp_replay.py"), QString::number(port),
                                  work.filePath(QStringLiteral("ca.pem")), QStringLiteral("hub"), QStringLiteral("pw")}
                          + finished,
             &output)) {
        std::fprintf(stderr, "smtplib failed: %s\n", output.constData());
        return 1;
    }
    // Takes the number after "SECONDS " from the script's output, so the peer's time is the
    // script's own figure and not the life of its process.
    const double peerSeconds = output.mid(output.indexOf("SECONDS ") + 8).trimmed().toDouble();
    server.kill();
    server.waitForFinished();

    // With 200 mails, 4 seconds give 50 mails/s. A printed ratio above 1 means the hub was faster.
    const double ourRate = kRequests / ourSeconds;
    const double peerRate = kRequests / peerSeconds;
    std::printf("%d requests with a %.1f MB photo each, STARTTLS and login, one connection per mail\n", kRequests,
                photo.size() / 1e6);
    std::printf("hub sender (read, check, build MIME, send): %.1f mails/s (%.2f s)\n", ourRate, ourSeconds);
    std::printf("Python smtplib, the same finished messages:  %.1f mails/s (%.2f s)\n", peerRate, peerSeconds);
    std::printf("ratio: %.2f\n", ourRate / peerRate);
    // The count check above guarantees that finished is not empty here, so first() has an element.
    std::printf("peak memory: %ld kB before the pass, %ld kB after (one message is about %.0f kB)\n", rssBefore,
                peakRssKb(), QFileInfo(finished.first()).size() / 1024.0);
    return 0;
}
