// LoadScreens on a screen folder of 300 screens (with keyboard files to read) beside a plain listing of
// the same folder that reads each image's size from its header only. Goal: at most 1.5 times the floor.

#include "MedianTime.h"
#include "touchscreen/TouchscreenEditor.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Writes a temporary folder of pictures and keyboard files, then takes the median time of two
// pieces of work over it. One builds a CTouchscreenEditor on settings whose path lies in that
// folder and calls LoadScreens; the other lists the picture names and asks QImageReader for their
// sizes. Both run in one process on the same files, so their times can be divided into the printed
// ratio.
constexpr int kRounds = 50;

void writeFolder(const QString& folder)
{
    QImage png(64, 48, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    QImage jpg(64, 48, QImage::Format_RGB32);
    jpg.fill(Qt::darkGreen);
    for (int i = 0; i < 140; ++i) {
        png.save(QStringLiteral("%1/ready_rdy%2_overlay.png").arg(folder).arg(i));
        jpg.save(QStringLiteral("%1/share_%2.jpg").arg(folder).arg(i));
    }
    // 20 keyboard images of 10 keyboards, each with its file of 40 keys.
    const char* keyboards[] = {"keyboard_email", "keyboard_text", "keyboard_sync", "survey1_keyboard",
                               "survey2_keyboard", "survey3_keyboard", "survey4_keyboard", "survey5_keyboard",
                               "survey6_keyboard", "survey7_keyboard"};
    // Two pictures for each of the 10 names make 20, which with the 280 from the loop above gives
    // the 300 screens.
    for (const char* keyboard : keyboards) {
        const QString name = QString::fromLatin1(keyboard);
        png.save(folder + u'/' + name + QStringLiteral("_lowercase.png"));
        png.save(folder + u'/' + name + QStringLiteral("_uppercase.png"));
        QByteArray xml = "<?xml version=\"1.0\"?><quillon_ravaz><keyboard_settings type=\"" + name.toUtf8() + "\">";
        // Keys start 2.5 apart and are 2.4 wide, so they never overlap: the last, k = 39, runs
        // from 97.5 to 99.9.
        for (int k = 0; k < 40; ++k)
            xml += "<key lowercase_action=\"" + QByteArray::number(k) + "\" uppercase_action=\"K\" x=\""
                + QByteArray::number(k * 2.5) + "\" y=\"60\" w=\"2.4\" h=\"8\"/>";
        xml += "</keyboard_settings></quillon_ravaz>";
        QFile file(folder + u'/' + name + QStringLiteral(".xml"));
        file.open(QIODevice::WriteOnly);
        file.write(xml);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin while it is
    // constructed. A platform already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    writeFolder(dir.path());
    CPhotoboothSettings settings;
    settings.settingsPath = dir.path() + QStringLiteral("/settings.xml");

    qsizetype listed = 0;
    const double ours = medianMs(kRounds, [&] {
        // A new editor in each run, so its construction is timed too and no screens held by an
        // earlier one are reused.
        CTouchscreenEditor editor(settings);
        editor.LoadScreens();
        listed = editor.screens().size();
    });
    qint64 pixels = 0;
    const double floor = medianMs(kRounds, [&] {
        const QStringList names = QDir(dir.path()).entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files);
        for (const QString& name : names) {
            const QSize size = QImageReader(dir.path() + u'/' + name).size();
            pixels += qint64(size.width()) * size.height();
        }
    });

    std::printf("LoadScreens on %lld screens: %.2f ms; listing with header-only size reads: %.2f ms; ratio %.2f "
                "(goal <= 1.5)\n",
                static_cast<long long>(listed), ours, floor, ours / floor);
    // The exit status is 1 if the listing matched no picture, as the sum then stays 0. The ratio
    // has no effect on it.
    return pixels > 0 ? 0 : 1;
}
