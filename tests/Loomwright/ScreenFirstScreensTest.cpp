/*
 * Runs MakeFirstScreens on a small theme and checks the files it writes, their pixels and the
 * touch actions it adds. A test sets the answers, puts artwork into theme/, calls make() and then
 * looks at out/ and m_settings. Theme, output and settings live as long as the test, so a second
 * make() adds to what the first one left; tests that compare actions after it empty the list
 * beforehand. The order of the actions is part of the expected result.
 */
#include "model/PhotoboothSettings.h"
#include "model/SettingsXmlWriter.h"
#include "model/XmlFile.h"
#include "screens/FirstScreens.h"
#include "screens/ScreenComposer.h"
#include "wizard/SetupAnswers.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using Rgba = std::array<int, 4>;

// A one-pixel GIF.
const QByteArray kGif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// Runs a Python snippet with PIL on the given arguments; one result per printed line.
QStringList python(const QString& code, const QStringList& arguments)
{
    QByteArray output;
    // The imports go in front of the snippet, so callers pass just their own expression and read
    // their arguments from sys.argv[1] on. A failed run is reported here together with its output,
    // and the function still returns what was printed.
    EXPECT_EQ(TestEnvironment::runProgram(u"python3"_s, QStringList{u"-c"_s, u"import sys\nfrom PIL import Image\n"_s + code} + arguments, &output), 0)
        << output.toStdString();
    // Dropping empty parts removes the piece after the final newline, so the list holds printed
    // lines alone.
    return QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
}

Rgba pixel(const QString& path, int x, int y)
{
    // Starts one Python process per pixel, so it suits a handful of samples and not a scan of the
    // image.
    const QStringList lines = python(u"print(*Image.open(sys.argv[1]).convert('RGBA').getpixel((int(sys.argv[2]), int(sys.argv[3]))))"_s,
                                     {path, QString::number(x), QString::number(y)});
    const QStringList parts = lines.value(0).split(u' ');
    // value(0) gives an empty string when nothing was printed. The -1 values returned then equal
    // no colour and no alpha, so the caller's comparison fails and no index goes out of range.
    if (parts.size() != 4)
        return {-1, -1, -1, -1};
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

// Holds one theme, one output folder, one set of answers and one settings object per test. gtest
// builds a new fixture for each test, so nothing carries over between them.
class FirstScreensTest : public ::testing::Test {
protected:
    // A 300 x 400 canvas is taller than wide, which is why artwork in the theme's portrait folder
    // is expected to be found.
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 400;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(u"theme"_s);
        QDir(m_dir.path()).mkpath(u"out"_s);
        m_settings.touch_screen_settings.clear();
        // Gallery, option menu and default background start switched off, so a test gets the
        // additional screens and actions it asks for. Answers not set here keep the defaults of
        // SetupAnswers.
        m_answers.addGallery = false;
        m_answers.menuForOptions = false;
        m_answers.useDefaultBackground = false;
    }

    QString path(const QString& relative) const { return QDir(m_dir.path()).filePath(relative); }
    QString out(const QString& name) const { return path(u"out/"_s + name); }

    // Writes raw bytes for theme files that QImage is not asked to make, such as GIF and XML. The
    // file is closed when the helper returns, so its content is on disk before make() reads it.
    void themeFile(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path(u"theme/"_s + relative)).path());
        QFile file(path(u"theme/"_s + relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void themePng(const QString& relative, QRgb colour, int width = 20, int height = 10) const
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(colour);
        QDir().mkpath(QFileInfo(path(u"theme/"_s + relative)).path());
        ASSERT_TRUE(image.save(path(u"theme/"_s + relative), "PNG"));
    }

    // The composer lives for this one call. Release comes before the return because callers open
    // the written files straight away.
    void make(const CaptureModes& modes)
    {
        ScreenComposer screens(kWidth, kHeight, path(u"theme"_s), u"iPad"_s, path(u"out"_s), m_settings);
        MakeFirstScreens(screens, m_answers, modes);
        screens.Release();
    }

    // Keeps order and duplicates, since the same action may belong to two areas.
    QStringList actionNames() const
    {
        QStringList names;
        for (const CTouchscreenAction& action : m_settings.touch_screen_settings)
            names << action.name;
        return names;
    }

    QStringList written() const { return QDir(path(u"out"_s)).entryList(QDir::Files, QDir::Name); }

    // The percent rectangle of a pixel placement as it is written back (right and bottom inclusive).
    static CGRect percent(int left, int top, int right, int bottom)
    {
        // The width is right - left without adding 1. A 20 pixel image from column 40 to 59 is
        // therefore 19 of 300 wide, about 6.33 percent.
        return CGRect{100.0 * left / kWidth, 100.0 * top / kHeight, 100.0 * (right - left) / kWidth,
                      100.0 * (bottom - top) / kHeight};
    }

    QTemporaryDir m_dir;
    CPhotoboothSettings m_settings;
    SetupAnswers m_answers;
};

// The flags stand for photos, GIFs and video, in this order.
constexpr CaptureModes kPhotos{true, false, false};

// An empty theme must still give a usable set: four files and two plain touch areas.
TEST_F(FirstScreensTest, ThemeWithoutArtworkStillGivesEveryScreenAndWaysOffTheStandbyScreen)
{
    make(kPhotos);
    EXPECT_EQ(written(), (QStringList{u"after_session.png"_s, u"before_session.png"_s, u"default_background.jpg"_s,
                                      u"standby.png"_s}));
    ASSERT_EQ(m_settings.touch_screen_settings.size(), 2);
    // Without button artwork the exit takes the top left tenth of the screen. The area that starts
    // photos begins where it ends, at 10 percent, and runs to 90 percent both ways, so the two do
    // not overlap.
    EXPECT_EQ(m_settings.touch_screen_settings[0], (CTouchscreenAction{CGRect{0, 0, 10, 10}, u"exitFromStandby"_s}));
    EXPECT_EQ(m_settings.touch_screen_settings[1], (CTouchscreenAction{CGRect{10, 10, 80, 80}, u"standbyToStills"_s}));
}

TEST_F(FirstScreensTest, StandbyActionsFollowTheAnswersAndTheArtwork)
{
    themePng(u"slideshow_cancel.png"_s, qRgb(255, 0, 0));
    themePng(u"exit.png"_s, qRgb(255, 0, 0));
    // The artwork is spread over the device folder, the orientation folder and the theme root, and
    // has to be found in all three.
    themePng(u"iPad/standby_to_stills_ready.png"_s, qRgb(0, 255, 0));
    themePng(u"portrait/standby_to_gif_ready.png"_s, qRgb(0, 0, 255));
    themePng(u"standby_to_ready.png"_s, qRgb(0, 0, 255));
    themePng(u"welcome.png"_s, qRgb(0, 0, 255));
    themePng(u"gallery_cancel.png"_s, qRgb(0, 0, 255));
    themePng(u"session_cancel.png"_s, qRgb(0, 0, 255));
    // The two numbers in the name are the position, so the action for this GIF is expected at (10,
    // 20).
    themeFile(u"welcome_10+20.gif"_s, kGif);

    struct Case {
        const char* name;
        bool slideshow;
        CaptureModes modes;
        // In the order they are added: standby screen first, then gallery, then session screens.
        QStringList actions;
    };
    // This action comes from session_cancel.png and closes the list in every case.
    const QStringList session{u"exitFromBeforeAfterSession"_s};
    const std::vector<Case> cases{
        {"slideshow when inactive", true, kPhotos, QStringList{u"standbyToStills"_s, u"standbyToStills"_s} + session},
        {"photos or GIFs: two buttons, no ready lookup", false, {true, true, false},
         QStringList{u"exitFromStandby"_s, u"standbyToStills"_s, u"standbyToGif"_s, u"standbyToStills"_s, u"galleryExit"_s}
             + session},
        {"video: the ready image", false, {false, false, true},
         QStringList{u"exitFromStandby"_s, u"standbyToVideo"_s, u"standbyToVideo"_s, u"galleryExit"_s} + session},
    };
    for (const Case& c : cases) {
        // make() appends, so without this the names of the earlier case would still stand in
        // front.
        m_settings.touch_screen_settings.clear();
        m_answers.addSlideshow = c.slideshow;
        // The gallery goes with the cases without a slideshow, and galleryExit is expected in just
        // those.
        m_answers.addGallery = !c.slideshow;
        make(c.modes);
        EXPECT_EQ(actionNames(), c.actions) << c.name;
        // The slideshow case runs first, so the later ones also prove that the flag is switched
        // off again and not merely left alone.
        EXPECT_EQ(m_settings.standbySlideshow, c.slideshow) << c.name;
    }
    // The slideshow area comes first; the welcome GIF's action lies at its corner, not reduced.
    m_settings.touch_screen_settings.clear();
    m_answers.addSlideshow = true;
    make(kPhotos);
    EXPECT_EQ(m_settings.touch_screen_settings[0].rect, (CGRect{2, 5, 96, 93}));
    m_settings.touch_screen_settings.clear();
    // addGallery is still true from the last case of the loop, and that is what lets gallery.png
    // be expected below.
    m_answers.addSlideshow = false;
    make({false, false, true});
    // Index 2 follows the exit and the ready image. The GIF is one pixel in size, yet its
    // rectangle runs from 10 to 11 and from 20 to 21: the full size is used here, while button
    // rectangles end on their last pixel.
    EXPECT_EQ(m_settings.touch_screen_settings[2].rect, percent(10, 20, 11, 21));
    EXPECT_TRUE(QFile::exists(out(u"welcome_10+20.gif"_s)));
    EXPECT_TRUE(QFile::exists(out(u"gallery.png"_s)));
}

TEST_F(FirstScreensTest, SessionTextIsCentredAcrossAndEndsAQuarterDown)
{
    make(kPhotos);
    // getbbox on the alpha channel gives the edges of what was drawn, with right and bottom one
    // past the last pixel. On a fully transparent image it gives None and the script fails, which
    // the size assertion below turns into a stop.
    const QStringList box = python(u"print(*Image.open(sys.argv[1]).getchannel('A').getbbox())"_s, {out(u"after_session.png"_s)});
    const QStringList edges = box.value(0).split(u' ');
    ASSERT_EQ(edges.size(), 4) << box.join(u'\n').toStdString();
    const int left = edges[0].toInt();
    const int right = edges[2].toInt();
    // Compares the left margin with the right one. The slack of 4 pixels allows for letters that
    // do not fill their advance width.
    EXPECT_LE(std::abs(left - (kWidth - right)), 4) << left << " " << right;
    // A quarter of 400 is 100, so the lowest drawn row has to lie between 70 and 100. The range
    // leaves room for different fonts.
    EXPECT_LE(edges[3].toInt(), kHeight / 4);
    EXPECT_GE(edges[3].toInt(), kHeight / 4 - 30);
    EXPECT_EQ(pixel(out(u"after_session.png"_s), 0, kHeight - 1)[3], 0);
}

// Gives each option image a colour and a place of its own, so one pixel tells which canvas it went
// to. The selected and the unselected image of an option share a single action, whose rectangle
// comes from the image looked up last.
TEST_F(FirstScreensTest, MenuOptionsGoOnTheirCanvasesWithTheActionOfTheLastImageFound)
{
    m_answers.menuForOptions = true;
    m_answers.addStyles = true;
    m_answers.addMirroring = true;
    themePng(u"menu_close_{L10T10}.png"_s, qRgb(255, 255, 255));
    themePng(u"color_{L50T100}.png"_s, qRgb(255, 0, 0));
    themePng(u"color_unselected_{L50T200}.png"_s, qRgb(0, 255, 0));
    themePng(u"menu_bw_{L150T100}.png"_s, qRgb(0, 0, 255));
    themePng(u"menu_bw_unselected_{L150T200}.png"_s, qRgb(255, 255, 0));
    themePng(u"mirrorOff_{L250T100}.png"_s, qRgb(255, 0, 255));
    // mirrorOff artwork is in the theme and mirroring is asked for, so the capture mode alone must
    // keep the mirror option out.
    make({false, false, true});
    // Video only: no mirror options even with mirroring asked for.
    EXPECT_EQ(actionNames(),
              (QStringList{u"exitFromStandby"_s, u"standbyToVideo"_s, u"menu1Close"_s, u"menu1ColorStyle"_s, u"menu1MonoStyle"_s}));
    // Centres 50, 200 and 150, 200 of 20 x 10 images.
    EXPECT_EQ(m_settings.touch_screen_settings[3].rect, percent(40, 195, 59, 204));
    EXPECT_EQ(m_settings.touch_screen_settings[4].rect, percent(140, 195, 159, 204));

    const QString menu = out(u"menu1.png"_s);
    const QString selected = out(u"menu1_selected.png"_s);
    EXPECT_EQ(pixel(menu, 50, 100), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(menu, 150, 100), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixel(menu, 150, 200), (Rgba{255, 255, 0, 255}));
    // Alpha 100 is the bare shade, which shows that mirrorOff was not drawn here.
    EXPECT_EQ(pixel(menu, 250, 100)[3], 100);
    EXPECT_EQ(pixel(selected, 50, 200), (Rgba{0, 255, 0, 255}));
    // The yellow unselected image of the second style went to menu1, so the same place on this
    // canvas shows the shade.
    EXPECT_EQ(pixel(selected, 150, 200), (Rgba{0, 0, 0, 100}));
    EXPECT_EQ(pixel(selected, 50, 100), (Rgba{0, 0, 0, 100}));

    // With a menu background both canvases start from it instead of the shade.
    themePng(u"menu_background.png"_s, qRgb(10, 20, 30), 3, 4);
    m_settings.touch_screen_settings.clear();
    make({true, false, false});
    // The background is 3 x 4 pixels, so an opaque pixel at (250, 300) shows that it was scaled up
    // to the canvas.
    EXPECT_EQ(pixel(out(u"menu1.png"_s), 250, 300), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(pixel(out(u"menu1_selected.png"_s), 5, 5), (Rgba{10, 20, 30, 255}));
    // mid(2) skips the two actions of the standby screen. With photos switched on, the mirror
    // option now appears after the styles.
    EXPECT_EQ(actionNames().mid(2), (QStringList{u"menu1Close"_s, u"menu1ColorStyle"_s, u"menu1MonoStyle"_s,
                                                 u"menu1MirrorOff"_s}));
}

// Asking for a menu is not enough when it would have no options. The close button is put into the
// theme so that missing artwork cannot be the reason for the missing menu.
TEST_F(FirstScreensTest, NoMenuWithoutStylesAndMirroring)
{
    m_answers.menuForOptions = true;
    m_answers.addStyles = false;
    m_answers.addMirroring = false;
    themePng(u"menu_close.png"_s, qRgb(255, 255, 255));
    make(kPhotos);
    EXPECT_FALSE(QFile::exists(out(u"menu1.png"_s)));
    EXPECT_FALSE(actionNames().contains(u"menu1Close"_s));
}

// Sending screens and keyboards are optional, so what the theme lacks must be left out and not
// replaced by an empty file.
TEST_F(FirstScreensTest, SendingScreensAndKeyboardsAreCopiedWhenTheThemeHasThem)
{
    themePng(u"sending_email.png"_s, qRgb(1, 2, 3));
    themeFile(u"sending_text.gif"_s, kGif);
    themeFile(u"portrait/keyboard_email.xml"_s, "<keyboard/>");
    themePng(u"portrait/keyboard_email_keys.png"_s, qRgb(4, 5, 6));
    // One shared background in the theme is expected under the name of the keyboard that uses it,
    // keyboard_email_background.png.
    themePng(u"keyboard_background.png"_s, qRgb(7, 8, 9));
    make(kPhotos);
    const QStringList files = written();
    for (const QString& name : {u"sending_email.png"_s, u"sending_text.gif"_s, u"keyboard_email.xml"_s,
                                u"keyboard_email_keys.png"_s, u"keyboard_email_background.png"_s})
        EXPECT_TRUE(files.contains(name)) << name.toStdString();
    // The theme has this screen as a GIF, and no PNG may be made beside it.
    EXPECT_FALSE(files.contains(u"sending_text.png"_s));
    EXPECT_FALSE(files.contains(u"keyboard_text.xml"_s));
    // The source is 20 x 10, and its colour must reach the middle of the canvas.
    EXPECT_EQ(pixel(out(u"sending_email.png"_s), kWidth / 2, kHeight / 2), (Rgba{1, 2, 3, 255}));
}

// share.xml may replace the sender and the message texts, and nothing else. Anything that is not a
// settings document must leave the present values alone.
TEST_F(FirstScreensTest, ShareTextsComeFromTheThemeOnlyWhenItIsASettingsDocument)
{
    CPhotoboothSettings theme;
    theme.emailFromAddress = u"booth@example.org"_s;
    theme.textMsgGif = u"Your GIF"_s;
    theme.emailMsgHtmlMp4 = u"<p>Video</p>"_s;
    // Differs from the 7 set in the loop, so a reader that took over the whole document would be
    // noticed.
    theme.inactivityTimeout = 99;
    pugi::xml_document document;
    WriteSettingsXml(theme, document);
    // The first document already holds the address. Clearing it now gives a second one that
    // differs in the sender alone, to show that an empty sender does not overwrite the present
    // one.
    theme.emailFromAddress.clear();
    pugi::xml_document withoutSender;
    WriteSettingsXml(theme, withoutSender);

    struct Case {
        const char* name;
        QByteArray share;
        QString from;
        QString gif;
    };
    const std::vector<Case> cases{
        {"settings document", XmlFile::Serialize(document), u"booth@example.org"_s, u"Your GIF"_s},
        {"no sender of its own", XmlFile::Serialize(withoutSender), u"before@example.org"_s, u"Your GIF"_s},
        {"not XML", "<quillon_ravaz><general_settings>", u"before@example.org"_s, u"before"_s},
        {"another document", "<other/>", u"before@example.org"_s, u"before"_s},
        {"external entity", "<?xml version=\"1.0\"?><!DOCTYPE quillon_ravaz [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                            "<quillon_ravaz><general_settings><textMsgGif>&x;</textMsgGif></general_settings></quillon_ravaz>",
         u"before@example.org"_s, u"before"_s},
    };
    for (const Case& c : cases) {
        themeFile(u"share.xml"_s, c.share);
        // Settings are shared by the cases, so the values have to be put back before each run.
        m_settings.emailFromAddress = u"before@example.org"_s;
        m_settings.textMsgGif = u"before"_s;
        m_settings.emailMsgHtmlMp4 = u"before"_s;
        m_settings.inactivityTimeout = 7;
        make(kPhotos);
        // For this document the test checks just that no content of the named file turns up in the
        // text; what the field holds instead is left open.
        if (std::string(c.name) == "external entity") {
            EXPECT_FALSE(m_settings.textMsgGif.contains(u"root:"_s)) << c.name;
            continue;
        }
        EXPECT_EQ(m_settings.emailFromAddress, c.from) << c.name;
        EXPECT_EQ(m_settings.textMsgGif, c.gif) << c.name;
        EXPECT_EQ(m_settings.inactivityTimeout, 7) << c.name;
        // Both message texts must come from the theme together or stay together.
        EXPECT_EQ(m_settings.emailMsgHtmlMp4, c.gif == u"before"_s ? u"before"_s : u"<p>Video</p>"_s) << c.name;
    }
}

} // namespace
