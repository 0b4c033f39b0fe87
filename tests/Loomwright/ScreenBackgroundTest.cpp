/*
 * Draws screen backgrounds from real picture files and checks the saved JPEG with Pillow instead
 * of the code's own image library. For each case a Python script writes the user and theme
 * pictures into a temporary folder, DrawScreenBackground paints them through a ScreenComposer, and
 * a second script prints the colours at chosen points. Bands of plain colour show which picture
 * was picked and how it was placed. A separate test covers the size and colour arithmetic alone.
 */
#include "model/PhotoboothSettings.h"
#include "screens/ScreenBackground.h"
#include "screens/ScreenComposer.h"
#include "wizard/SetupAnswers.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Colours as PIL sees them in a JPEG: the channel that dominates.
enum Colour { Red, Green, Blue, Answer };

// A point in the saved picture, counted from its top-left corner, and the colour expected there.
struct Sample {
    int x;
    int y;
    Colour colour;
};

// One screen size with the answers and pictures that go with it. Without userJpeg the answers name
// no user picture at all, which differs from naming one that does not load.
struct Case {
    const char* name;
    int width;
    int height;
    bool useImage;
    bool userJpeg;
    // Python statements writing theme (and user) pictures into the folder argv[1]; bands(w, h, colours, across).
    const char* pictures;
    std::vector<Sample> samples;
};

// Each case's statements are appended to this text, so it must end with a line break and they must
// start without indentation. Band edges use whole numbers: 400 pixels in three bands split at 133
// and 266. The 1 is subtracted because Pillow's rectangle includes its end point.
const char* kHelpers = R"(import sys, os
from PIL import Image, ImageDraw
folder = sys.argv[1]
colours = {'r': (230, 20, 20), 'g': (20, 230, 20), 'b': (20, 20, 230)}
def bands(w, h, names, across=True):
    im = Image.new('RGB', (w, h))
    d = ImageDraw.Draw(im)
    n = len(names)
    for i, c in enumerate(names):
        box = (i * w // n, 0, (i + 1) * w // n, h) if across else (0, i * h // n, w, (i + 1) * h // n)
        d.rectangle([box[0], box[1], box[2] - 1, box[3] - 1], fill=colours[c])
    return im
def save(im, name, **options):
    os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
    im.save(os.path.join(folder, name), 'JPEG', quality=95, **options)
)";

// The order of choice shows in the pictures the cases add as decoys in another colour. Without the
// image answer the colour wins over everything; otherwise a user picture that loads comes first,
// then the theme's. A broken user picture lets the theme take over, but a broken stretched theme
// picture ends in the colour, even with a good background.jpg beside it.
TEST(ScreenBackgroundTest, BackgroundCases)
{
    // 400 x 300 in three bands across on 153 x 204: covered at 272 x 204 and cut to its middle, so
    // x = 45 shows the middle band (stretched, it would show the first).
    const std::vector<Sample> coverCut{{2, 100, Red}, {45, 100, Green}, {110, 100, Green}, {150, 100, Blue}};
    // The points are picked so that a wrong placement changes the colour. Tiles are 50 x 40, so
    // (140, 190) falls on (40, 30) of a tile, its blue corner. The cropped picture grows to 204 x
    // 204 and is kept from the top, with its bands meeting at 102; y = 90 would be blue if it were
    // centred, as the edge would then lie near 76. Stretched to 204 x 153 the bands do meet there.
    // The EXIF case stores the picture turned left, and orientation 6 turns it back.
    const std::vector<Case> cases{
        {"colour without the image answer", 60, 80, false, true,
         "save(bands(50, 40, 'r'), 'user.jpg'); save(bands(50, 40, 'g'), 'theme/background_tiled.jpg')",
         {{1, 1, Answer}, {59, 79, Answer}}},
        {"user picture covers and is cut to its middle", 153, 204, true, true,
         "save(bands(400, 300, 'rgb'), 'user.jpg'); save(bands(50, 40, 'b'), 'theme/background_tiled.jpg')", coverCut},
        {"user picture turned by its EXIF orientation", 153, 204, true, true,
         "e = Image.Exif(); e[274] = 6\nsave(bands(400, 300, 'rgb').rotate(90, expand=True), 'user.jpg', exif=e)",
         coverCut},
        {"a user picture that does not load is passed over", 60, 80, true, true,
         "open(os.path.join(folder, 'user.jpg'), 'wb').write(b'not a picture')\n"
         "save(bands(40, 40, 'g'), 'theme/background_stretched.jpg')",
         {{1, 1, Green}}},
        {"tiled from the top-left corner, before background.jpg", 153, 204, true, false,
         "im = bands(50, 40, 'r')\nImageDraw.Draw(im).rectangle([25, 20, 49, 39], fill=colours['b'])\n"
         "save(im, 'theme/iPad/background_tiled.jpg'); save(bands(40, 40, 'g'), 'theme/background.jpg')",
         {{5, 5, Red}, {40, 30, Blue}, {55, 45, Red}, {105, 165, Red}, {140, 190, Blue}, {152, 203, Red}}},
        {"cropped covers from the top-left corner", 204, 153, true, false,
         "save(bands(100, 100, 'rb', False), 'theme/landscape/background_cropped.jpg')",
         {{100, 10, Red}, {100, 90, Red}, {100, 120, Blue}}},
        {"stretched to the screen", 204, 153, true, false,
         "save(bands(100, 100, 'rb', False), 'theme/background_stretched.jpg')",
         {{100, 60, Red}, {100, 90, Blue}}},
        {"a stretched background that does not load gives the colour", 60, 80, true, false,
         "os.makedirs(os.path.join(folder, 'theme'))\n"
         "open(os.path.join(folder, 'theme/background_stretched.jpg'), 'wb').write(b'broken')\n"
         "save(bands(40, 40, 'g'), 'theme/background.jpg')",
         {{30, 40, Answer}}},
        {"no background at all gives the colour", 60, 80, true, false, "pass", {{30, 40, Answer}}},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that no picture is left over from the one before.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(u"out"_s);
        QByteArray output;
        // With -c, Python puts the first argument after the script into sys.argv[1], which the
        // helpers use as their folder.
        ASSERT_EQ(TestEnvironment::runProgram(u"python3"_s, {u"-c"_s, QString::fromUtf8(kHelpers) + QString::fromUtf8(c.pictures), dir.path()},
                                              &output),
                  0)
            << c.name << output.toStdString();

        CPhotoboothSettings settings;
        SetupAnswers answers;
        answers.useDefaultBackground = c.useImage;
        answers.backgroundImage = c.userJpeg ? dir.filePath(u"user.jpg"_s) : QString();
        answers.backgroundColor = 0x00336699; // red 0x99, green 0x66, blue 0x33
        ScreenComposer screens(c.width, c.height, dir.filePath(u"theme"_s), u"iPad"_s, dir.filePath(u"out"_s), settings);
        DrawScreenBackground(screens, answers);
        // The background has to be saved while the composer still holds it, hence before Release.
        screens.SaveBackground(u"default_background.jpg"_s);
        screens.Release();

        // Prints one line with format, mode and size, then one line of red, green and blue for
        // each point. The coordinates follow the file name in pairs, so the loop starts at
        // argument 2.
        QStringList arguments{u"-c"_s,
                              u"import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                              "print(im.format, im.mode, *im.size)\n"
                              "for i in range(2, len(sys.argv), 2):\n"
                              "    print(*im.convert('RGB').getpixel((int(sys.argv[i]), int(sys.argv[i + 1]))))\n"_s,
                              dir.filePath(u"out/default_background.jpg"_s)};
        for (const Sample& s : c.samples)
            arguments << QString::number(s.x) << QString::number(s.y);
        ASSERT_EQ(TestEnvironment::runProgram(u"python3"_s, arguments, &output), 0) << c.name << output.toStdString();
        const QStringList lines = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
        // Guards the indexing below, where sample i is read from line i + 1.
        ASSERT_EQ(lines.size(), qsizetype(c.samples.size() + 1)) << c.name << output.toStdString();
        EXPECT_EQ(lines[0], u"JPEG RGB %1 %2"_s.arg(c.width).arg(c.height)) << c.name;
        for (size_t i = 0; i < c.samples.size(); ++i) {
            const QStringList rgb = lines[qsizetype(i + 1)].split(u' ');
            const int r = rgb.value(0).toInt();
            const int g = rgb.value(1).toInt();
            const int b = rgb.value(2).toInt();
            const Sample& s = c.samples[i];
            // JPEG changes colours slightly, so nothing is compared exactly. The answer's colour
            // may be off by less than 8 a channel, while for the bands, drawn with 230 and 20, it
            // is enough that one channel is above 150 and the others below 90.
            const bool ok = s.colour == Answer ? std::abs(r - 0x99) < 8 && std::abs(g - 0x66) < 8 && std::abs(b - 0x33) < 8
                          : s.colour == Red    ? r > 150 && g < 90 && b < 90
                          : s.colour == Green  ? g > 150 && r < 90 && b < 90
                                               : b > 150 && r < 90 && g < 90;
            EXPECT_TRUE(ok) << c.name << " at " << s.x << "," << s.y << ": " << lines[qsizetype(i + 1)].toStdString();
        }
    }
}

TEST(ScreenBackgroundTest, CoverSizeKeepsTheShapeAndFillsTheScreen)
{
    // The larger of the two factors wins, here by height: 4000 * 2048 / 3000 = 2730.67, cut to
    // 2730. Fitting the width would give a height of only 1152 and leave part of the screen bare.
    EXPECT_EQ(CoverSize(QSize(4000, 3000), 1536, 2048), QSize(2730, 2048));
    EXPECT_EQ(CoverSize(QSize(1000, 1000), 2048, 1536), QSize(2048, 2048));
    EXPECT_EQ(CoverSize(QSize(1536, 2048), 1536, 2048), QSize(1536, 2048));
    // Filling a width of 2048 would need a height of about 4 * 10^12, more than an int holds, so
    // the result is the invalid size.
    EXPECT_EQ(CoverSize(QSize(1, 2000000000), 2048, 1536), QSize());
    // The lowest byte is red and the third is blue, the reverse of QRgb, and the colour comes out
    // opaque.
    EXPECT_EQ(BackgroundColour(0x00336699), QColor(0x99, 0x66, 0x33, 255));
}

} // namespace
