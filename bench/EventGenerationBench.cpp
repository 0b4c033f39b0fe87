// Generating a whole event (screens, settings, manifest, event info) at 2048x2732 beside its floor: PNG-encoding the same images alone, one
// after the other with QImageWriter (each distinct image once), which is what writing the screens costs
// without drawing anything. Two events: the worst case (photos or GIFs with separate ready screens,
// every style and mirror, every confirmation and share screen) and a plain photo event. The generation
// encodes in a few worker threads, so it may well beat the single-threaded floor.
// Goal: at most 1.5 times the floor for both.

#include "model/PhotoboothSettings.h"
#include "screens/EventGenerator.h"
#include "screens/ReadyOptions.h"
#include "wizard/EventSkeleton.h"
#include "wizard/SetupAnswers.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Builds synthetic themes and two sets of setup answers, times event generation for each, then
// times re-encoding what that generation wrote. The two timings are linked by the files on disk:
// the floor is measured on images read back from the last generation round, so generation has to
// run first. Setup such as clearing folders stays outside the timed part. All output lives in one
// temporary folder, with the themes written once and the event and floor folders emptied before
// each round.
constexpr int kWidth = 2048;
constexpr int kHeight = 2732;
constexpr int kRounds = 3;

// Runs before() ahead of each round but starts the clock after it, so clearing folders never
// counts. After sorting, index kRounds / 2 is 1 of 0 to 2, the middle value: rounds of 900, 870
// and 1400 ms give 900, and one slow round does not shift the result.
double medianMs(const std::function<void()>& before, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        before();
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[kRounds / 2];
}

// The base names of the button files: 19 fixed ones, then the selected and unselected name of
// every style and mirror option. The options come from the same lists the screens use, so a new
// entry there gets its theme picture here without a change.
QStringList themeButtons()
{
    QStringList names{u"menu"_s, u"gallery"_s, u"exit"_s, u"photo_start"_s, u"gif"_s, u"preview_accept"_s,
                      u"preview_reject"_s, u"print_confirm"_s, u"print_cancel"_s, u"plus"_s, u"minus"_s,
                      u"email"_s, u"airdrop"_s, u"mms"_s, u"share_cancel"_s, u"gif_start"_s, u"photo"_s,
                      u"gif_confirm"_s, u"gif_reject"_s};
    for (const ReadyOption& option : kStyleList)
        names << QString(option.selected) << QString(option.unselected);
    for (const ReadyOption& option : kMirrorList)
        names << QString(option.selected) << QString(option.unselected);
    return names;
}

// Buttons as themes draw them: a rounded, shaded plate with a label, placed over the screen.
void writeTheme(const QString& folder)
{
    const QStringList names = themeButtons();
    for (qsizetype i = 0; i < names.size(); ++i) {
        QImage image(360, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient shade(0, 0, 0, 160);
        // Steps the hue by 37 degrees per button and wraps at 360, so neighbours differ in colour:
        // button 10 gets 370 % 360 = 10.
        shade.setColorAt(0, QColor::fromHsv(int(i * 37 % 360), 160, 240));
        shade.setColorAt(1, QColor::fromHsv(int(i * 37 % 360), 220, 150));
        painter.setBrush(shade);
        painter.setPen(QPen(Qt::white, 6));
        painter.drawRoundedRect(QRectF(4, 4, 352, 152), 40, 40);
        painter.setFont(QFont(u"Liberation Sans"_s, 28, QFont::Bold));
        painter.drawText(image.rect(), Qt::AlignCenter, names[i]);
        // Ends painting before the image is saved below, so that nothing is still drawing on it
        // when it is read.
        painter.end();
        // Puts a placement code into the file name. The number after L cycles through 10, 30, 50,
        // 70 and 90, and the one after T grows by 11 every five names through the integer
        // division. Button 7, print_confirm, gets 10 + 2 * 20 = 50 and 8 + 1 * 11 = 19, so its
        // file ends in _{W16%L50%T19%}.png.
        const QString code = u"_{W16%L"_s + QString::number(10 + (i % 5) * 20) + u"%T"_s +
                             QString::number(8 + (i / 5) * 11) + u"%}.png"_s;
        image.save(QDir(folder).filePath(names[i] + code));
    }
    // The animations are 64 KiB of the letter g without a GIF header. They only serve as files to
    // be found and handled as bytes, not as pictures to decode.
    for (const char* animation : {"processing", "ready", "1", "2", "3", "preview", "confirm_printing", "share",
                                  "gif_ready", "gif_countdown", "gif_capture", "gif_processing", "gif_playback",
                                  "gif_share"}) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(animation) + u".gif"_s));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(64 * 1024, 'g'));
    }
}

SetupAnswers worstCase()
{
    // Theme, device and orientation are left unset here because measure() fills them in the same
    // way for both events.
    SetupAnswers answers;
    answers.eventName = u"Worst"_s;
    answers.mode = 1;
    answers.addStyles = true;
    answers.addMirroring = true;
    answers.menuForOptions = false;
    answers.separateReadyScreens = true;
    answers.numPhotos = 3;
    answers.previewPhotos = true;
    answers.previewConfirmation = true;
    answers.displayConfirmation = true;
    answers.printCopies = 4;
    answers.slideshow = true;
    answers.displayGifConfirmation = true;
    answers.email = true;
    answers.text = true;
    answers.airdrop = true;
    answers.addGallery = true;
    return answers;
}

SetupAnswers plainEvent()
{
    // Whatever is not assigned here keeps the default of SetupAnswers, so a changed default also
    // changes what this case measures.
    SetupAnswers answers;
    answers.eventName = u"Plain"_s;
    answers.mode = 0;
    answers.addStyles = false;
    answers.addMirroring = false;
    return answers;
}

// Returns the settings folder.
QString generate(const SetupAnswers& answers, const QString& themesFolder, const QString& eventsRoot)
{
    // Building the skeleton and creating the folders are part of the timed work, not only the
    // drawing and encoding in GenerateEvent.
    EventSkeleton skeleton = BuildEventSkeleton(answers, CPhotoboothSettings(), eventsRoot, themesFolder);
    QString error;
    if (!CreateEventFolders(skeleton, &error))
        std::fprintf(stderr, "%s\n", qPrintable(error));
    GenerateEvent(skeleton, answers);
    return skeleton.settingsFolder;
}

// Every distinct PNG the generation wrote, decoded as the canvases hold them.
std::vector<QImage> writtenImages(const QString& folder)
{
    std::vector<QImage> images;
    QSet<QByteArray> seen;
    for (const QString& name : QDir(folder).entryList({u"*.png"_s}, QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        // Duplicates are found by the digest of the file bytes, so two pictures count as one only
        // when their PNG files are identical byte for byte.
        const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
        if (!seen.contains(digest)) {
            seen.insert(digest);
            // Decoding and converting happen here, before the floor is timed, so the floor holds
            // nothing but encoding and writing.
            images.push_back(QImage::fromData(bytes).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
    }
    return images;
}

void measure(const char* label, SetupAnswers answers, const QString& themesFolder, const QString& root)
{
    // The theme name must match the folder main() fills under the themes folder. The answers came
    // in by value, so these changes stay local.
    answers.theme = u"Bench"_s;
    answers.device = u"iPad Pro 12.9\""_s;
    answers.portrait = true;
    const QString events = QDir(root).filePath(u"events"_s);
    QString out;
    // Empties the events folder before each round, which also removes the other event's output.
    // Nothing is cleared after the last round, so its files are still there for the count and for
    // writtenImages().
    const auto clean = [&] {
        QDir(events).removeRecursively();
        QDir().mkpath(events);
    };
    const double generation = medianMs(clean, [&] { out = generate(answers, themesFolder, events + u"/"_s); });
    const qsizetype files = QDir(out).entryList({u"*.png"_s}, QDir::Files).size();

    const std::vector<QImage> images = writtenImages(out);
    const QString floorFolder = QDir(root).filePath(u"floor"_s);
    const double floor = medianMs(
        [&] {
            QDir(floorFolder).removeRecursively();
            QDir().mkpath(floorFolder);
        },
        [&] {
            for (size_t i = 0; i < images.size(); ++i) {
                // Writes into a sibling of the events folder under plain index names, so the floor
                // never overwrites the generated screens.
                QImageWriter writer(QDir(floorFolder).filePath(QString::number(i) + u".png"_s), "png");
                writer.write(images[i]);
            }
        });
    // The ratio is generation over floor: 900 ms against 1000 ms prints 0.90, which means the
    // generation was faster. The file count includes duplicates, while the floor encodes only the
    // distinct images.
    std::printf("%-10s %3lld PNG files (%zu distinct images)  generation %8.1f ms  PNG encoding alone %8.1f ms  "
                "ratio %.2f (goal <= 1.5)\n",
                label, static_cast<long long>(files), images.size(), generation, floor, generation / floor);
}

} // namespace

int main(int argc, char** argv)
{
    // Drawing text with QPainter needs a QGuiApplication, so it has to exist before writeTheme()
    // runs.
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString themes = QDir(dir.path()).filePath(u"themes"_s);
    QDir().mkpath(themes + u"/Bench"_s);
    writeTheme(themes + u"/Bench"_s);
    // The width and height appear only in this heading. Changing the constants does not change
    // what is generated, which follows from the answers set in measure().
    std::printf("Event screens at %dx%d, median of %d runs\n", kWidth, kHeight, kRounds);
    measure("worst case", worstCase(), themes, dir.path());
    measure("plain", plainEvent(), themes, dir.path());
    return 0;
}
