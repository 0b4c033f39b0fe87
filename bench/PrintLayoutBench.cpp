// One full redraw of the print layout editor's page (1800 x 1200, ten items, a 4000 x 3000 background
// and a full-page overlay) and its copy into a window of the page's size, against the bare copy of the
// drawn page into the same window: what every paint costs at the least.
// Usage: PrintLayoutBench [rounds]

#include "printlayout/PrintLayoutEditor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <vector>

namespace {

bool writePictures(const QString& folder)
{
    QImage background(4000, 3000, QImage::Format_RGB32);
    background.fill(QColor(40, 90, 160));
    QImage overlay(1800, 1200, QImage::Format_ARGB32);
    overlay.fill(Qt::transparent);
    QPainter painter(&overlay);
    painter.fillRect(0, 0, 1800, 150, QColor(255, 255, 255, 220));
    painter.fillRect(0, 1050, 1800, 150, QColor(255, 255, 255, 220));
    painter.end();
    QImage logo(600, 300, QImage::Format_ARGB32);
    logo.fill(QColor(200, 30, 30, 180));
    return background.save(folder + QStringLiteral("/background.jpg"), "JPEG", 90)
        && overlay.save(folder + QStringLiteral("/overlay.png")) && logo.save(folder + QStringLiteral("/logo_brand.png"));
}

CPhotoboothSettings layout(const QString& folder)
{
    CPhotoboothSettings settings;
    settings.settingsPath = folder + QStringLiteral("/settings.xml");
    settings.printSize = {1800, 1200};
    for (int i = 0; i < 6; ++i) {
        CPhoto photo;
        photo.photoNumber = i;
        photo.rect = {300.0 + (i % 3) * 600, 350.0 + (i / 3) * 500, 500, 375};
        photo.angle = i * 7;
        photo.crop = i == 2;
        photo.cropRect = {10, 10, 80, 80};
        settings.print_layout.append(photo);
    }
    for (int i = 0; i < 2; ++i) {
        CPhoto logo;
        logo.overlayFile = QStringLiteral("logo_brand.png");
        logo.rect = {450.0 + i * 900, 1100, 300, 150};
        logo.angle = i ? 355 : 0;
        settings.print_layout.append(logo);
    }
    CQRCode code;
    code.rect = {1650, 1050, 200, 200};
    settings.print_QR_codes.append(code);
    CCaption caption;
    caption.text = QStringLiteral("Anna & Ben, 12 June");
    caption.x = 900;
    caption.y = 40;
    caption.pointSize = 48;
    caption.alignment = QStringLiteral("center");
    settings.print_captions.append(caption);
    return settings;
}

// Processor time of every thread of the program, in milliseconds: on a busy machine the wall clock
// also counts the waits for the painting threads.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void measure(PrintLayoutEditor& editor, const QSize& client, int rounds)
{
    QImage window(client, QImage::Format_RGB32);
    const auto copy = [&] {
        QPainter painter(&window);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(editor.pageRect(), editor.canvas());
    };
    editor.render();
    copy();

    std::vector<double> redraws;
    std::vector<double> blits;
    std::vector<double> redrawsCpu;
    std::vector<double> blitsCpu;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        double cpu = cpuMilliseconds();
        timer.start();
        editor.render();
        copy();
        redraws.push_back(timer.nsecsElapsed() / 1e6);
        redrawsCpu.push_back(cpuMilliseconds() - cpu);
        cpu = cpuMilliseconds();
        timer.start();
        copy();
        blits.push_back(timer.nsecsElapsed() / 1e6);
        blitsCpu.push_back(cpuMilliseconds() - cpu);
    }
    // The fastest round is what the work costs when nothing else runs; the median what a busy machine gives.
    const double fastRedraw = *std::min_element(redraws.begin(), redraws.end());
    const double fastBlit = *std::min_element(blits.begin(), blits.end());
    const QRect page = editor.pageRect();
    std::printf("page of 1800 x 1200 shown at %d x %d        median     fastest   (of %d rounds)\n", page.width(),
                page.height(), rounds);
    std::printf("  full redraw (10 items, background, overlay) %7.3f ms  %7.3f ms\n", median(redraws), fastRedraw);
    std::printf("  bare blit of the drawn page                 %7.3f ms  %7.3f ms\n", median(blits), fastBlit);
    std::printf("  ratio                                       %7.2f     %7.2f      (goal: at most 4)\n",
                median(redraws) / median(blits), fastRedraw / fastBlit);
    std::printf("  processor time ratio (all threads)          %7.2f\n", median(redrawsCpu) / median(blitsCpu));
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 200;
    QTemporaryDir dir;
    if (!dir.isValid() || !writePictures(dir.path())) {
        std::fprintf(stderr, "cannot write the test pictures\n");
        return 1;
    }
    PrintLayoutEditor editor(layout(dir.path()));
    editor.live().selectedPhotos.Insert(1);
    // The page at its own size, and in the editor maximised on a 1920 x 1080 screen.
    for (const QSize client : {QSize(2100, 1250), QSize(1920, 1050)}) {
        editor.layoutPage(client, 270);
        measure(editor, client, rounds);
    }
    return 0;
}
