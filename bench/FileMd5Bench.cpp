// FileMd5Hex throughput on a 1 GiB file against md5sum on the same file, both from the page cache.
// Usage: FileMd5Bench [folder for the test file] [size in MiB]

#include "crypto/Digests.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

// Fills a file with pseudo-random blocks from a fixed seed, then hashes it in turn with FileMd5Hex
// in this process and with md5sum as a child process. The fastest run of each is kept, since
// delays from other work only ever add time. Speeds are printed only when the two digests agree,
// so a quick but wrong hash cannot pass. The temporary folder removes the file at the end.
bool writeTestFile(const QString& path, qint64 mebibytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (qint64 i = 0; i < mebibytes; ++i) {
        random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

// Seconds for one run of md5sum, or a negative value when it fails; its digest goes to *digest.
double timeMd5sum(const QString& path, QString* digest)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    // Starting the process is inside the timed part, which matters little for a large file but
    // favours FileMd5Hex on a very small one.
    process.start(QStringLiteral("md5sum"), {path});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    const double seconds = timer.nsecsElapsed() / 1e9;
    *digest = QString::fromLatin1(process.readAllStandardOutput().left(32));
    return seconds;
}

double timeOurs(const QString& path, QString* digest)
{
    QElapsedTimer timer;
    timer.start();
    *digest = FileMd5Hex(path);
    return timer.nsecsElapsed() / 1e9;
}

long maxResidentKiB()
{
    // On Linux ru_maxrss is the peak in KiB and never falls. The difference taken in main()
    // therefore shows only growth beyond the earlier peak, and memory reused below it stays
    // invisible.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir(args.size() > 1 ? args[1] + QStringLiteral("/md5bench-XXXXXX")
                                      : QDir::tempPath() + QStringLiteral("/md5bench-XXXXXX"));
    const qint64 mebibytes = args.size() > 2 ? args[2].toLongLong() : 1024;
    // A size that is not a number converts to 0, so it ends in the usage message like a negative
    // one.
    if (!dir.isValid() || mebibytes <= 0) {
        std::fprintf(stderr, "usage: FileMd5Bench [folder] [MiB]\n");
        return 2;
    }
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    std::printf("writing %lld MiB test file...\n", static_cast<long long>(mebibytes));
    if (!writeTestFile(path, mebibytes)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    const long residentBefore = maxResidentKiB();

    // Warm the page cache, then take the best of three alternating runs of each.
    QString ours;
    QString theirs;
    timeMd5sum(path, &theirs);
    // Starts above any real time, so the first run always replaces it.
    double bestOurs = 1e30;
    double bestTheirs = 1e30;
    for (int run = 0; run < 3; ++run) {
        bestOurs = std::min(bestOurs, timeOurs(path, &ours));
        const double seconds = timeMd5sum(path, &theirs);
        if (seconds < 0) {
            std::fprintf(stderr, "md5sum failed\n");
            return 1;
        }
        bestTheirs = std::min(bestTheirs, seconds);
    }
    if (ours != theirs) {
        std::fprintf(stderr, "digests differ: %s vs %s\n", qPrintable(ours), qPrintable(theirs));
        return 1;
    }
    // Converts MiB to decimal megabytes: 1024 MiB is 1073.7 MB.
    const double megabytes = double(mebibytes) * 1048576.0 / 1e6;
    std::printf("FileMd5Hex: %8.1f MB/s (%.3f s)\n", megabytes / bestOurs, bestOurs);
    std::printf("md5sum:     %8.1f MB/s (%.3f s)\n", megabytes / bestTheirs, bestTheirs);
    // Both hash the same bytes, so the speed ratio is the inverse of the times: 2.0 s for md5sum
    // and 1.6 s for ours give 1.25.
    std::printf("ratio (ours / md5sum): %.2f   goal >= 0.90\n", bestTheirs / bestOurs);
    std::printf("peak memory growth while hashing: %ld KiB\n", maxResidentKiB() - residentBefore);
    return 0;
}
