/*
 * Pins the one-line text that stands for an item on a touchscreen keyboard: a keyboard name, a
 * colon, then either a kind with a JSON object or two key texts split by {|}. The Make functions
 * build that text from a screen's file name and a struct, the Parse functions take it apart again,
 * and the kind checks and labels are tried on the same strings. Awkward strings go through both
 * C++ directions, and their JSON is then handed to a Python script through a file. No test depends
 * on another having run.
 */
#include "touchscreen/KeyboardItems.h"
#include "touchscreen/ScreenNames.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the global
// namespace where QString lives, not in the unnamed one below. Failed comparisons then show
// readable text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Decoding as UTF-8 matters for the escaped bytes in Awkward: \xc3\xa9 has to become one é, and
// the last four bytes of that entry one emoji.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The texts people type, including what JSON must escape.
const char* const Awkward[] = {
    "",
    "agree",
    "say \"hi\"",
    "back\\slash and / slash",
    "line\nfeed\ttab\rreturn",
    "\x01\x1f control",
    "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
    "{|}:chkbox:{}",
    "^[a-z]+@[a-z]+\\.[a-z]{2,}$",
};

} // namespace

TEST(KeyboardItemsTest, KeyboardNameOfAScreen)
{
    // The folder and extension go first, then a late underscore cuts the rest. In
    // survey10_keyboard_lowercase the underscore at index 8 stays and the one at index 17 cuts. In
    // abcdefghij_k the one at index 10 already cuts, while a_b_c has none that far along and stays
    // whole.
    const std::pair<const char*, const char*> cases[] = {
        {"keyboard_email_lowercase.png", "keyboard_email"},
        {"keyboard_email_uppercase_pressed.png", "keyboard_email"},
        {"/some/folder/keyboard_text_lowercase.png", "keyboard_text"},
        {"survey10_keyboard_lowercase.png", "survey10_keyboard"},
        {"survey3_keyboard.xml", "survey3_keyboard"},
        {"keyboard_sync.xml", "keyboard_sync"},
        {"keyboard_email.png", "keyboard_email"},
        {"keyboard_e.png", "keyboard_e"},
        {"abcdefghij_k.png", "abcdefghij"},
        {"a_b_c.png", "a_b_c"},
    };
    for (const auto& [path, keyboard] : cases)
        EXPECT_EQ(KeyboardNameOf(text(path)), text(keyboard)) << path;
}

TEST(KeyboardItemsTest, MadeTextsAreExact)
{
    const QString survey = text("survey3_keyboard_lowercase.png");
    // The braces fill mandatory, set, id in that order, while the JSON starts with id. The whole
    // string is compared, so the order of the JSON members is fixed too.
    EXPECT_EQ(MakeCheckboxItem(survey, {true, text("1"), text("agree")}),
              text("survey3_keyboard:chkbox:{\"id\":\"agree\",\"mandatory\":true,\"set\":\"1\"}"));
    // Here the braces mean set, group, id. The expected order id, group, set is not alphabetical,
    // so a QJsonObject, which sorts its keys, could not write it.
    EXPECT_EQ(MakeRadioItem(text("keyboard_email_uppercase.png"), {text("0"), text("size"), text("large")}),
              text("keyboard_email:radio:{\"id\":\"large\",\"group\":\"size\",\"set\":\"0\"}"));
    EXPECT_EQ(MakeKeyItem(text("keyboard_email_lowercase.png"), text("a"), text("A")), text("keyboard_email:a{|}A"));
    // Two null strings still leave the separator, which is what marks the text as a key.
    EXPECT_EQ(MakeKeyItem(text("keyboard_text_lowercase.png"), QString(), QString()), text("keyboard_text:{|}"));

    TextInputItem input;
    // The colour is written as a plain decimal number: 0xFF8000 is 255 * 65536 + 128 * 256 =
    // 16744448.
    input.fontColor = 0x00FF8000;
    input.fontHeight = 3.456;
    input.id = text("email");
    input.value = text("you@");
    input.alignment = 1;
    input.regex = text(".+@.+");
    // A negative maximum is written as 0.
    input.maxChars = -5;
    input.mandatory = true;
    EXPECT_EQ(MakeTextInputItem(text("keyboard_email_lowercase.png"), input),
              text("keyboard_email:text:{\"id\":\"email\",\"value\":\"you@\",\"fontColor\":16744448,\"fontHeight\":345,"
                   "\"mandatory\":true,\"regex\":\".+@.+\",\"alignment\":1,\"maxChars\":0}"));

    // A keyboard name that would break the grammar is refused.
    EXPECT_TRUE(MakeKeyItem(text("keyboard_email:x_lowercase.png"), text("a"), text("A")).isEmpty());
    // Without its extension this name is empty, so nothing could stand before the first colon. The
    // name above fails for its own colon, which would end the keyboard part too early.
    EXPECT_TRUE(MakeCheckboxItem(text(".png"), {}).isEmpty());
}

TEST(KeyboardItemsTest, FontHeightKeepsHundredths)
{
    // Digits past the hundredths are dropped, not rounded: 3.456 gives 345. A bare cast is not
    // enough, though, because 0.29 * 100 is 28.999999999999996 in a double and would become 28.
    const std::pair<double, int> cases[] = {{3.456, 345}, {3.45, 345}, {0.29, 29}, {5, 500},
                                            {0.07, 7},    {1.005, 100}, {99.99, 9999}, {0, 0}};
    for (const auto& [percent, hundredths] : cases)
        EXPECT_EQ(FontHeightHundredths(percent), hundredths) << percent;

    // Saved again and again, a height never shrinks.
    TextInputItem input;
    // This value would show the loss in the first round, reading back as 0.28 if the product were
    // simply cut off. Each round starts from the result of the one before.
    input.fontHeight = 0.29;
    for (int save = 0; save < 5; ++save) {
        TextInputItem parsed;
        ASSERT_TRUE(ParseTextInputItem(MakeTextInputItem(text("keyboard_text_lowercase.png"), input), parsed));
        EXPECT_DOUBLE_EQ(parsed.fontHeight, 0.29);
        input = parsed;
    }
}

TEST(KeyboardItemsTest, ItemsRoundTripAndPythonReadsTheirJson)
{
    const QString screen = text("survey2_keyboard_uppercase.png");
    // Gathers one line per item: kind, tab, JSON. Inside JSON strings tabs and line feeds appear
    // only as escapes, so the raw ones remain clear separators.
    QByteArray lines;
    for (const char* awkward : Awkward) {
        // Adds the current string to any failure message, as the assertions below are the same for
        // every entry.
        SCOPED_TRACE(awkward);
        const QString value = text(awkward);
        const CheckboxItem checkbox{true, value, value};
        const RadioItem radio{value, value, value};
        TextInputItem input;
        input.fontColor = 0x123456;
        input.fontHeight = 12.5;
        input.id = value;
        input.value = value;
        input.alignment = 2;
        input.regex = value;
        input.maxChars = 1000;
        input.mandatory = true;

        const QString items[] = {MakeCheckboxItem(screen, checkbox), MakeRadioItem(screen, radio),
                                 MakeTextInputItem(screen, input)};
        CheckboxItem checkboxBack;
        RadioItem radioBack;
        TextInputItem inputBack;
        ASSERT_TRUE(ParseCheckboxItem(items[0], checkboxBack));
        ASSERT_TRUE(ParseRadioItem(items[1], radioBack));
        ASSERT_TRUE(ParseTextInputItem(items[2], inputBack));
        EXPECT_EQ(checkboxBack.id, checkbox.id);
        EXPECT_EQ(checkboxBack.set, checkbox.set);
        EXPECT_TRUE(checkboxBack.mandatory);
        EXPECT_EQ(radioBack.group, radio.group);
        EXPECT_EQ(radioBack.id, radio.id);
        EXPECT_EQ(radioBack.set, radio.set);
        EXPECT_EQ(inputBack.id, value);
        EXPECT_EQ(inputBack.value, value);
        EXPECT_EQ(inputBack.regex, value);
        EXPECT_EQ(inputBack.fontColor, input.fontColor);
        EXPECT_DOUBLE_EQ(inputBack.fontHeight, 12.5);
        EXPECT_EQ(inputBack.alignment, 2);
        EXPECT_EQ(inputBack.maxChars, 1000);
        EXPECT_TRUE(inputBack.mandatory);

        KeyItem key;
        // Key texts are not escaped, and the first {|} splits them. For the entry {|}:chkbox:{}
        // the lowercase text reads back as just x, so only the keyboard name is compared here.
        ASSERT_TRUE(ParseKeyItem(MakeKeyItem(screen, text("x") + value, text("y")), key));
        EXPECT_EQ(key.keyboard, text("survey2_keyboard"));

        const char* kinds[] = {"chkbox", "radio", "text"};
        // The kinds must stand in the same order as the items array above, since one index serves
        // both.
        for (int i = 0; i < 3; ++i) {
            const QString prefix = text("survey2_keyboard:") + QLatin1String(kinds[i]) + u':';
            // Checked before the cut, so that what mid() leaves is the JSON alone.
            ASSERT_TRUE(items[i].startsWith(prefix));
            lines += kinds[i] + QByteArray("\t") + items[i].mid(prefix.size()).toUtf8() + '\n';
        }
    }

    const QString path = TestEnvironment::home() + text("/items.tsv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines);
    // Closing flushes the buffered bytes; otherwise the script could find a file that is still
    // short or empty.
    file.close();
    QByteArray output;
    ASSERT_EQ(TestEnvironment::runProgram(text("python3"),
                                          {text(QUILLON_SOURCE_DIR "/tests/Loomwright/keyboard_item_json.py"), path},
                                          &output),
              0);
    // Trimming removes the final line break, which would otherwise add an empty verdict to the
    // list.
    const QList<QByteArray> verdicts = output.trimmed().split('\n');
    // Nine strings with three items each make 27 verdicts. Without this count, a script that
    // stopped early with only good verdicts would pass.
    EXPECT_EQ(verdicts.size(), 3 * qsizetype(std::size(Awkward))) << output.constData();
    for (const QByteArray& verdict : verdicts)
        EXPECT_EQ(verdict, "ok");
}

TEST(KeyboardItemsTest, ParsingResetsAndToleratesBadJson)
{
    // Old values are put in first, so that a parser which merely left its output alone would be
    // caught.
    CheckboxItem checkbox{true, text("old"), text("old")};
    // The prefix alone decides the result: the kind matches, so parsing succeeds even though the
    // JSON is broken, and the members come back empty.
    EXPECT_TRUE(ParseCheckboxItem(text("keyboard_email:chkbox:{not json"), checkbox));
    EXPECT_FALSE(checkbox.mandatory);
    EXPECT_TRUE(checkbox.id.isEmpty());
    EXPECT_TRUE(checkbox.set.isEmpty());

    TextInputItem input;
    input.id = text("old");
    input.maxChars = 9;
    // Valid JSON that is an array instead of an object is treated in the same way.
    EXPECT_TRUE(ParseTextInputItem(text("keyboard_email:text:[1,2]"), input));
    EXPECT_TRUE(input.id.isEmpty());
    EXPECT_EQ(input.maxChars, 0);

    // Missing members and members of another type read as empty, zero and false.
    EXPECT_TRUE(ParseTextInputItem(text("keyboard_email:text:{\"id\":5,\"fontHeight\":\"x\",\"mandatory\":1,"
                                        "\"maxChars\":12.9,\"fontColor\":255}"),
                                   input));
    EXPECT_TRUE(input.id.isEmpty());
    EXPECT_EQ(input.fontHeight, 0);
    EXPECT_FALSE(input.mandatory);
    // The fraction is cut off, so 12.9 gives 12 and not 13.
    EXPECT_EQ(input.maxChars, 12);
    EXPECT_EQ(input.fontColor, 255u);

    RadioItem radio{text("s"), text("g"), text("i")};
    // Another kind makes parsing fail, yet the output is cleared all the same. Callers cannot
    // count on their old values after a false.
    EXPECT_FALSE(ParseRadioItem(text("keyboard_email:chkbox:{}"), radio));
    EXPECT_TRUE(radio.group.isEmpty());
    KeyItem key{text("k"), text("l"), text("u")};
    // A key needs the full {|}; a single bar is not a separator.
    EXPECT_FALSE(ParseKeyItem(text("keyboard_email:a|A"), key));
    EXPECT_TRUE(key.keyboard.isEmpty());
    EXPECT_FALSE(ParseKeyItem(text(":a{|}A"), key));
    // The first {|} splits, so the second belongs to the uppercase text, and a colon after the
    // keyboard name is ordinary key text.
    EXPECT_TRUE(ParseKeyItem(text("keyboard_email:a:b{|}{|}"), key));
    EXPECT_EQ(key.lowercase, text("a:b"));
    EXPECT_EQ(key.uppercase, text("{|}"));
}

TEST(KeyboardItemsTest, KindTests)
{
    // The kind checks and the general check judge the keyboard name differently: x_keyboard passes
    // as a checkbox but not as a keyboard item. Without its second colon, keyboard_email:chkbox
    // has no kind, yet still counts as a keyboard item.
    const struct
    {
        const char* text;
        bool checkbox, radio, input, keyboardItem;
    } cases[] = {
        {"keyboard_email:chkbox:{}", true, false, false, true},
        {"survey3_keyboard:chkbox:{}", true, false, false, true},
        {"survey3_keyboard:radio:{}", false, true, false, true},
        {"survey3_keyboard:text:{}", false, false, true, true},
        {"keyboard_text:text:", false, false, true, true},
        {"keyboard_email:a{|}A", false, false, false, true},
        {"x_keyboard:chkbox:{}", true, false, false, false},
        {"other:chkbox:{}", false, false, false, false},
        {"_keyboard:chkbox:{}", false, false, false, false},
        {"keyboard_email:chkbox", false, false, false, true},
        {"stillsStart", false, false, false, false},
        {"Photo preview area", false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsCheckboxItem(text(c.text)), c.checkbox) << c.text;
        EXPECT_EQ(IsRadioItem(text(c.text)), c.radio) << c.text;
        EXPECT_EQ(IsTextInputItem(text(c.text)), c.input) << c.text;
        EXPECT_EQ(IsKeyboardItemText(text(c.text)), c.keyboardItem) << c.text;
    }
}

TEST(KeyboardItemsTest, LabelsOnEachCaseOfScreen)
{
    const struct
    {
        const char* screen;
        const char* item;
        const char* label;
    } cases[] = {
        {"keyboard_email_lowercase.png", "keyboard_email:a{|}A", "a"},
        {"keyboard_email_uppercase.png", "keyboard_email:a{|}A", "A"},
        {"keyboard_email.png", "keyboard_email:a{|}A", "a|A"},
        {"keyboard_email_uppercase_pressed.png", "keyboard_email:a{|}A", "A"},
        {"keyboard_text_lowercase.png", "keyboard_text:{|}", "<empty>"},
        {"keyboard_text_lowercase.png", "keyboard_text: {|} ", "<space>"},
        {"keyboard_text_uppercase.png", "keyboard_text: {|} ", "<space>"},
        {"keyboard_text.png", "keyboard_text:{|}x", "<empty>|x"},
        {"keyboard_email_lowercase.png", "keyboard_email:a|A", "ERROR!"},
        {"keyboard_email_lowercase.png", "keyboard_email:chkbox:{\"id\":\"ok\"}", "chkbox id=ok"},
        {"keyboard_email_lowercase.png", "keyboard_email:chkbox:broken", "chkbox id="},
        {"keyboard_email_lowercase.png", "keyboard_email:radio:{\"group\":\"g\",\"id\":\"i\"}", "radio g:i"},
        {"keyboard_email_lowercase.png", "keyboard_email:radio:broken", "radio :"},
        {"keyboard_email_lowercase.png", "keyboard_email:text:{\"id\":\"email\"}", "text id=email"},
        {"keyboard_email_lowercase.png", "keyboard_email:text:", "text id="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyboardItemLabel(text(c.screen), text(c.item)), text(c.label)) << c.screen << " " << c.item;
}
