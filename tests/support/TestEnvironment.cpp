/*
 * Gives tests their paths, runs child programs and moves the process into its own network
 * namespace. Paths are read from environment variables on each call, so they follow the values set
 * at that moment. When the namespace is refused, the reason is stored for privateNetworkRefusal()
 * to hand out later.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TestEnvironment {

namespace {

// A static inside a function is built on first use, so it is ready even when enterPrivateNetwork()
// runs during static initialisation.
QString& privateNetworkFailure()
{
    static QString failure;
    return failure;
}

} // namespace

QString home()
{
    return qEnvironmentVariable("HOME");
}

QString fixture(const QString& relativePath)
{
    return qEnvironmentVariable("QUILLON_FIXTURES") + u'/' + relativePath;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int runProgram(const QString& program, const QStringList& arguments, QByteArray* output, int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs))
        return -1;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    // Reached only when the program has ended, so *output keeps its old value after a failed start
    // or a timeout. A crash still delivers its output but returns -1.
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool enterPrivateNetwork()
{
    if (unshare(CLONE_NEWNET) != 0) {
        privateNetworkFailure() = QStringLiteral("%1: %2 (unshare: %3)")
                                      .arg(QString::fromLatin1(kNeedsRoot),
                                           geteuid() == 0 ? QStringLiteral("not allowed here")
                                                          : QStringLiteral("not running as root"),
                                           QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    // A new namespace starts with "lo" down. The flags are read first and IFF_UP is added to them,
    // so the others stay as they were.
    const bool up = fd >= 0 && ioctl(fd, SIOCGIFFLAGS, &request) == 0
        && (request.ifr_flags |= IFF_UP, ioctl(fd, SIOCSIFFLAGS, &request) == 0);
    if (fd >= 0)
        close(fd);
    return up;
}

QString privateNetworkRefusal()
{
    return privateNetworkFailure();
}

} // namespace TestEnvironment
