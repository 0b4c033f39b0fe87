/*
 * Gives screen tests a throwaway theme folder, an output folder and a composer that turns one into
 * the other. A button's index in one fixed list decides its place and colour, so the code that
 * writes the theme and the code that checks the screens agree without shared tables. A test writes
 * theme files, has the composer generate, calls finish() and then reads files, pixels or the touch
 * actions collected in m_settings. reset() starts another case within the same test.
 */
#pragma once

#include "model/PhotoboothSettings.h"
#include "screens/FirstScreens.h"
#include "screens/ScreenComposer.h"
#include "themes/ThemeFiles.h"
#include "wizard/SetupAnswers.h"

#include "TestEnvironment.h"
#include "ThemeFixtures.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <utility>
#include <vector>

/**
 * A generated screen folder over a small theme written by the test: every button a solid square of
 * its own colour at its own place of a 240 x 320 canvas, every animation a few bytes.
 */
class ScreenFolderTest : public ::testing::Test {
protected:
    using Rgba = std::array<int, 4>;

    // Twelve columns of 20 pixels fill the width exactly, and a 12-pixel button leaves 8 pixels
    // free between neighbours.
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 320;
    static constexpr int kButtonSize = 12;

    /** Every button image the photo, GIF and video screens ask for. */
    static QStringList allButtons()
    {
        // The order matters: a name's index gives its place and colour, so inserting one moves
        // every later button. There are 30 plain names and 9 options in two states, 48 in all,
        // which fill four rows.
        QStringList names;
        for (const char* name : {"menu", "gallery", "exit", "photo_start_single_ready", "gif_start_single_ready",
                                 "boomerang_start_single_ready", "photo_start", "gif", "boomerang", "video",
                                 "preview_accept", "accept", "preview_reject", "reject", "print_confirm",
                                 "print_cancel", "plus", "minus", "email", "airdrop", "mms", "share_cancel",
                                 "gif_start", "boomerang_start", "photo", "gif_confirm", "gif_reject", "video_start",
                                 "video_confirm", "video_reject"})
            names.append(QString::fromLatin1(name));
        for (const char* option : {"color", "bw", "sepia", "comic", "mirrorOff", "mirrorLeftRight", "mirrorTopBottom",
                                   "mirror2x2", "mirrorSwapTopHalves"}) {
            names.append(QString::fromLatin1(option));
            names.append(QString::fromLatin1(option) + QStringLiteral("_unselected"));
        }
        return names;
    }

    void SetUp() override
    {
        // Without a valid temporary folder the paths below would point elsewhere, so the test
        // stops first.
        ASSERT_TRUE(m_dir.isValid());
        reset();
    }

    /** An empty theme, an empty settings folder and no touch actions: a case of its own. */
    void reset()
    {
        // The old composer goes before the folders it was built on are emptied and before its
        // settings are reused.
        m_screens.reset();
        m_settings.touch_screen_settings.clear();
        for (const QString& folder : {QStringLiteral("theme"), QStringLiteral("out")}) {
            QDir(path(folder)).removeRecursively();
            QDir(m_dir.path()).mkpath(folder);
        }
        // The theme folder keeps its path from case to case, so a listing remembered for it would
        // describe the previous case's files.
        ForgetThemeListings();
        m_screens = std::make_unique<ScreenComposer>(kWidth, kHeight, path(QStringLiteral("theme")),
                                                     QStringLiteral("iPad"), path(QStringLiteral("out")), m_settings);
    }

    QString path(const QString& relative) const { return QDir(m_dir.path()).filePath(relative); }
    QString outPath(const QString& name) const { return path(QStringLiteral("out/") + name); }

    /** Writes a button: its place and colour follow from its index in allButtons(). */
    void button(const QString& name)
    {
        const int index = int(allButtons().indexOf(name));
        // An unknown name has index -1 and would get a place and colour that belong to no button.
        ASSERT_GE(index, 0) << name.toStdString();
        const QPoint centre = buttonCentre(name);
        // The file name carries the centre: "exit" has index 2 and becomes exit_{L50T10}.png.
        theme().png(QStringLiteral("%1_{L%2T%3}.png").arg(name).arg(centre.x()).arg(centre.y()), buttonColour(name),
                    kButtonSize, kButtonSize);
    }

    void buttons(const QStringList& names)
    {
        for (const QString& name : names)
            button(name);
    }

    /** A theme file whose bytes name it, so a copy shows its source. */
    void themeFile(const QString& fileName) { theme().write(fileName, QByteArray("GIF89a-") + fileName.toUtf8()); }

    ThemeBuilder theme() const { return ThemeBuilder(path(QStringLiteral("theme"))); }

    void themeFiles(const QStringList& fileNames)
    {
        for (const QString& name : fileNames)
            themeFile(name);
    }

    static QPoint buttonCentre(const QString& name)
    {
        // Fills rows of twelve from the top left. "reject" has index 13, so column 1 and row 1 put
        // its centre at (30, 30).
        const int index = int(allButtons().indexOf(name));
        return {10 + (index % 12) * 20, 10 + (index / 12) * 20};
    }

    static QRgb buttonColour(const QString& name)
    {
        // Channels stay between 30 and 229. The factors share no divisor with 200, so a channel
        // repeats only after 200 indexes and the 48 buttons all differ. Index 13 gives (119, 91,
        // 207).
        const int index = int(allButtons().indexOf(name));
        return qRgb(30 + (index * 53) % 200, 30 + (index * 97) % 200, 30 + (index * 29) % 200);
    }

    /** The touch action a button's place gives, in percent. */
    static CGRect buttonPercent(const QString& name)
    {
        const QPoint centre = buttonCentre(name);
        const int left = centre.x() - kButtonSize / 2;
        const int top = centre.y() - kButtonSize / 2;
        // The size is the distance from the first pixel to the last, 11 and not 12. "menu" is
        // centred at (10, 10), so its left edge is 4: that gives 1.67 percent across, 1.25 down,
        // and a width of 4.58.
        return CGRect{100.0 * left / kWidth, 100.0 * top / kHeight, 100.0 * (kButtonSize - 1) / kWidth,
                      100.0 * (kButtonSize - 1) / kHeight};
    }

    /** Generation finished: every save written. */
    void finish() { m_screens->WaitForSaves(); }

    QStringList actionNames() const
    {
        QStringList names;
        // Names keep the order in which the actions were recorded; a test for which order is
        // irrelevant can pass them through sorted().
        for (const CTouchscreenAction& action : m_settings.touch_screen_settings)
            names.append(action.name);
        return names;
    }

    QStringList writtenFiles() const
    {
        QStringList files = QDir(path(QStringLiteral("out"))).entryList(QDir::Files);
        files.sort();
        return files;
    }

    // Sorts the same way as writtenFiles(), capitals ahead of small letters, so an expected list
    // can be written in any order.
    static QStringList sorted(QStringList names)
    {
        names.sort();
        return names;
    }

    // Call finish() first, or the file may not be completely written yet. The digest is in
    // lower-case hex.
    QByteArray md5(const QString& name) const
    {
        QFile file(outPath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
    }

    // Pixels read back by PIL, an independent PNG decoder.
    std::vector<Rgba> samplePixels(const QString& name, const std::vector<QPoint>& points) const
    {
        QStringList arguments{QStringLiteral("-c"),
                              QStringLiteral("import sys\nfrom PIL import Image\n"
                                             "im = Image.open(sys.argv[1]).convert('RGBA')\np = sys.argv[2:]\n"
                                             "for i in range(0, len(p), 2):\n"
                                             "    print(*im.getpixel((int(p[i]), int(p[i + 1]))))\n"),
                              outPath(name)};
        // Points go over as a flat row of x and y, which the script reads in pairs, so one
        // interpreter start serves them all.
        for (const QPoint& point : points)
            arguments << QString::number(point.x()) << QString::number(point.y());
        QByteArray output;
        EXPECT_EQ(TestEnvironment::runProgram(QStringLiteral("python3"), arguments, &output), 0)
            << output.toStdString();
        std::vector<Rgba> pixels;
        for (const QByteArray& line : output.split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            // A pixel is a line of four numbers. Other lines, such as the empty one at the end,
            // are skipped, and a missing pixel shows up in the count below.
            if (parts.size() == 4)
                pixels.push_back({parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()});
        }
        EXPECT_EQ(pixels.size(), points.size()) << output.toStdString();
        return pixels;
    }

    /**
     * Checks a screen: each named button shows its colour at its centre, every other button place of
     * the theme (and a corner) is transparent.
     */
    void expectButtonsShown(const QString& screen, const QStringList& shown) const
    {
        const QStringList places = allButtons();
        // The bottom right corner comes first and lies clear of every button, the lowest centre
        // being at y = 70. Because of it, the pixel for place i is found at i + 1.
        std::vector<QPoint> points{QPoint(kWidth - 1, kHeight - 1)};
        for (const QString& name : places)
            points.push_back(buttonCentre(name));
        const std::vector<Rgba> pixels = samplePixels(screen, points);
        // samplePixels() only records a wrong count and returns what it has, so the indexing below
        // needs this check.
        ASSERT_EQ(pixels.size(), points.size());
        EXPECT_EQ(pixels[0][3], 0) << screen.toStdString();
        for (qsizetype i = 0; i < places.size(); ++i) {
            const QRgb colour = buttonColour(places[i]);
            const Rgba expected = shown.contains(places[i])
                                      ? Rgba{qRed(colour), qGreen(colour), qBlue(colour), 255}
                                      : Rgba{0, 0, 0, 0};
            const Rgba actual = pixels[size_t(i) + 1];
            EXPECT_EQ(actual[3], expected[3]) << screen.toStdString() << " at " << places[i].toStdString();
            // For a transparent place alpha alone counts, since the colour under it is invisible.
            if (expected[3] != 0) {
                EXPECT_EQ(actual, expected) << screen.toStdString() << " at " << places[i].toStdString();
            }
        }
    }

    static CaptureModes modesOf(const SetupAnswers& answers)
    {
        return CaptureModes{answers.photos(), answers.gifs(), answers.video()};
    }

    /** Answers with every option off, for the test to switch on what it needs. */
    static SetupAnswers plainAnswers(int mode)
    {
        // Every option is set here and not left to the defaults of SetupAnswers, so a change to
        // those cannot switch something on in a test. One print copy is the plain value, not zero.
        SetupAnswers answers;
        answers.mode = mode;
        answers.addStyles = false;
        answers.addMirroring = false;
        answers.menuForOptions = false;
        answers.separateReadyScreens = false;
        answers.numPhotos = 0;
        answers.previewPhotos = false;
        answers.previewConfirmation = false;
        answers.displayConfirmation = false;
        answers.displayGifConfirmation = false;
        answers.displayVideoConfirmation = false;
        answers.printCopies = 1;
        answers.slideshow = false;
        answers.email = false;
        answers.text = false;
        answers.airdrop = false;
        answers.addGallery = false;
        return answers;
    }

    // Members are destroyed in reverse order: the composer goes first, then the settings it was
    // given, and the folder with all its files last.
    QTemporaryDir m_dir;
    CPhotoboothSettings m_settings;
    std::unique_ptr<ScreenComposer> m_screens;
};
