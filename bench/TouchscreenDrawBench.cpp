// One frame of the touchscreen editor (DrawScreen) at 2048x1536 with 50 touch areas, their captions and
// the selection's handles, shown in a window, beside its floor: a bare composite of the same layers
// (checkerboard, the screen JPEG and its PNG overlay stretched onto a 2048x1536 canvas) shown in the same
// window rectangle, which is what a frame costs that shows the screen and nothing on it.
// Goal: at most 2 times the floor.

#include "MedianTime.h"
#include "touchscreen/TouchscreenEditor.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kRounds = 60;

// A photo-like screen and an overlay that is transparent in the middle, as themes make them.
void writeLayers(const QString& folder)
{
    QImage screen(2048, 1536, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < screen.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(screen.scanLine(y));
        for (int x = 0; x < screen.width(); ++x)
            line[x] = qRgb((x / 8) & 0xFF, (y / 6) & 0xFF, int(random.bounded(64)));
    }
    screen.save(folder + QStringLiteral("/ready.jpg"), "JPEG", 90);
    QImage overlay(2048, 1536, QImage::Format_ARGB32);
    overlay.fill(QColor(20, 40, 200, 255));
    QPainter painter(&overlay);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(200, 150, 1648, 1236, Qt::transparent);
    painter.end();
    overlay.save(folder + QStringLiteral("/ready_overlay.png"));
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    writeLayers(dir.path());

    CPhotoboothSettings settings;
    settings.settingsPath = dir.path() + QStringLiteral("/settings.xml");
    settings.isLandscape = true;
    const char* names[] = {"stillsStart", "qrRepeat", "standBy", "stillsToGif", "colorStyle", "nextStyle",
                           "profile1", "profile2", "zoomIn", "zoomOut"};
    for (int i = 0; i < 50; ++i) {
        settings.touch_screen_settings.append(
            {{double(i % 10) * 9.5, double(i / 10) * 18, 9, 15}, QString::fromLatin1(names[i % 10])});
    }
    CTouchscreenEditor editor(settings);
    editor.Open();
    editor.SelectScreen(QStringLiteral("ready_overlay.png"));
    editor.setDisplayRect({280, 0, 1024, 768});
    editor.setSelectedItem(7);
    QImage window(1304, 768, QImage::Format_RGB32);
    window.fill(Qt::lightGray);
    const double frame = medianMs(kRounds, [&] {
        QPainter painter(&window);
        editor.DrawScreen(painter);
    });

    const QImage bottom(dir.path() + QStringLiteral("/ready.jpg"));
    const QImage top = QImage(dir.path() + QStringLiteral("/ready_overlay.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage tile(50, 50, QImage::Format_RGB32);
    tile.fill(Qt::white);
    QPainter(&tile).fillRect(0, 0, 25, 25, QColor(210, 210, 210));
    const QBrush checkerboard(tile);
    QImage canvas(2048, 1536, QImage::Format_RGB32);
    const double floor = medianMs(kRounds, [&] {
        QPainter painter(&canvas);
        painter.fillRect(canvas.rect(), checkerboard);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(canvas.rect(), bottom);
        painter.drawImage(canvas.rect(), top);
        painter.end();
        QPainter shown(&window);
        shown.setRenderHint(QPainter::SmoothPixmapTransform);
        shown.drawImage(editor.displayRect(), canvas);
    });

    std::printf("DrawScreen 2048x1536, 50 areas: %.2f ms; bare composite of its layers: %.2f ms; ratio %.2f (goal <= 2)\n",
                frame, floor, frame / floor);
    return 0;
}
