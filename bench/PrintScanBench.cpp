// A print-folder pass over 10,000 summary files that did not change since the last pass, against a
// bare walk of the same tree that lists every folder and stats every entry (the floor: the scan
// must at least see each file's size and times). The first pass, which reads every file, is shown
// too. Goal: an unchanged pass at most twice the bare walk.
//
// Usage: PrintScanBench [folder for the tree] [files] [rounds]

#include "printing/PrintFolderScan.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kFilesPerFolder = 100;

// Tablets' folders of printed sessions: each summary beside its print image's name, with a status.
bool writeTree(const QString& root, int files)
{
    const QByteArray date = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")).toUtf8();
    for (int i = 0; i < files; ++i) {
        const QString folder = root + QStringLiteral("/downloads/iPad %1").arg(i / kFilesPerFolder);
        if (i % kFilesPerFolder == 0 && !QDir().mkpath(folder))
            return false;
        QFile file(folder + QStringLiteral("/session_%1.xml").arg(i));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quillon_systems_photobooth name=\"iPad\" id=\"1\" "
                   "app=\"booth\">\n  <photo_information>\n    <date>" + date + "</date>\n    <time>12:00:00</time>\n"
                   "    <prints>1</prints>\n    <photos>\n      <photo>p1.jpg</photo>\n      <output md5=\""
                   "0123456789abcdef0123456789abcdef\">print_" + QByteArray::number(i) + ".jpg<status date=\"" + date
                   + "\" time=\"12:00:05\">printed</status></output>\n    </photos>\n  </photo_information>\n"
                   "</quillon_systems_photobooth>\n");
    }
    return true;
}

// Lists every folder and stats every entry by its full path.
long bareWalk(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 0;
    long entries = 0;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        const std::string path = folder + '/' + entry->d_name;
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0)
            continue;
        ++entries;
        if (S_ISDIR(status.st_mode))
            entries += bareWalk(path);
    }
    closedir(dir);
    return entries;
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir tree((args.size() > 1 ? args[1] : QDir::tempPath()) + QStringLiteral("/scanbench-XXXXXX"));
    const int files = args.size() > 2 ? args[2].toInt() : 10000;
    const int rounds = args.size() > 3 ? std::max(1, args[3].toInt()) : 21;
    if (!tree.isValid() || files <= 0 || !writeTree(tree.path(), files)) {
        std::fprintf(stderr, "usage: PrintScanBench [folder] [files] [rounds]\n");
        return 2;
    }

    PrintFolderScan scan;
    int queued = 0;
    int logged = 0;
    const auto pass = [&] {
        scan.ScanPrintFolder(tree.path(), 48, QDateTime::currentDateTime(), [&](const QString&) { ++queued; },
                             [&](const QString&) { ++logged; });
    };
    const double first = seconds(pass);
    const std::string root = QFile::encodeName(tree.path()).toStdString();
    long entries = 0;
    std::vector<double> ours;
    std::vector<double> floor;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(seconds(pass));
        floor.push_back(seconds([&] { entries = bareWalk(root); }));
    }
    if (queued != 0 || logged != 0) {
        std::fprintf(stderr, "unexpected: %d queued, %d logged\n", queued, logged);
        return 1;
    }
    const double unchanged = median(ours);
    const double walk = median(floor);
    std::printf("%d summary files (%ld entries), median of %d rounds\n", files, entries, rounds);
    std::printf("first pass (reads every file): %8.2f ms\n", first * 1e3);
    std::printf("unchanged pass:                %8.2f ms\n", unchanged * 1e3);
    std::printf("bare stat() walk:              %8.2f ms\n", walk * 1e3);
    std::printf("ratio (unchanged pass / walk): %.2f   goal <= 2.00\n", unchanged / walk);
    return 0;
}
