// Composing a 4x6 inch page at 300 dpi (1200 x 1800 pixels) from a 12-megapixel JPEG, as the print
// thread does (decode, turn to the page, fit, place), against ImageMagick resizing the same JPEG to
// the same size: `convert in.jpg -resize 1800x1200 out.ppm`, run as a program (its start included).
// Also shown: the whole document the print server gets (composition plus the lossless PDF page).
// Goal: composition no slower than ImageMagick.
//
// Needs ImageMagick's convert (Debian: imagemagick); QUILLON_CONVERT names another program for it.
// Usage: PageComposeBench [rounds]

#include "printing/PageComposer.h"
#include "printing/PagePdf.h"
#include "printing/PrintImageFile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr QSize kPhoto{4000, 3000};

// A photo-like picture: smooth gradients with fine noise, so the JPEG is as large as a camera's.
QImage photo()
{
    QImage image(kPhoto, QImage::Format_RGB32);
    QRandomGenerator random(12);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = int(random.bounded(24));
            line[x] = qRgb((x / 16 + noise) & 255, (y / 12 + noise) & 255, ((x + y) / 28 + noise) & 255);
        }
    }
    return image;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double seconds(const std::function<bool()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    if (!work())
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

PrinterSetup photoPrinter()
{
    PrinterSetup setup;
    setup.printerName = QStringLiteral("bench");
    setup.pageLayout = QPageLayout(QPageSize(QSizeF(4, 6), QPageSize::Inch, QStringLiteral("4x6in")),
                                   QPageLayout::Portrait, QMarginsF());
    setup.resolution = 300;
    return setup;
}

// What the print thread does between the checksum and the document.
bool compose(const QString& path, const PrinterSetup& setup, QImage* page, const QString& pdf = QString())
{
    PrintImageFile file;
    if (!file.Open(path))
        return false;
    const QImage image = file.Decode();
    const PagePlan plan = PageComposer::PlanPage(image.size(), setup.PrintableSize(), setup.PhysicalSize(),
                                                 PageOptions{false, true, true});
    const QImage picture = PageComposer::PreparePicture(image, plan);
    if (!pdf.isEmpty())
        return PagePdf::WritePage(pdf, picture, plan, setup, QStringLiteral("bench"));
    *page = PageComposer::ComposePage(picture, plan);
    return !page->isNull();
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const QString convert = qEnvironmentVariableIsSet("QUILLON_CONVERT") ? qEnvironmentVariable("QUILLON_CONVERT")
                                                                          : QStringLiteral("convert");
    QTemporaryDir folder;
    const QString jpeg = folder.filePath(QStringLiteral("in.jpg"));
    if (!photo().save(jpeg, "JPEG", 92)) {
        std::fprintf(stderr, "cannot write the test photo\n");
        return 1;
    }
    const PrinterSetup setup = photoPrinter();
    const QString ppm = folder.filePath(QStringLiteral("out.ppm"));
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));

    std::vector<double> ours;
    std::vector<double> document;
    std::vector<double> theirs;
    QImage page;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(seconds([&] { return compose(jpeg, setup, &page); }));
        document.push_back(seconds([&] { return compose(jpeg, setup, nullptr, pdf); }));
        theirs.push_back(seconds([&] {
            QProcess process;
            process.start(convert, {jpeg, QStringLiteral("-resize"), QStringLiteral("1800x1200"), ppm});
            return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        }));
        if (ours.back() < 0 || document.back() < 0 || theirs.back() < 0) {
            std::fprintf(stderr, "a run failed (is ImageMagick's %s installed?)\n", qPrintable(convert));
            return 1;
        }
    }
    const double composition = median(ours);
    const double peer = median(theirs);
    std::printf("12-megapixel JPEG to a 4x6 inch page at 300 dpi (%dx%d), median of %d rounds\n", page.width(),
                page.height(), rounds);
    std::printf("compose (decode, turn, fit, place):   %7.1f ms\n", composition * 1e3);
    std::printf("whole document (compose + PDF page):  %7.1f ms\n", median(document) * 1e3);
    std::printf("convert -resize 1800x1200 out.ppm:    %7.1f ms\n", peer * 1e3);
    std::printf("ratio (compose / convert): %.2f   goal <= 1.00\n", composition / peer);
    return 0;
}
