// WriteManifest over a folder of 1,000 media files (2 GB in all) against md5sum over the same
// files, both from the page cache.
// Usage: ManifestBench [folder for the test files] [files] [MiB per file]

#include "manifest/Manifest.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Fills a folder with numbered clips of pseudo-random data, then alternates md5sum over the list
// of paths with WriteManifest on the same folder. WriteManifest is given only the path of a
// settings file beside the clips, so it has to find them itself, while md5sum gets them as
// arguments. The best of three runs counts for each, and a failure on either side ends the program
// without a result.
bool writeFiles(const QString& folder, int count, qint64 mebibytes, QStringList* paths)
{
    QByteArray block(1 << 20, Qt::Uninitialized);
    QRandomGenerator random(11);
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/clip%1.mp4").arg(i, 4, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (qint64 m = 0; m < mebibytes; ++m) {
            random.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
            if (file.write(block) != block.size())
                return false;
        }
        paths->append(path);
    }
    return true;
}

double timeMd5sum(const QStringList& paths)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    // Discards the digests, so no output piles up in this process. All paths go to one md5sum
    // process, which keeps its start-up cost to a single one per run.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("md5sum"), paths);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir dir((args.size() > 1 ? args[1] : QDir::tempPath()) + QStringLiteral("/manifestbench-XXXXXX"));
    const int count = args.size() > 2 ? args[2].toInt() : 1000;
    const qint64 mebibytes = args.size() > 3 ? args[3].toLongLong() : 2;
    // Arguments that are not numbers convert to 0 and are refused here together with negative
    // ones.
    if (!dir.isValid() || count <= 0 || mebibytes <= 0) {
        std::fprintf(stderr, "usage: ManifestBench [folder] [files] [MiB per file]\n");
        return 2;
    }
    std::printf("writing %d files of %lld MiB...\n", count, static_cast<long long>(mebibytes));
    std::fflush(stdout);
    QStringList paths;
    if (!writeFiles(dir.path(), count, mebibytes, &paths)) {
        std::fprintf(stderr, "cannot write the test files\n");
        return 1;
    }
    // Only the path is made; nothing here creates the file. It lies in the clips' folder.
    const QString settings = dir.filePath(QStringLiteral("settings.xml"));

    timeMd5sum(paths); // warm the page cache
    double ours = 1e9;
    double theirs = 1e9;
    for (int run = 0; run < 3; ++run) {
        const double md5sum = timeMd5sum(paths);
        if (md5sum < 0) {
            std::fprintf(stderr, "md5sum failed\n");
            return 1;
        }
        theirs = std::min(theirs, md5sum);
        // Started after md5sum has finished, so the two never compete for the disk or the
        // processor.
        QElapsedTimer timer;
        timer.start();
        QString error;
        if (!WriteManifest(settings, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        ours = std::min(ours, timer.nsecsElapsed() / 1e9);
    }
    // Counts only the clips: 1000 files of 2 MiB are 2097 MB. The 64-bit file size keeps the
    // product from overflowing an int.
    const double megabytes = count * mebibytes * 1048576.0 / 1e6;
    // Both speeds use the same amount of data, so the ratio is md5sum's time over ours, and above
    // 1 means WriteManifest was faster.
    std::printf("WriteManifest %8.1f MB/s   md5sum %8.1f MB/s   ratio %.2f (best of 3, %d files, %.0f MB)\n",
                megabytes / ours, megabytes / theirs, theirs / ours, count, megabytes);
    return 0;
}
