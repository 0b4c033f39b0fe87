/*
 * Checks the theme installed with the program against each supported device screen, then generates
 * whole events from it. The first part asks the theme functions for every button, background,
 * animation and keyboard and compares the rectangles and image sizes they give with the screen.
 * The tables of devices and screens at the top drive these loops, so a new device or button is
 * covered by adding it there. The later tests build events through the skeleton functions and
 * through the main window, and let Python scripts judge the files without using the program's own
 * readers.
 */
#include "model/PhotoboothSettings.h"
#include "model/SettingsXmlReader.h"
#include "platform/KnownFolders.h"
#include "platform/RegistryKey.h"
#include "screens/EventGenerator.h"
#include "themes/ThemeAssets.h"
#include "themes/ThemeFiles.h"
#include "touchscreen/KeyboardItems.h"
#include "settings/EditorRegistryValues.h"
#include "touchscreen/KeyboardSettingsFile.h"
#include "ui/UserPrompts.h"
#include "ui/main/LoomwrightDlg.h"
#include "ui/sheet/ModalRun.h"
#include "ui/wizard/SetupWizard.h"
#include "wizard/EventSkeleton.h"
#include "wizard/SetupAnswers.h"

#include "NewUserEditor.h"
#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWizard>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Width and height are in pixels. The family goes to the theme functions along with the size,
// since they look files up by both.
struct Device {
    QString family;
    int width;
    int height;
};

// Every device family the setup wizard knows, in both orientations.
std::vector<Device> Devices()
{
    // Only portrait sizes are listed; the loop below adds each one turned on its side. The iPad's
    // 1536 x 2048 thus also gives 2048 x 1536, and eight families make sixteen devices.
    const std::vector<Device> portrait = {
        {u"iPad"_s, 1536, 2048},         {u"iPad 10.2"_s, 1620, 2160},    {u"iPad 10.5"_s, 1668, 2224},
        {u"iPad Air 10.9"_s, 1640, 2360}, {u"iPad Pro 11"_s, 1668, 2388}, {u"iPad Pro 12.9"_s, 2048, 2732},
        {u"iPhone"_s, 1080, 1920},       {u"iPhone X"_s, 1125, 2436},
    };
    std::vector<Device> all;
    for (const Device& d : portrait) {
        all.push_back(d);
        all.push_back({d.family, d.height, d.width});
    }
    return all;
}

// Label for failure messages, such as "iPad 1536x2048".
std::string Describe(const Device& d)
{
    return QStringLiteral("%1 %2x%3").arg(d.family).arg(d.width).arg(d.height).toStdString();
}

QString ShippedTheme()
{
    // The theme is taken from the installed program folder and not from a test fixture, so these
    // tests judge the files a user gets.
    return KnownFolders::programFolder(u"loomwright"_s) + u"/themes/Calm"_s;
}

// A button the screens look up: the names tried in order (A, else B) and the screen it is drawn on.
struct Lookup {
    // The first name found wins. The list must not be empty, as some tests take its first name
    // without looking.
    QStringList names;
};

// The buttons that share one screen: each must be found and none may cover another.
struct Screen {
    const char* name;
    // Holds the buttons that can be visible together. Adding one that never appears with the
    // others would report overlaps that no user can see.
    std::vector<Lookup> buttons;
};

const QStringList kStyles = {u"color"_s, u"bw"_s, u"sepia"_s, u"comic"_s};
const QStringList kMirrors = {u"mirrorOff"_s, u"mirrorLeftRight"_s, u"mirrorTopBottom"_s, u"mirror2x2"_s,
                              u"mirrorSwapTopHalves"_s};

// Gives one lookup for each option, without a second name to fall back on: four styles, plus five
// mirrors if asked for. Options(true, true) gives nine names ending in "_unselected".
std::vector<Lookup> Options(bool mirrors, bool unselected)
{
    std::vector<Lookup> options;
    for (const QString& style : kStyles)
        options.push_back({{unselected ? style + u"_unselected"_s : style}});
    if (mirrors) {
        for (const QString& mirror : kMirrors)
            options.push_back({{unselected ? mirror + u"_unselected"_s : mirror}});
    }
    return options;
}

// The first list is taken by value and extended, so a list such as the shared corners can be
// joined again and again without growing.
std::vector<Lookup> Join(std::vector<Lookup> a, const std::vector<Lookup>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every screen of every mode with its largest set of buttons (every answer that adds one on).
std::vector<Screen> Screens()
{
    // Menu, gallery and exit appear together on each of the ready screens, so they are joined into
    // those below.
    const std::vector<Lookup> corners = {{{u"menu"_s}}, {{u"gallery"_s}}, {{u"exit"_s}}};
    // Buttons for which a screen accepts several images carry all the names, best first. The photo
    // screen ends up with fourteen: three corners, the start button, one mode button and nine
    // options.
    std::vector<Screen> screens = {
        {"standby", {{{u"exit"_s}}, {{u"standby_to_stills_ready"_s}}, {{u"standby_to_gif_ready"_s}}}},
        {"standby of video", {{{u"exit"_s}}, {{u"standby_to_ready"_s, u"welcome"_s}}}},
        {"standby with slideshow", {{{u"slideshow_cancel"_s}}}},
        {"gallery", {{{u"gallery_cancel"_s}}}},
        {"before and after session", {{{u"session_cancel"_s}}}},
        {"menu", Join({{{u"menu_close"_s}}}, Options(true, false))},
        {"menu selected", Join({{{u"menu_close"_s}}}, Options(true, true))},
        {"sending email", {{{u"sending_email"_s}}}},
        {"sending text", {{{u"sending_text"_s}}}},
        {"photo ready", Join(Join(corners, {{{u"photo_start"_s}}, {{u"gif"_s, u"boomerang"_s, u"video"_s}}}),
                             Options(true, false))},
        {"photo ready, other options", Join(Join(corners, {{{u"photo_start"_s}}, {{u"gif"_s}}}), Options(true, true))},
        {"shared ready",
         Join(Join(corners, {{{u"photo_start_single_ready"_s}},
                             {{u"gif_start_single_ready"_s, u"boomerang_start_single_ready"_s}}}),
              Options(true, false))},
        {"preview", {{{u"preview_accept"_s, u"accept"_s}}, {{u"preview_reject"_s, u"reject"_s}}}},
        {"print confirmation",
         {{{u"print_confirm"_s}}, {{u"print_cancel"_s}}, {{u"plus"_s}}, {{u"minus"_s}}}},
        {"share", {{{u"email"_s}}, {{u"airdrop"_s}}, {{u"mms"_s}}, {{u"share_cancel"_s}}}},
        {"GIF ready", Join(Join({{{u"gif_start"_s, u"boomerang_start"_s}}, {{u"photo"_s}}}, corners),
                           Options(true, false))},
        {"GIF confirmation", {{{u"gif_confirm"_s, u"accept"_s}}, {{u"gif_reject"_s, u"reject"_s}}}},
        {"video ready", Join(Join({{{u"video_start"_s}}}, corners), Options(false, false))},
        {"video confirmation", {{{u"video_confirm"_s, u"accept"_s}}, {{u"video_reject"_s, u"reject"_s}}}},
    };
    return screens;
}

// Edges count as part of a rectangle. One from 0 to 99 and one from 100 to 199 are apart, but if
// the first ended at 100 they would share a column and overlap.
bool Overlaps(const AssetRect& a, const AssetRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The right and bottom edges must be below the screen size, so on a screen 1536 wide the largest
// right edge is 1535. An empty or inverted rectangle is refused too.
bool Inside(const AssetRect& r, const Device& d)
{
    return r.left >= 0 && r.top >= 0 && r.right < d.width && r.bottom < d.height && r.left < r.right &&
           r.top < r.bottom;
}

struct Insets {
    int top;
    int side;
    int bottom;
};

// The safe area of the notched phone's 1125 x 2436 screen: 44 of 812 points at the notch, 34
// (portrait) or 21 (landscape, of 375) at the bottom.
Insets SafeInsets(const Device& d)
{
    // Multiplies before dividing, since 44 / 812 would be 0 in integers. Portrait 1125 x 2436
    // gives 132 at the top and 102 at the bottom; landscape gives 132 on each side and 63 at the
    // bottom.
    const bool portrait = d.height > d.width;
    return {portrait ? d.height * 44 / 812 : 0, portrait ? 0 : d.width * 44 / 812,
            portrait ? d.height * 34 / 812 : d.height * 21 / 375};
}

class ShippedThemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ForgetThemeListings();
        // A fatal failure here keeps the test body from running, so a missing theme is reported
        // once by its path and not as hundreds of missing images.
        ASSERT_TRUE(QFileInfo(m_theme).isDir()) << m_theme.toStdString();
    }

    QString m_theme = ShippedTheme();
};

TEST_F(ShippedThemeTest, EveryButtonOfEveryScreenIsFoundAndLiesOnTheScreenApartFromTheOthers)
{
    for (const Device& d : Devices()) {
        for (const Screen& screen : Screens()) {
            // Starts empty for each screen, because buttons on different screens may share a
            // place.
            std::vector<std::pair<QString, AssetRect>> placed;
            for (const Lookup& lookup : screen.buttons) {
                AssetRect rect;
                QString found;
                for (const QString& name : lookup.names) {
                    // Fills the rectangle with the button's place on this screen. The loop stops
                    // at the first name that works, so the rectangle belongs to the name kept in
                    // found.
                    if (DrawThemeImage(m_theme, name, d.width, d.height, d.family, &rect, nullptr)) {
                        found = name;
                        break;
                    }
                }
                ASSERT_FALSE(found.isEmpty()) << Describe(d) << ", " << screen.name << ": no "
                                              << lookup.names.join(u", or "_s).toStdString();
                EXPECT_TRUE(Inside(rect, d)) << Describe(d) << ", " << screen.name << ": " << found.toStdString()
                                             << " at " << rect.left << "," << rect.top << "," << rect.right << ","
                                             << rect.bottom;
                // Compares the button with those placed before it, so each pair is tested once. It
                // joins the list only afterwards, or it would overlap itself.
                for (const auto& [other, otherRect] : placed) {
                    EXPECT_FALSE(Overlaps(rect, otherRect)) << Describe(d) << ", " << screen.name << ": "
                                                            << found.toStdString() << " covers "
                                                            << other.toStdString();
                }
                placed.emplace_back(found, rect);
            }
        }
    }
}

TEST_F(ShippedThemeTest, OnTheNotchedPhoneEveryButtonKeepsClearOfTheNotchAndTheRoundedCorners)
{
    for (const Device& d : Devices()) {
        if (d.family != u"iPhone X"_s)
            continue;
        const auto [top, side, bottom] = SafeInsets(d);
        for (const Screen& screen : Screens()) {
            for (const Lookup& lookup : screen.buttons) {
                AssetRect r;
                // Looks up only the first name of each button, so the theme has to supply the
                // preferred image and not just a fallback.
                ASSERT_TRUE(DrawThemeImage(m_theme, lookup.names.first(), d.width, d.height, d.family, &r, nullptr));
                // In portrait a button must start at row 132 or lower and end above row 2334 (2436
                // - 102). In landscape it must lie between columns 132 and 2304 and end above row
                // 1062 (1125 - 63).
                EXPECT_TRUE(r.top >= top && r.left >= side && r.right < d.width - side && r.bottom < d.height - bottom)
                    << Describe(d) << ", " << screen.name << ": " << lookup.names.first().toStdString() << " at "
                    << r.left << "," << r.top << "," << r.right << "," << r.bottom;
            }
        }
    }
}

TEST_F(ShippedThemeTest, ButtonsAreDrawnAtLeastAsLargeAsTheyAppear)
{
    // An image scaled up looks blurred: each is drawn for the largest screen.
    for (const Device& d : Devices()) {
        for (const Screen& screen : Screens()) {
            for (const Lookup& lookup : screen.buttons) {
                AssetRect rect;
                // A button without an image is passed over here; whether each one exists is tested
                // on its own above.
                if (!DrawThemeImage(m_theme, lookup.names.first(), d.width, d.height, d.family, &rect, nullptr))
                    continue;
                // The file name carries its placement in braces after the button's name, so the
                // search gives the start and the end and leaves the middle open.
                const QString path = FindThemeWildcard(lookup.names.first() + u"_{"_s, u"}.png"_s,
                                                       d.height > d.width, m_theme, d.family);
                ASSERT_FALSE(path.isEmpty()) << lookup.names.first().toStdString() << " has no placement code";
                // Compares the stored width with the width on screen. An image 300 wide passes for
                // a button shown 280 wide and fails for one shown 320 wide.
                EXPECT_GE(ThemeImageSize(path).width(), rect.right - rect.left) << path.toStdString();
            }
        }
    }
}

TEST_F(ShippedThemeTest, TheBackgroundAndTheMenuBackgroundAreFoundAndTheBackgroundFitsEachScreenExactly)
{
    for (const Device& d : Devices()) {
        const bool portrait = d.height > d.width;
        // The theme must bring only the cropped background, so a tiled one turning up is a
        // failure.
        EXPECT_TRUE(FindThemeFile(u"background_tiled.jpg"_s, portrait, m_theme, d.family).isEmpty());
        const QString background = FindThemeFile(u"background_cropped.jpg"_s, portrait, m_theme, d.family);
        ASSERT_FALSE(background.isEmpty()) << Describe(d);
        QImageReader reader(background);
        EXPECT_EQ(reader.format(), "jpeg");
        // An exact match means that the background needs neither scaling nor cropping on any of
        // the devices.
        EXPECT_EQ(reader.size(), QSize(d.width, d.height)) << Describe(d);

        QString menu;
        // Tries the name for a menu with both styles and mirroring first, then the general one.
        for (const QString& name : {u"menu_background_styles_mirroring.png"_s, u"menu_background.png"_s}) {
            menu = FindThemeFile(name, portrait, m_theme, d.family);
            if (!menu.isEmpty())
                break;
        }
        ASSERT_FALSE(menu.isEmpty()) << Describe(d);
        // Reads the whole picture, so damaged image data fails here even if the file's header is
        // fine.
        EXPECT_FALSE(QImageReader(menu).read().isNull());
    }
}

TEST_F(ShippedThemeTest, EveryAnimationOfEveryModeIsCopiedAsAMovingGifAndTheStandbyOneLiesOnTheScreen)
{
    const QStringList animations = {u"processing"_s,     u"1"_s,           u"2"_s,
                                    u"3"_s,              u"4"_s,           u"gif_countdown"_s,
                                    u"gif_capture"_s,    u"gif_processing"_s, u"video_countdown"_s,
                                    u"video_capture"_s,  u"video_processing"_s, u"sending_email"_s,
                                    u"sending_text"_s,   u"standby"_s};
    for (const Device& d : Devices()) {
        // A new folder for each device keeps the file count below free of leftovers from the
        // device before.
        QTemporaryDir dest;
        ASSERT_TRUE(dest.isValid());
        for (const QString& name : animations) {
            AssetRect rect;
            ASSERT_TRUE(CopyThemeGif(m_theme, name, dest.path(), d.width, d.height, d.family, {}, &rect))
                << Describe(d) << ": " << name.toStdString();
            // Only the standby animation shares its screen with buttons here, so the position of
            // the others isn't checked.
            if (name != u"standby"_s)
                continue;
            // The animation is touched to begin, so it must leave the standby buttons free.
            EXPECT_TRUE(Inside(rect, d)) << Describe(d);
            for (const QString& button : {u"exit"_s, u"standby_to_stills_ready"_s, u"standby_to_gif_ready"_s}) {
                AssetRect buttonRect;
                ASSERT_TRUE(DrawThemeImage(m_theme, button, d.width, d.height, d.family, &buttonRect, nullptr));
                EXPECT_FALSE(Overlaps(rect, buttonRect)) << Describe(d) << ": " << button.toStdString();
            }
        }
        const QStringList copied = QDir(dest.path()).entryList(QDir::Files);
        // Fourteen animations must give fourteen files. Two copied to the same file name would
        // make the count fall short.
        EXPECT_EQ(copied.size(), animations.size()) << copied.join(u", "_s).toStdString();
        for (const QString& file : copied) {
            QImageReader reader(QDir(dest.path()).filePath(file));
            EXPECT_EQ(reader.format(), "gif") << file.toStdString();
            // A still picture saved as GIF has one frame and fails.
            EXPECT_GT(reader.imageCount(), 1) << file.toStdString();
        }
    }
}

TEST_F(ShippedThemeTest, BothKeyboardsAreCopiedWholeAndReadBackWithTheirKeysAndTextInput)
{
    struct Kind {
        QString kind;
        QString field;
        QString invalid;
        // The exact number of touch keys the layout must give when read back, so a lost key and an
        // extra one both fail.
        int keys;
    };
    const std::vector<Kind> kinds = {{u"email"_s, u"email"_s, u"invalid_email_address.png"_s, 46},
                                     {u"text"_s, u"phone"_s, u"invalid_phone_number.png"_s, 14}};
    for (const Device& d : Devices()) {
        for (const Kind& k : kinds) {
            QTemporaryDir dest;
            ASSERT_TRUE(dest.isValid());
            ASSERT_TRUE(CopyKeyboardLayouts(k.kind, dest.path(), m_theme, d.width, d.height, d.family))
                << Describe(d) << " " << k.kind.toStdString();
            const QString board = u"keyboard_"_s + k.kind;
            // Expects each image to fill the screen: the keys at rest, the keys pressed, the
            // background, and the message for a wrong entry, whose file name follows no common
            // pattern.
            const QStringList images = {board + u"_lowercase.png"_s, board + u"_lowercase_pressed.png"_s,
                                        board + u"_background.png"_s, k.invalid};
            for (const QString& image : images) {
                QImageReader reader(QDir(dest.path()).filePath(image));
                EXPECT_EQ(reader.size(), QSize(d.width, d.height)) << Describe(d) << " " << image.toStdString();
            }

            QList<CTouchscreenAction> actions;
            // Reads the layout back from the copied folder, so it is the copy that is tested and
            // not the theme's own files.
            CKeyboardFiles().Read(dest.path(), images, actions);
            int keys = 0;
            QStringList fields;
            for (const CTouchscreenAction& action : actions) {
                KeyItem key;
                TextInputItem input;
                // A name is tried as a key first and only then as a text input. Of the inputs,
                // just the mandatory ones are collected.
                if (ParseKeyItem(action.name, key)) {
                    ++keys;
                } else if (ParseTextInputItem(action.name, input) && input.mandatory) {
                    fields << input.id;
                }
                // Touch areas are percentages of the screen, so 0 to 100 is the valid range
                // whatever the device.
                EXPECT_TRUE(action.rect.x >= 0 && action.rect.y >= 0 && action.rect.x + action.rect.w <= 100 &&
                            action.rect.y + action.rect.h <= 100)
                    << Describe(d) << " " << action.name.toStdString();
            }
            EXPECT_EQ(keys, k.keys) << Describe(d) << " " << k.kind.toStdString();
            if (d.family == u"iPhone X"_s) {
                const auto [top, side, bottom] = SafeInsets(d);
                for (const CTouchscreenAction& action : actions) {
                    // Turns percentages back into pixels to compare them with the insets. In
                    // landscape the left inset of 132 on 2436 pixels means that an area must start
                    // at about 5.4 percent or more.
                    EXPECT_TRUE(action.rect.x * d.width / 100 >= side &&
                                (action.rect.x + action.rect.w) * d.width / 100 <= d.width - side &&
                                (action.rect.y + action.rect.h) * d.height / 100 <= d.height - bottom)
                        << Describe(d) << " " << action.name.toStdString();
                }
            }
            // Comparing whole lists also catches a second mandatory field, not just a missing one.
            EXPECT_EQ(fields, QStringList{k.field}) << Describe(d);
        }
    }
}

TEST_F(ShippedThemeTest, ShareXmlParsesAsSettingsAndGivesTheElevenTextsOfItsOwn)
{
    const QString path = FindThemeFile(u"share.xml"_s, true, m_theme, u"iPad"_s);
    ASSERT_FALSE(path.isEmpty());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path.toStdString().c_str(), pugi::parse_default, pugi::encoding_utf8));
    // Left untouched for comparison: a text that still equals its default was not taken from the
    // theme.
    const CPhotoboothSettings defaults;
    CPhotoboothSettings read;
    // The theme's file holds only a few settings, so the reader has to accept a document in which
    // most are absent.
    ASSERT_NO_THROW(ReadSettingsXml(read, document));

    const pugi::xml_node general = document.child("quillon_ravaz").child("general_settings");
    // Pairs each element name with the member it should fill, so the loop can check both the XML
    // and the value read from it.
    const std::vector<std::pair<const char*, QString CPhotoboothSettings::*>> texts = {
        {"emailSubjectSlideshow", &CPhotoboothSettings::emailSubjectSlideshow},
        {"emailMsgHtmlSlideshow", &CPhotoboothSettings::emailMsgHtmlSlideshow},
        {"emailSubjectGif", &CPhotoboothSettings::emailSubjectGif},
        {"emailMsgHtmlGif", &CPhotoboothSettings::emailMsgHtmlGif},
        {"emailSubjectMp4", &CPhotoboothSettings::emailSubjectMp4},
        {"emailMsgHtmlMp4", &CPhotoboothSettings::emailMsgHtmlMp4},
        {"textMsgPhotos", &CPhotoboothSettings::textMsgPhotos},
        {"textMsgMp4", &CPhotoboothSettings::textMsgMp4},
        {"textMsgGif", &CPhotoboothSettings::textMsgGif},
        {"textMsgSlideshow", &CPhotoboothSettings::textMsgSlideshow},
    };
    for (const auto& [name, member] : texts) {
        EXPECT_TRUE(general.child(name)) << name;
        EXPECT_FALSE((read.*member).trimmed().isEmpty()) << name;
        EXPECT_NE(read.*member, defaults.*member) << name;
    }
    // The sender's address is the operator's to give: the theme leaves it empty.
    EXPECT_TRUE(general.child("emailFromAddress"));
    EXPECT_TRUE(read.emailFromAddress.isEmpty());
    // Ten texts and the sender's address make eleven. The default parse options drop comments and
    // blank text, so these don't add to the count.
    EXPECT_EQ(std::distance(general.children().begin(), general.children().end()), 11);
}

TEST_F(ShippedThemeTest, EveryImageOpensInAnIndependentReaderAndTheThemeStaysSmall)
{
    // Opening an image in Pillow reads little more than its header, so load() is called to decode
    // it. The script stops at the first problem with an exit code other than 0, and the total size
    // may be at most 5,000,000 bytes.
    const char* script = R"(
import os, sys
from PIL import Image
total = 0
for folder, _, files in os.walk(sys.argv[1]):
    for name in files:
        path = os.path.join(folder, name)
        total += os.path.getsize(path)
        if name.endswith(".xml"):
            continue
        with Image.open(path) as image:
            image.load()
            kind = image.format
            if name.endswith(".gif") and (kind != "GIF" or getattr(image, "n_frames", 1) < 2):
                sys.exit("not an animation: " + path)
            if name.endswith(".png") and (kind != "PNG" or image.mode not in ("P", "RGBA", "RGB")):
                sys.exit("unexpected PNG: " + path + " " + image.mode)
            if name.endswith(".jpg") and kind != "JPEG":
                sys.exit("not a JPEG: " + path)
if total > 5 * 1000 * 1000:
    sys.exit("theme is %d bytes" % total)
print("ok")
)";
    QByteArray output;
    const int code = TestEnvironment::runProgram(u"python3"_s, {u"-c"_s, QString::fromUtf8(script), m_theme}, &output);
    EXPECT_EQ(code, 0) << output.toStdString();
    // The word is printed on the last line of the script, so it shows that the walk reached its
    // end.
    EXPECT_TRUE(output.contains("ok")) << output.toStdString();
}

TEST_F(ShippedThemeTest, ANewUsersEventOfEveryModeIsGeneratedWholeFromTheShippedTheme)
{
    struct Case {
        QString device;
        bool portrait;
        int mode;
        QString modeAction;
    };
    // Covers modes 0 to 3 once each and alternates the orientation. The last column is the standby
    // action that starts the mode.
    const std::vector<Case> cases = {
        {u"Standard iPad"_s, true, 0, u"standbyToStills"_s},
        {u"iPhone X series"_s, false, 1, u"standbyToStills"_s},
        {u"iPad Pro 12.9\""_s, true, 2, u"standbyToGif"_s},
        {u"Other iPhone"_s, false, 3, u"standbyToVideo"_s},
    };
    const CPhotoboothSettings defaults;
    for (const Case& c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        SetupAnswers answers;
        answers.eventName = u"Party"_s;
        answers.theme = u"Calm"_s;
        answers.device = c.device;
        answers.portrait = c.portrait;
        answers.mode = c.mode;
        answers.addMirroring = true;
        answers.text = true;
        // Builds the description of the event in memory. The folders have to be created from it
        // before the images are generated into them.
        EventSkeleton event = BuildEventSkeleton(answers, CPhotoboothSettings(), root.filePath(u"events"_s) + u'/',
                                                 CSetupWizard::DefaultThemesFolder());
        QString error;
        ASSERT_TRUE(CreateEventFolders(event, &error)) << error.toStdString();
        ASSERT_NO_THROW(GenerateEvent(event, answers));
        const std::string where = c.device.toStdString() + " mode " + std::to_string(c.mode);

        const QDir folder(event.settingsFolder);
        const QStringList screens = {u"standby.png"_s,        u"gallery.png"_s,       u"before_session.png"_s,
                                     u"after_session.png"_s,  u"menu1.png"_s,         u"menu1_selected.png"_s,
                                     u"sending_email.png"_s,  u"sending_text.png"_s,  u"keyboard_email_lowercase.png"_s,
                                     u"keyboard_text_lowercase.png"_s, u"keyboard_email_background.png"_s,
                                     u"keyboard_text_background.png"_s, u"invalid_email_address.png"_s,
                                     u"invalid_phone_number.png"_s, u"default_background.jpg"_s};
        for (const QString& screen : screens) {
            // A missing or unreadable file gives an invalid size, so this line also tests that the
            // file exists.
            EXPECT_EQ(QImageReader(folder.filePath(screen)).size(), QSize(event.screenWidth, event.screenHeight))
                << where << " " << screen.toStdString();
        }
        for (const QString& file : {u"keyboard_email.xml"_s, u"keyboard_text.xml"_s, u"sending_email.gif"_s,
                                    u"sending_text.gif"_s, u"settings.xml"_s, u"manifest.xml"_s})
            EXPECT_TRUE(folder.exists(file)) << where << " " << file.toStdString();
        // Part of this file's name varies, so it is counted by pattern. Exactly one must be there.
        EXPECT_EQ(folder.entryList({u"standby_*.gif"_s}, QDir::Files).size(), 1) << where;

        // The background is the theme's, not the plain colour.
        const QColor corner = QImage(folder.filePath(u"default_background.jpg"_s)).pixelColor(4, 4);
        // JPEG changes colours slightly, so a margin of 12 is allowed: red from 16 to 40, blue
        // from 49 to 73.
        EXPECT_NEAR(corner.red(), 28, 12) << where;
        EXPECT_NEAR(corner.blue(), 61, 12) << where;

        QStringList names;
        for (const CTouchscreenAction& action : event.settings.touch_screen_settings) {
            names << action.name;
            // The same percentage range as for the keyboards: an area that reaches past 100 would
            // lie partly off the screen.
            EXPECT_TRUE(action.rect.x >= 0 && action.rect.y >= 0 && action.rect.x + action.rect.w <= 100 &&
                        action.rect.y + action.rect.h <= 100)
                << where << " " << action.name.toStdString();
        }
        QStringList expected = {u"exitFromStandby"_s, c.modeAction, u"galleryExit"_s, u"exitFromBeforeAfterSession"_s,
                                u"menu1Close"_s, u"menu1ColorStyle"_s, u"menu1MonoStyle"_s, u"menu1SepiaStyle"_s,
                                u"menu1ComicStyle"_s};
        // Mode 3 gets no mirror actions even though the answers ask for mirroring.
        if (c.mode != 3) {
            expected << u"menu1MirrorOff"_s << u"menu1MirrorLeftRight"_s << u"menu1MirrorTopBottom"_s
                     << u"menu1Mosaic2x2"_s << u"menu1SwapTopHalves"_s;
        }
        // Mode 1 offers two ways out of standby, so it needs this action as well as the one in its
        // row.
        if (c.mode == 1)
            expected << u"standbyToGif"_s;
        for (const QString& name : expected)
            EXPECT_TRUE(names.contains(name)) << where << ": no " << name.toStdString() << " in "
                                              << names.join(u", "_s).toStdString();

        // The buttons are drawn where their touch areas are.
        const auto drawnAt = [&](const QString& screen, const QString& action) {
            for (const CTouchscreenAction& a : event.settings.touch_screen_settings) {
                if (a.name != action)
                    continue;
                const QImage image(folder.filePath(screen));
                return image.pixelColor(int((a.rect.x + a.rect.w / 2) * image.width() / 100),
                                        int((a.rect.y + a.rect.h / 2) * image.height() / 100))
                           .alpha() > 100;
            }
            return false;
        };
        EXPECT_TRUE(drawnAt(u"standby.png"_s, u"exitFromStandby"_s)) << where;
        EXPECT_TRUE(drawnAt(u"before_session.png"_s, u"exitFromBeforeAfterSession"_s)) << where;
        EXPECT_TRUE(drawnAt(u"menu1.png"_s, u"menu1Close"_s)) << where;
        EXPECT_TRUE(drawnAt(u"menu1_selected.png"_s, u"menu1ComicStyle"_s)) << where;

        // Shows that the theme's own sharing texts reached the event's settings and replaced the
        // defaults.
        EXPECT_EQ(event.settings.textMsgGif, u"Here is your GIF from the photo booth. Enjoy!"_s) << where;
        EXPECT_NE(event.settings.emailSubjectMp4, defaults.emailSubjectMp4) << where;
    }
}

TEST(WizardThemesFolder, IsTheShippedThemesUntilTheUserHasAThemesFolderOfTheirOwn)
{
    const QString own = KnownFolders::documents() + u"/Quillon Ruvaz for iPad/themes"_s;
    // Removes the folder with all it holds, here and again at the end, so documents() must point
    // to a place the tests may empty.
    QDir(own).removeRecursively();
    const QString shipped = CSetupWizard::DefaultThemesFolder();
    EXPECT_EQ(shipped, KnownFolders::programFolder(u"loomwright"_s) + u"/themes"_s);
    EXPECT_TRUE(QDir(shipped).entryList(QDir::Dirs | QDir::NoDotAndDotDot).contains(u"Calm"_s));

    ASSERT_TRUE(QDir().mkpath(own));
    // The folder is still empty, so its existence alone makes it the default.
    EXPECT_EQ(CSetupWizard::DefaultThemesFolder(), own);
    // Later tests count on the shipped themes, which this folder would hide.
    QDir(own).removeRecursively();
}

TEST(NewUser, CreatesAWholeEventWithTheShippedThemeInAFreshEditor)
{
    // A fatal failure inside a helper only returns from the helper. This macro passes it on, so
    // the test doesn't continue with a half-prepared editor.
    ASSERT_NO_FATAL_FAILURE(NewUserEditor::StartFresh());
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The closing slash matters, since the event's folder is appended to this string directly.
    const QString events = root.path() + u'/';

    CLoomwrightDlg window;
    window.show();
    QString offered;
    ASSERT_NO_FATAL_FAILURE(NewUserEditor::CreateEvent(window, events, u"Party"_s, &offered));

    // The theme must be offered to a user who has set nothing up.
    EXPECT_EQ(offered, u"Calm"_s);
    EXPECT_EQ(UserPrompts::lastMessage(), u"Quillon Ruvaz Event Editor\nEvent 'Party' created"_s);
    ASSERT_EQ(window.Events().currentEvents.size(), 1);
    EXPECT_EQ(window.Events().currentEvents.first().title, u"Party"_s);
    // The event's files lie in a folder for the orientation below the one named after the event.
    const QDir folder(events + u"Party/portrait"_s);
    for (const QString& file : {u"settings.xml"_s, u"manifest.xml"_s, u"default_background.jpg"_s, u"standby.png"_s,
                                u"before_session.png"_s, u"keyboard_email.xml"_s, u"sending_email.png"_s})
        EXPECT_TRUE(folder.exists(file)) << file.toStdString();

    // Independent checks of what the booth app will fetch: every file well formed and listed in
    // the manifest with its digest.
    const char* check = R"(import hashlib, os, subprocess, sys
import xml.etree.ElementTree as ET
folder = sys.argv[1]
tools = {'.xml': ['xmllint', '--noout'], '.png': ['pngcheck', '-q'], '.jpg': ['jpeginfo', '-c']}
for name in sorted(os.listdir(folder)):
    tool = tools.get(os.path.splitext(name)[1].lower())
    if tool and subprocess.run(tool + [os.path.join(folder, name)], capture_output=True).returncode != 0:
        print('bad file', name)
listed = {f.get('src'): f.get('md5') for f in ET.parse(os.path.join(folder, 'manifest.xml')).getroot().iter('file')}
if len(listed) < 20:
    print('manifest lists only', sorted(listed))
for name in os.listdir(folder):
    if name != 'manifest.xml' and name not in listed:
        print('not in manifest', name)
for name, md5 in listed.items():
    if hashlib.md5(open(os.path.join(folder, name), 'rb').read()).hexdigest() != md5:
        print('digest differs', name)
)";
    QByteArray output;
    // The script prints a line for each problem but still ends with 0. The exit code therefore
    // tells whether it ran through, which also needs xmllint, pngcheck and jpeginfo, and the
    // output tells what it found.
    EXPECT_EQ(TestEnvironment::runProgram(u"python3"_s, {u"-c"_s, QString::fromUtf8(check), folder.path()}, &output), 0);
    EXPECT_TRUE(output.trimmed().isEmpty()) << output.toStdString();
    // Prompts and modal handlers are shared by the whole test program, so nothing queued here may
    // reach the next test.
    UserPrompts::reset();
    ModalRun::reset();
}

} // namespace
