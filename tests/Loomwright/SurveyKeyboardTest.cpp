/*
 * Generates survey screens into temporary folders and checks what lands on disk: the keyboard XML,
 * the PNG looks of the keys, and the names of files that could not be written. Most tests fill a
 * SurveyQuestions, pass it through generate(), and then read the result back by three routes:
 * pugixml nodes, single pixels and a separate Python script that recomputes the layout. Expected
 * numbers are worked out by hand for 2388 x 1668 pixels, so a changed formula shows up as a
 * changed literal. Others call the key layout, caption colour and font search directly, without
 * writing files, and one passes the generated folder through the touchscreen editor's reader and
 * writer.
 */
#include "survey/SurveyKeyboardLayout.h"
#include "survey/SurveyScreenGenerator.h"

#include "model/XmlFile.h"
#include "text/Numbers.h"
#include "touchscreen/KeyboardItems.h"
#include "touchscreen/KeyboardSettingsFile.h"
#include "touchscreen/ScreenList.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>

#include <vector>

// GoogleTest finds this by argument-dependent lookup in the namespace of QString, the global one.
// Moved into the unnamed namespace below it would no longer be found, and failure messages would
// lose the readable text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A file that cannot be opened gives the same empty array as an empty file, so callers check the
// file names separately.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order is case-sensitive, with capitals before small letters. The expected lists in the tests
// are written in that order, and a stray extra file makes the comparison fail.
QStringList fileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// One generated screen and its keyboard file.
struct Generated
{
    // The folder and everything in it are deleted with this object, and pugi nodes point into the
    // document. Nodes from elements() and files read by image() are therefore usable only while
    // the Generated lives; a loaded QImage has its own pixels and may outlive it.
    QTemporaryDir dir;
    SurveyOutput output;
    pugi::xml_document document;

    // A missing element yields a null node with no children rather than a crash, so a wrong root
    // shows up as a wrong element count in the tests.
    pugi::xml_node settings() const { return document.child("quillon_ravaz").child("keyboard_settings"); }
    std::vector<pugi::xml_node> elements(const char* tag) const
    {
        std::vector<pugi::xml_node> found;
        for (const pugi::xml_node element : settings().children(tag))
            found.push_back(element);
        return found;
    }
    // The name is fixed to survey 1. A screen generated with another number would give a null
    // image here.
    QImage image(const char* suffix) const { return QImage(dir.filePath(text("survey1_keyboard") + text(suffix))); }
};

// Uses EXPECT rather than ASSERT because an ASSERT macro can only return from a void function.
// After a failed load the document stays without usable elements, and the ASSERT on the element
// count in the calling test stops it before it indexes anything.
std::unique_ptr<Generated> generate(const SurveyQuestions& questions, QSize size, int number = 1)
{
    auto generated = std::make_unique<Generated>();
    generated->output = GenerateSurveyScreen(questions, {generated->dir.path(), size, number});
    EXPECT_TRUE(generated->output.keyboardFileSaved);
    EXPECT_TRUE(XmlFile::Load(generated->output.keyboardFile, generated->document));
    return generated;
}

SurveyQuestions withText(const char* kind)
{
    SurveyQuestions questions;
    questions.textKind = text(kind);
    return questions;
}

// The attributes of an element in document order, "name=value" each.
QStringList attributes(pugi::xml_node element)
{
    // Order is part of the comparison: the same attributes written in another sequence count as a
    // difference.
    QStringList list;
    for (const pugi::xml_attribute attribute : element.attributes())
        list.append(QString::fromUtf8(attribute.name()) + u'=' + QString::fromUtf8(attribute.value()));
    return list;
}

// The differences the independent oracle finds between the file and the layout formulas.
QString oracle(const QString& path, QSize size, const char* kind)
{
    QByteArray output;
    const int code =
        TestEnvironment::runProgram(text("python3"),
                                    {TestEnvironment::fixture(text("Loomwright/survey/keyboard_oracle.py")), path,
                                     QString::number(size.width()), QString::number(size.height()), text(kind)},
                                    &output);
    // Empty means agreement. The exit code is appended on failure so that a script which fails
    // without printing anything still gives a non-empty text and fails the comparison.
    return code == 0 ? QString() : QString::fromUtf8(output) + QStringLiteral("exit %1").arg(code);
}

// An attribute's number, read without regard to the locale.
double number(pugi::xml_node element, const char* name)
{
    return ParseLeadingDouble(element.attribute(name).value());
}

QRgb pixel(const QImage& image, int x, int y)
{
    return image.pixel(x, y);
}

// The top byte is alpha, and pixel comparisons include it, so these values match only where the
// picture is fully opaque, as it is with the default background.
constexpr QRgb BlackPixel = 0xFF000000;
constexpr QRgb WhitePixel = 0xFFFFFFFF;
constexpr QRgb PressedPixel = 0xFF5A5A5A;
constexpr QRgb BackgroundPixel = 0xFF202020;

const QSize Landscape(2388, 1668);
const QSize Portrait(1668, 2388);

} // namespace

TEST(SurveyKeyboardTest, TheLandscapeFullKeyboardHasItsWorkedNumbers)
{
    SurveyQuestions questions = withText("normal");
    questions.textId = text("comment");
    questions.textMandatory = true;
    const auto generated = generate(questions, Landscape);
    EXPECT_EQ(fileNames(generated->dir.path()),
              (QStringList{text("survey1_keyboard.xml"), text("survey1_keyboard_lowercase.png"),
                           text("survey1_keyboard_lowercase_pressed.png"), text("survey1_keyboard_uppercase.png"),
                           text("survey1_keyboard_uppercase_pressed.png")}));
    EXPECT_TRUE(generated->output.failedImages.isEmpty());

    const auto keys = generated->elements("key");
    ASSERT_EQ(keys.size(), 50u);
    // The values are percentages of the touch area, which is the drawn key widened by a quarter of
    // a gap on each side. Across, the gap is 0.5 %, so x = 0.5 - 0.125 = 0.375. Down, the same gap
    // in pixels is 0.5 * 2388 / 1668 = 0.71583 %, so y = 50 - 0.17896 = 49.821. The height is the
    // key's 9.28417 plus half a gap, 9.64209.
    EXPECT_EQ(attributes(keys.front()),
              (QStringList{text("lowercase_action=1"), text("uppercase_action=!"), text("x=0.375"), text("y=49.821"),
                           text("w=7.73"), text("h=9.64209")}));
    const auto inputs = generated->elements("text_input");
    ASSERT_EQ(inputs.size(), 1u);
    // The field is as tall as a drawn key, without the touch margin, and the font height is 0.8 of
    // that: 0.8 * 9.28417 = 7.42734.
    EXPECT_EQ(attributes(inputs.front()),
              (QStringList{text("id=comment"), text("initialValue="), text("font_height=7.42734"), text("x=5"),
                           text("y=35.3579"), text("w=90"), text("h=9.28417"), text("alignment=center"), text("regex="),
                           text("maxChars=0"), text("mandatory=1")}));
    EXPECT_EQ(attributes(inputs.front().child("color")),
              (QStringList{text("red=0"), text("green=0"), text("blue=0"), text("alpha=1")}));
    EXPECT_EQ(oracle(generated->output.keyboardFile, Landscape, "normal"), QString());

    // Key "1" covers pixels (11, 834) to (189, 988) with corners of radius 23.
    const QImage plain = generated->image("_lowercase.png");
    const QImage pressed = generated->image("_lowercase_pressed.png");
    ASSERT_EQ(plain.size(), Landscape);
    // The corner's circle is centred on (34, 857). Pixel (14, 837) is 20 away both ways, a
    // distance of 28.3, so it lies outside the radius of 23. Pixel (19, 842) is 15 away both ways,
    // a distance of 21.2, so it lies inside and already past the black outline.
    EXPECT_EQ(pixel(plain, 11, 834), BackgroundPixel); // the corner is cut off
    EXPECT_EQ(pixel(plain, 14, 837), BackgroundPixel); // outside the arc
    EXPECT_EQ(pixel(plain, 19, 842), WhitePixel);      // inside it: the radius is no larger
    EXPECT_EQ(pixel(plain, 11 + 23, 834), BlackPixel); // where the top edge begins
    EXPECT_EQ(pixel(plain, 11, 834 + 23), BlackPixel); // and the left edge
    EXPECT_EQ(pixel(plain, 11 + 23, 834 + 3), WhitePixel);
    EXPECT_EQ(pixel(pressed, 11 + 23, 834 + 3), PressedPixel);
    EXPECT_EQ(pixel(plain, 11 + 89, 833), BackgroundPixel);       // above the key
    EXPECT_EQ(pixel(plain, 11 + 89, 834 + 156), BackgroundPixel); // in the gap below it
    EXPECT_EQ(pixel(plain, 5, 834 + 77), BackgroundPixel);        // left of it
}

TEST(SurveyKeyboardTest, EveryLayoutFollowsItsFormulas)
{
    struct Case
    {
        QSize size;
        const char* kind;
        int images;
        size_t keys;
    };
    const Case cases[] = {
        {Portrait, "normal", 4, 50},       {{1536, 1536}, "normal", 4, 50}, {{1024, 768}, "email", 2, 46},
        {{768, 1024}, "autoemail", 2, 46}, {{1024, 768}, "none", 2, 2},     {{768, 1024}, "none", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << ' ' << c.size.width() << 'x' << c.size.height());
        SurveyQuestions questions = withText(c.kind);
        questions.checkboxOn = true;
        const auto generated = generate(questions, c.size);
        // Only the full keyboard has separate upper-case pictures, which with their pressed
        // versions makes four images. The e-mail keyboard and the bare OK and Cancel pair get two.
        // The folder then holds one file more, the XML.
        EXPECT_EQ(generated->output.images.size(), c.images);
        EXPECT_EQ(fileNames(generated->dir.path()).size(), c.images + 1);
        EXPECT_EQ(generated->elements("key").size(), c.keys);
        EXPECT_EQ(oracle(generated->output.keyboardFile, c.size, c.kind), QString());
    }

    // Portrait: the keyboard starts at 60 % and OK stands at the left.
    const QList<CKey> portrait = SurveyKeys(SurveyKeyboard::Full, Portrait);
    EXPECT_NEAR(portrait.first().y, 0.6, 1e-12);
    // The last two entries of the full keyboard are OK and Cancel, so they are reached by index.
    // Cancel ends at 0.87 + 0.125 = 0.995, which leaves the same 0.005 margin at the right as OK
    // has at the left.
    EXPECT_EQ(portrait[48].lowercaseAction, text("<ok>"));
    EXPECT_EQ(portrait[48].x, 0.005);
    EXPECT_EQ(portrait[49].x, 0.87);
    EXPECT_EQ(portrait[49].w, 0.125);
    // The e-mail keyboard's "@" closes its fourth row.
    const QList<CKey> email = SurveyKeys(SurveyKeyboard::Email, Landscape);
    EXPECT_EQ(email[43].lowercaseAction, text("@"));
    EXPECT_NEAR(email[43].x, 0.798, 1e-12);
    EXPECT_EQ(email[43].y, email[34].y);
}

TEST(SurveyKeyboardTest, BothEmailKindsMakeTheSameScreen)
{
    SurveyQuestions email = withText("email");
    SurveyQuestions autoEmail = withText("autoemail");
    const auto one = generate(email, {1024, 768});
    // Both screens take the default number 1, so their file names agree and the files can be
    // compared byte for byte, the XML included.
    const auto other = generate(autoEmail, {1024, 768});
    EXPECT_EQ(fileNames(one->dir.path()), fileNames(other->dir.path()));
    for (const QString& name : fileNames(one->dir.path()))
        EXPECT_EQ(readFile(one->dir.filePath(name)), readFile(other->dir.filePath(name))) << name.toStdString();
}

TEST(SurveyKeyboardTest, OnlyACheckboxGetsOkAndCancelAtTheBottom)
{
    SurveyQuestions questions;
    questions.checkboxOn = true;
    questions.checkboxMandatory = true;
    questions.checkboxId = text("agree");
    const auto generated = generate(questions, Landscape);
    EXPECT_EQ(generated->output.images.size(), 2);
    const auto keys = generated->elements("key");
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(QString::fromUtf8(keys[0].attribute("lowercase_action").value()), text("<ok>"));
    EXPECT_EQ(QString::fromUtf8(keys[1].attribute("uppercase_action").value()), text("<cancel>"));
    EXPECT_STREQ(keys[0].attribute("y").value(), keys[1].attribute("y").value());
    // The touch areas reach a quarter of a gap below the keys, which end one gap above the bottom.
    const double gap = 0.005 * 2388 / 1668;
    // In percent a gap is 100 * gap, so the keys end at 100 - 100 * gap and the quarter-gap margin
    // brings the touch area to 100 - 75 * gap. Here the gap is 0.0071583 and the sum 99.463. The
    // tolerance covers the six significant digits in the file.
    EXPECT_NEAR(number(keys[0], "y") + number(keys[0], "h"), 100 - 75 * gap, 1e-4);
    EXPECT_TRUE(generated->elements("text_input").empty());
    const auto boxes = generated->elements("chkbox");
    ASSERT_EQ(boxes.size(), 1u);
    const QStringList box = attributes(boxes.front());
    EXPECT_EQ(box.mid(0, 3), (QStringList{text("mandatory=1"), text("set=0"), text("id=agree")}));
    // x and y in whole percent of the box at (W / 20, H / 20).
    EXPECT_EQ(box.mid(3, 2), (QStringList{text("x=4"), text("y=4")}));
}

TEST(SurveyKeyboardTest, RadioButtonsStandInARowBelowTheCheckbox)
{
    SurveyQuestions questions;
    questions.checkboxOn = true;
    questions.radioOn = true;
    questions.radioGroup = text("colour");
    const auto generated = generate(questions, Landscape);
    const auto radios = generated->elements("radio_btn");
    ASSERT_EQ(radios.size(), 3u);
    // Truncated to 119, 835 and 1552 pixels. The integer division below then gives 4, 34 and 64
    // percent, each one less than the nominal 5, 35 and 65.
    const int lefts[] = {int(0.05 * 2388), int(0.35 * 2388), int(0.65 * 2388)};
    for (int i = 0; i < 3; ++i) {
        const QStringList radio = attributes(radios[i]);
        EXPECT_EQ(
            radio.mid(0, 4),
            (QStringList{text("group=colour"), text(i == 0 ? "set=1" : "set=0"), QStringLiteral("id=btn%1").arg(i + 1),
                         QStringLiteral("x=%1").arg(lefts[i] * 100 / 2388)}));
    }

    // Down the middle of the box and of the first circle (same left, same size): box top, box
    // bottom, circle top, circle bottom. The radio row starts two box sides below the box.
    const QImage plain = generated->image("_lowercase.png");
    const int left = 2388 / 20;
    const int top = 1668 / 20;
    ASSERT_EQ(left, lefts[0]);
    QFont font(text("Arial"));
    font.setPointSize(generated->output.keyFontPoints);
    // The metrics take the picture as their paint device because the pixel height of a point size
    // depends on the device's resolution. The length is cut to whole pixels, and the same side
    // serves for box and circles.
    const int side = int(QFontMetricsF(font, &plain).height()); // the caption's height
    // Without usable font metrics the side would shrink towards nothing and the sampled points
    // below would fall together, so the test stops here.
    ASSERT_GT(side, 10);
    std::vector<int> outlines;
    // Starts at 1 because each pixel is compared with the one above it, and stops at half height
    // to leave out the keys at the bottom. Only the step from another colour to black counts, so
    // an outline several pixels thick is entered once.
    for (int y = 1; y < 1668 / 2; ++y) {
        if (plain.pixel(left + side / 2, y) == BlackPixel && plain.pixel(left + side / 2, y - 1) != BlackPixel)
            outlines.push_back(y);
    }
    ASSERT_EQ(outlines.size(), 4u);
    EXPECT_EQ(outlines[0], top);
    EXPECT_NEAR(outlines[1], top + side, 1);
    EXPECT_NEAR(outlines[2], top + 2 * side, 1);
    EXPECT_NEAR(outlines[3], top + 3 * side, 1);

    // The pressed look ticks the box and fills every circle with its dot.
    const QImage pressed = generated->image("_lowercase_pressed.png");
    // The row's centre line: two sides down to the circles, then half a side more. The plain
    // picture must be white there and the pressed one dot-coloured, in all three columns.
    const int middle = top + 2 * side + side / 2;
    for (const int x : lefts) {
        EXPECT_EQ(plain.pixel(x + side / 2, middle), WhitePixel);
        EXPECT_EQ(pressed.pixel(x + side / 2, middle), 0xFF0000C8u);
    }
    const int cx = left + side / 2;
    const int cy = top + side / 2;
    // A fifth of a side below the box's centre lies on the tick; the plain picture shows the box's
    // white inside at the same spot.
    EXPECT_EQ(pressed.pixel(cx, cy + int(0.2 * side)), 0xFFFF0000u);
    EXPECT_EQ(plain.pixel(cx, cy + int(0.2 * side)), WhitePixel);
}

TEST(SurveyKeyboardTest, CaptionsContrastWithTheBackground)
{
    struct Case
    {
        QColor background;
        double opacity;
        QColor caption;
    };
    // Greys pin the switch between 99 and 100: one channel at 100 with the others at 99 still
    // takes white, while 100 in all three takes black. Opacity does not scale the colour, as white
    // at 0.01 still counts as light; only at 0 is the background ignored and the caption white.
    const Case cases[] = {
        {{32, 32, 32}, 1, Qt::white},    {{200, 200, 200}, 1, Qt::black}, {{100, 99, 99}, 1, Qt::white},
        {{100, 100, 100}, 1, Qt::black}, {{200, 200, 200}, 0, Qt::white}, {{255, 255, 255}, 0.01, Qt::black},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SurveyCaptionColour(c.background, c.opacity), c.caption)
            << c.background.name().toStdString() << ' ' << c.opacity;
    }

    // The background's alpha is the opacity times 255, truncated; its colour stays under any alpha.
    for (const auto& [opacity, alpha] : {std::pair{0.0, 0}, {0.5, 127}, {1.0, 255}}) {
        SurveyQuestions questions = withText("email");
        questions.background = QColor(10, 20, 30);
        questions.opacity = opacity;
        const auto generated = generate(questions, {800, 600});
        const QImage plain = generated->image("_lowercase.png");
        // The top left pixel lies in the margin, where no key or field is drawn. At opacity 0.5
        // the alpha is 127.5 cut to 127, and at 0 the colour must still be readable, which it
        // would not be after storing premultiplied pixels.
        EXPECT_EQ(plain.pixel(0, 0), qRgba(10, 20, 30, alpha)) << opacity;
    }
}

TEST(SurveyKeyboardTest, ABlankTextCaptionDrawsNothing)
{
    // Returns both looks so that a caption drawn in only one of them is noticed. The images are
    // loaded before the temporary folder goes away at the end of the call.
    auto images = [](const char* caption) {
        SurveyQuestions questions = withText("email");
        questions.textCaption = text(caption);
        const auto generated = generate(questions, {800, 600});
        return std::pair{generated->image("_lowercase.png"), generated->image("_lowercase_pressed.png")};
    };
    const auto empty = images("");
    EXPECT_EQ(images(" \t "), empty);
    EXPECT_EQ(images("  Your e-mail  "), images("Your e-mail"));
    // Gives the comparisons above their meaning: they would also hold if no caption were ever
    // drawn.
    EXPECT_NE(images("Your e-mail").first, empty.first);
}

TEST(SurveyKeyboardTest, FilesOfTheSameNamesAreReplacedInWhateverCaseTheyHave)
{
    QTemporaryDir dir;
    // Far smaller than the generated 800 x 600, so the size alone tells an old picture from a new
    // one.
    QImage small(4, 4, QImage::Format_ARGB32);
    small.fill(Qt::green);
    ASSERT_TRUE(small.save(dir.filePath(text("survey3_keyboard_lowercase.png"))));
    ASSERT_TRUE(small.save(dir.filePath(text("SURVEY3_KEYBOARD_LOWERCASE_PRESSED.PNG"))));
    QFile old(dir.filePath(text("Survey3_Keyboard.XML")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<old/>");
    // Closing flushes the bytes and releases the file before the generator replaces it.
    old.close();

    const SurveyOutput output = GenerateSurveyScreen(withText("none"), {dir.path(), {800, 600}, 3});
    // The kind "none" makes exactly two pictures and one XML file, each meeting an old file here.
    // Three names afterwards mean that the old spellings were reused; on a case-sensitive file
    // system a second file would otherwise stand beside the old one.
    EXPECT_EQ(fileNames(dir.path()),
              (QStringList{text("SURVEY3_KEYBOARD_LOWERCASE_PRESSED.PNG"), text("Survey3_Keyboard.XML"),
                           text("survey3_keyboard_lowercase.png")}));
    for (const QString& name : fileNames(dir.path())) {
        if (name.endsWith(text(".PNG"), Qt::CaseInsensitive)) {
            EXPECT_EQ(QImage(dir.filePath(name)).size(), QSize(800, 600)) << name.toStdString();
        }
    }
    EXPECT_EQ(output.keyboardFile, dir.filePath(text("Survey3_Keyboard.XML")));
    // The name inside the XML keeps its lower-case form even when the file itself is spelled
    // differently.
    EXPECT_TRUE(readFile(output.keyboardFile).contains("survey3_keyboard"));
}

TEST(SurveyKeyboardTest, TheTouchscreenEditorReadsTheGeneratedKeyboard)
{
    SurveyQuestions questions = withText("normal");
    questions.textId = text("comment");
    questions.textMandatory = true;
    questions.checkboxOn = true;
    questions.checkboxId = text("agree");
    questions.radioOn = true;
    // The empty third caption leaves its button out, so two radio buttons reach the file.
    questions.radioCaptions = QStringList{text("Yes"), text("No"), QString()};
    const auto generated = generate(questions, {1024, 768});

    const QString folder = generated->dir.path();
    QList<CTouchscreenAction> actions;
    CKeyboardFiles files;
    files.Read(folder, ListScreenFiles(folder), actions);
    // The reader delivers the 50 keys first, then the text input at 50, the checkbox at 51 and the
    // radio buttons at 52 and 53. The indexes below rely on this order.
    ASSERT_EQ(actions.size(), 50 + 1 + 1 + 2);

    const auto keys = generated->elements("key");
    for (int i = 0; i < 50; ++i) {
        KeyItem key;
        ASSERT_TRUE(ParseKeyItem(actions[i].name, key)) << actions[i].name.toStdString();
        EXPECT_EQ(key.keyboard, text("survey1_keyboard"));
        EXPECT_EQ(key.lowercase, QString::fromUtf8(keys[i].attribute("lowercase_action").value()));
        EXPECT_EQ(key.uppercase, QString::fromUtf8(keys[i].attribute("uppercase_action").value()));
        // Exact comparison is right for these doubles, since both sides are parsed from the same
        // text in the file.
        EXPECT_EQ(actions[i].rect.x, number(keys[i], "x"));
        EXPECT_EQ(actions[i].rect.h, number(keys[i], "h"));
    }
    TextInputItem input;
    ASSERT_TRUE(ParseTextInputItem(actions[50].name, input));
    EXPECT_EQ(input.id, text("comment"));
    EXPECT_TRUE(input.mandatory);
    EXPECT_EQ(input.alignment, int(TextAlignment::Center));
    EXPECT_EQ(input.fontColor, 0u);
    EXPECT_EQ(input.maxChars, 0);
    EXPECT_EQ(actions[50].rect.w, 90);
    CheckboxItem box;
    ASSERT_TRUE(ParseCheckboxItem(actions[51].name, box));
    EXPECT_EQ(box.id, text("agree"));
    EXPECT_EQ(box.set, text("0"));
    for (int i = 0; i < 2; ++i) {
        RadioItem radio;
        ASSERT_TRUE(ParseRadioItem(actions[52 + i].name, radio));
        EXPECT_EQ(radio.id, QStringLiteral("btn%1").arg(i + 1));
        EXPECT_EQ(radio.set, text(i == 0 ? "1" : "0"));
    }

    // The editor's save keeps every item and carries nothing it did not understand.
    EXPECT_EQ(files.Save(folder, ListScreenFiles(folder), actions), QStringList());
    // A fresh reader and a fresh folder listing make sure the count comes from the saved file and
    // not from what the first reader still holds.
    QList<CTouchscreenAction> again;
    CKeyboardFiles().Read(folder, ListScreenFiles(folder), again);
    EXPECT_EQ(again.size(), actions.size());
}

TEST(SurveyKeyboardTest, FilesThatCannotBeWrittenAreNamed)
{
    QTemporaryDir dir;
    // The folder is never created, so each write into it fails and both pictures and the XML must
    // be reported: images first, the keyboard file last, with line breaks between the messages but
    // none at the end.
    const QString missing = dir.filePath(text("gone"));
    const SurveyOutput output = GenerateSurveyScreen(withText("email"), {missing, {800, 600}, 2});
    EXPECT_FALSE(output.keyboardFileSaved);
    EXPECT_EQ(SurveyOutputErrors(output),
              text("Error saving image ") + missing + text("/survey2_keyboard_lowercase.png\n")
                  + text("Error saving image ") + missing + text("/survey2_keyboard_lowercase_pressed.png\n")
                  + text("Error saving keyboard settings for ") + missing + text("/survey2_keyboard.xml"));

    // Without a folder nothing is written, not even into the working folder.
    const SurveyOutput nowhere = GenerateSurveyScreen(withText("none"), {QString(), {800, 600}, 1});
    // With an empty folder the failed files are named without any path. Such a bare name would
    // resolve against the working folder, which is why the last check looks there.
    EXPECT_EQ(nowhere.failedImages,
              (QStringList{text("survey1_keyboard_lowercase.png"), text("survey1_keyboard_lowercase_pressed.png")}));
    EXPECT_FALSE(nowhere.keyboardFileSaved);
    EXPECT_FALSE(QFile::exists(text("survey1_keyboard.xml")));
}

TEST(SurveyKeyboardTest, TheKeyFontIsTheLargestThatFitsAndTheSearchAlwaysEnds)
{
    const QSize size = Landscape;
    const SurveyMetrics metrics = SurveyMetricsOf(size);
    // A size fits while each text stays below its width limit and the height below heightLimit.
    // The fake measuring functions below replace the real font, so the outcome depends on the
    // search alone. With "del" at 10 pixels per point the limit is 119.4 pixels: 11 points give
    // 110 and fit, 12 give 120 and do not.
    const FontFitRule rule = FontFitRuleOf(SurveyKeyboard::Full, size, metrics);
    EXPECT_EQ(rule.texts, (QStringList{text("del"), text("Cancel")}));

    // Where no font measures anything, the size stops once its em is as tall as a key.
    const int blind = FitKeyFontPoints(rule, [](const QString&, int) { return QSizeF(); });
    // A default QSizeF is invalid, with both sides at -1, and so passes each limit; only the em
    // height can end the search. At 96 pixels per inch an em is points * 96 / 72 pixels and must
    // stay strictly below the limit. The small subtraction handles an exact hit: a limit of 120
    // pixels would be met at 90 points, so the answer is 89.
    EXPECT_EQ(blind, int(rule.heightLimit * 72 / 96 - 1e-9));
    // A text 10 pixels wide per point reaches 0.05 of 2388 pixels at 12 points.
    EXPECT_EQ(FitKeyFontPoints(
                  rule, [](const QString& t, int points) { return QSizeF(t == u"del" ? 10.0 * points : 1.0, 1.0); }),
              11);
    // Never below 9 points, however large the text.
    EXPECT_EQ(FitKeyFontPoints(rule, [](const QString&, int) { return QSizeF(1e6, 1e6); }), 9);

    // With the real font the labels fit their keys at the chosen size, and not one point larger.
    const auto generated = generate(withText("normal"), size);
    const QImage canvas = generated->image("_lowercase.png");
    // Measures on the generated picture so that points convert to pixels at its resolution. The
    // widths allowed are 119.4 pixels for "del" and 208.95 for "Cancel".
    auto fits = [&](int points) {
        QFont font(text("Arial"));
        font.setPointSize(points);
        const QFontMetricsF metrics(font, &canvas);
        return metrics.horizontalAdvance(text("del")) < 0.05 * size.width()
            && metrics.horizontalAdvance(text("Cancel")) < 0.0875 * size.width() && metrics.height() < rule.heightLimit;
    };
    const int points = generated->output.keyFontPoints;
    // At the floor of 9 points the font is used whether it fits or not, so the two checks below
    // prove something only above it.
    EXPECT_GT(points, 9);
    EXPECT_TRUE(fits(points));
    EXPECT_FALSE(fits(points + 1));
}
