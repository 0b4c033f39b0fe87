// Each report over a tree of 10,000 booth files (sessions with survey answers, email and text
// requests, a few foreign and broken files, made by the report tests' generator), beside the floor
// of parsing the same files with pugixml alone (load_file on each path, the paths listed
// beforehand). Best of several rounds on a warm cache. Goal: each report at most 1.5 times the floor.
//
// Usage: ReportBench [files] [rounds]

#include "reports/ReportProgress.h"
#include "reports/SharingLogsReport.h"
#include "reports/StatisticsReport.h"
#include "reports/SurveyReport.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double bestSeconds(int rounds, const std::function<void()>& run)
{
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;

    QTemporaryDir tree;
    const QString generator =
        QStringLiteral(QUILLON_SOURCE_DIR "/tests/fixtures/Harborline/reports/make_report_tree.py");
    if (QProcess::execute(QStringLiteral("python3"), {generator, tree.path(), QString::number(files)}) != 0) {
        std::fprintf(stderr, "the tree generator failed (python3 %s)\n", qPrintable(generator));
        return 1;
    }
    std::printf("\n");

    std::vector<std::string> paths;
    QDirIterator it(tree.path(), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.push_back(it.next().toStdString());

    size_t parsed = 0;
    const double floor = bestSeconds(rounds, [&] {
        parsed = 0;
        for (const std::string& path : paths) {
            pugi::xml_document document;
            if (document.load_file(path.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single))
                ++parsed;
        }
    });
    std::printf("%zu files (%zu well-formed), best of %d rounds\n", paths.size(), parsed, rounds);
    std::printf("%-16s %10.1f ms\n", "pugixml alone", floor * 1000);

    const QString base = tree.path();
    const std::pair<const char*, std::function<std::unique_ptr<XmlReport>(ReportProgress&)>> reports[] = {
        {"Sharing Logs", [](ReportProgress& progress) { return std::make_unique<SharingLogsReport>(progress); }},
        {"Statistics", [](ReportProgress& progress) { return std::make_unique<StatisticsReport>(progress); }},
        {"Survey Results", [&base](ReportProgress& progress) { return std::make_unique<SurveyReport>(progress, base, true); }},
    };
    for (const auto& [name, make] : reports) {
        qsizetype length = 0;
        const double seconds = bestSeconds(rounds, [&] {
            ReportProgress progress;
            const std::unique_ptr<XmlReport> report = make(progress);
            length = RunReport(*report, base, progress).size();
        });
        std::printf("%-16s %10.1f ms   ratio %.2f   (%lld characters)\n", name, seconds * 1000, seconds / floor,
                    static_cast<long long>(length));
    }
    return 0;
}
