/*
 * Runs CKeyboardFiles on real XML files in a temporary folder. Read appends an action for each
 * usable element of the keyboards that the screens name, and Save writes the list's keyboard items
 * back and returns the paths it could not write. The object remembers which keyboards it has read,
 * so a fresh one is needed to see a file again. Saved files are compared as dumps with one line
 * per element, indented by depth.
 */
#include "touchscreen/KeyboardItems.h"
#include "touchscreen/KeyboardSettingsFile.h"
#include "touchscreen/TouchActionList.h"

#include "model/ProgramVersion.h"

#include "KeyboardFileDump.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using TestEnvironment::readFile;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The file is closed when the function returns, so its bytes are on disk before a test calls Read.
// A failed ASSERT leaves only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The version comes from the running program, because Save writes its own: the 1.0 in EmailFile
// does not survive.
QString rootLine(const char* keyboard)
{
    return text("quillon_ravaz version=") + ProgramVersionText() + text("\n  keyboard_settings type=") + text(keyboard)
        + u'\n';
}

// Covers the cases Read must tell apart: an exact duplicate, the same key at another place, an
// unknown element with a child, a key without h, and attribute values that are out of range or
// spelled differently.
const QByteArray EmailFile = R"(<?xml version="1.0" encoding="UTF-8"?>
<quillon_ravaz version="1.0">
  <keyboard_settings type="keyboard_email">
    <key lowercase_action="a" uppercase_action="A" x="12.5" y="60" w="7.48" h="8"/>
    <key lowercase_action="a" uppercase_action="A" x="12.5" y="60" w="7.48" h="8"/>
    <key lowercase_action="a" uppercase_action="A" x="20.5" y="60" w="7.48" h="8"/>
    <foo bar="1"><baz/></foo>
    <key lowercase_action="b" uppercase_action="B" x="1" y="2" w="3"/>
    <text_input id="email" initialValue="you@" font_height="3.456" x="10" y="20" w="30" h="8" alignment="Center"
                regex="" maxChars="2000" mandatory="1"><color red="0.5" green="0" blue="1" alpha="0.3"/></text_input>
    <chkbox mandatory="true" set="1" id="news" x="5" y="6" w="20" h="5"/>
    <radio_btn group="size" id="large" set="0" x="5" y="12" w="20" h="5"/>
  </keyboard_settings>
</quillon_ravaz>
)";

class KeyboardSettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path();
    }

    QString path(const char* name) const
    {
        return m_folder + u'/' + text(name);
    }

    // GoogleTest builds a new fixture for each test, and this member deletes its folder when
    // destroyed, so no test sees another's files.
    QTemporaryDir m_dir;
    QString m_folder;
};

} // namespace

TEST_F(KeyboardSettingsFileTest, ReadsItemsAndWritesThemBackWithWhatItDidNotTake)
{
    writeFile(path("keyboard_email.xml"), EmailFile);
    // Two screens share one keyboard, whose file must be read and written once. The third has no
    // keyboard and must not lead to a file.
    const QStringList screens{text("keyboard_email_lowercase.png"), text("keyboard_email_uppercase.png"),
                              text("ready.jpg")};
    CKeyboardFiles files;
    // An action already in the list has to keep its place at the front.
    QList<CTouchscreenAction> actions{{{1, 1, 1, 1}, text("stillsStart")}};
    files.Read(m_folder, screens, actions);

    // Of the eight elements, the duplicate key, foo and the key without h give no action. The
    // other five join the one already there.
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[1], (CTouchscreenAction{{12.5, 60, 7.48, 8}, text("keyboard_email:a{|}A")}));
    EXPECT_EQ(actions[2], (CTouchscreenAction{{20.5, 60, 7.48, 8}, text("keyboard_email:a{|}A")}));
    TextInputItem input;
    ASSERT_TRUE(ParseTextInputItem(actions[3].name, input));
    // Red sits in the lowest byte and blue in the highest: red 0.5 becomes 0x80, green 0 and blue
    // 1 becomes 0xFF. The alpha of 0.3 has no place in the number.
    EXPECT_EQ(input.fontColor, 0xFF0080u);
    EXPECT_DOUBLE_EQ(input.fontHeight, 3.45);
    EXPECT_EQ(input.alignment, 0); // "Center" is not "center"
    EXPECT_EQ(input.maxChars, 2000);
    CheckboxItem checkbox;
    ASSERT_TRUE(ParseCheckboxItem(actions[4].name, checkbox));
    EXPECT_FALSE(checkbox.mandatory); // only "1" counts

    // Items added in the editor go into the file too.
    actions.append({{50, 50, 6, 8}, MakeKeyItem(text("keyboard_email_lowercase.png"), text(" "), text(" "))});
    EXPECT_TRUE(files.Save(m_folder, screens, actions).isEmpty());
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files), QStringList{text("keyboard_email.xml")});
    // Save groups the items as text inputs, checkboxes, radio buttons and keys, then adds the
    // elements that gave no action. Values come from the items: red is now 128 / 255 = 0.501961,
    // alpha is 1, and the maximum of 2000 has dropped to 1000.
    EXPECT_EQ(lxmlDump(path("keyboard_email.xml")),
              rootLine("keyboard_email")
                  + text("    text_input id=email initialValue=you@ font_height=3.45 x=10 y=20 w=30 h=8 alignment=left "
                         "regex= maxChars=1000 mandatory=1\n"
                         "      color red=0.501961 green=0 blue=1 alpha=1\n"
                         "    chkbox mandatory=0 set=1 id=news x=5 y=6 w=20 h=5\n"
                         "    radio_btn group=size id=large set=0 x=5 y=12 w=20 h=5\n"
                         "    key lowercase_action=a uppercase_action=A x=12.5 y=60 w=7.48 h=8\n"
                         "    key lowercase_action=a uppercase_action=A x=20.5 y=60 w=7.48 h=8\n"
                         "    key lowercase_action=  uppercase_action=  x=50 y=50 w=6 h=8\n"
                         "    foo bar=1\n"
                         "      baz \n"
                         "    key lowercase_action=b uppercase_action=B x=1 y=2 w=3\n"));

    // Read again by a new editor: the same items (the maximum now within its range), nothing lost or doubled.
    input.maxChars = 1000;
    // Only the keyboard name is taken from the first argument, so the XML file's name serves as
    // well as a screen's.
    actions[3].name = MakeTextInputItem(text("keyboard_email.xml"), input);
    CKeyboardFiles again;
    QList<CTouchscreenAction> reread;
    again.Read(m_folder, screens, reread);
    // One fewer, because stillsStart is no keyboard item and was not saved.
    ASSERT_EQ(reread.size(), actions.size() - 1);
    for (const CTouchscreenAction& action : actions.mid(1))
        EXPECT_TRUE(reread.contains(action)) << action.name.toStdString();
}

TEST_F(KeyboardSettingsFileTest, EachKeyboardIsReadOnce)
{
    writeFile(path("keyboard_email.xml"), EmailFile);
    const QStringList screens{text("keyboard_email_lowercase.png")};
    CKeyboardFiles files;
    QList<CTouchscreenAction> actions;
    files.Read(m_folder, screens, actions);
    ASSERT_EQ(actions.size(), 5);
    // If the file were read again, its key at x = 12.5 would no longer match this one and would
    // come in as a sixth action.
    actions[0].rect.x = 70; // moved in the editor
    // The added survey keyboard has no file, so it brings no items either.
    files.Read(m_folder, screens + QStringList{text("survey1_keyboard_lowercase.png")}, actions);
    EXPECT_EQ(actions.size(), 5);
}

TEST_F(KeyboardSettingsFileTest, FilesItCannotReadAreLeftAlone)
{
    // One file breaks off before its closing tags; the other is well-formed but has a different
    // root element. Both must be refused.
    const QByteArray notXml = "<quillon_ravaz><keyboard_settings>";
    const QByteArray foreign = "<?xml version=\"1.0\"?><other><keyboard_settings/></other>";
    writeFile(path("keyboard_email.xml"), notXml);
    writeFile(path("keyboard_text.xml"), foreign);
    const QStringList screens{text("keyboard_email_lowercase.png"), text("keyboard_text_lowercase.png"),
                              text("keyboard_sync_lowercase.png")};
    CKeyboardFiles files;
    QList<CTouchscreenAction> actions;
    files.Read(m_folder, screens, actions);
    EXPECT_TRUE(actions.isEmpty());

    // Only the keyboard the list has items for is reported; neither file is touched.
    actions.append({{1, 2, 3, 4}, text("keyboard_text:1{|}1")});
    EXPECT_EQ(files.Save(m_folder, screens, actions), QStringList{path("keyboard_text.xml")});
    EXPECT_EQ(readFile(path("keyboard_email.xml")), notXml);
    EXPECT_EQ(readFile(path("keyboard_text.xml")), foreign);
    // A keyboard without a file gets one, empty.
    EXPECT_EQ(lxmlDump(path("keyboard_sync.xml")), rootLine("keyboard_sync"));
}

TEST_F(KeyboardSettingsFileTest, NamesInAnyCaseAndSurveyKeyboards)
{
    // The file is found although its case differs from the screen's name, and saving must reuse
    // it: the folder listing below has no second, lowercase file.
    writeFile(path("Keyboard_Email.XML"), EmailFile);
    // Neither an XML declaration nor a version is needed for reading. The &gt; is decoded, so the
    // item holds a plain >.
    writeFile(path("survey3_keyboard.xml"), R"(<quillon_ravaz><keyboard_settings type="survey3_keyboard">
        <chkbox mandatory="1" set="x &gt; 1" id="agree" x="1" y="2" w="3" h="4"/></keyboard_settings></quillon_ravaz>)");
    // A survey keyboard's single image has no "keyboard_" in its name: still read, written and cleared.
    const QStringList screens{text("keyboard_email.png"), text("survey3_keyboard.png")};
    CKeyboardFiles files;
    QList<CTouchscreenAction> actions;
    files.Read(m_folder, screens, actions);
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0].name, text("keyboard_email:a{|}A"));
    EXPECT_EQ(actions[5].name, text("survey3_keyboard:chkbox:{\"id\":\"agree\",\"mandatory\":true,\"set\":\"x > 1\"}"));

    // Leaves the survey keyboard without items. Save must still rewrite its file, or the deleted
    // checkbox would return at the next reading.
    actions.removeAt(5);
    EXPECT_TRUE(files.Save(m_folder, screens, actions).isEmpty());
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files),
              (QStringList{text("Keyboard_Email.XML"), text("survey3_keyboard.xml")}));
    EXPECT_EQ(lxmlDump(path("survey3_keyboard.xml")), rootLine("survey3_keyboard"));

    // Only the five email items are left by now, so the list must end up empty.
    RemoveKeyboardItems(actions);
    EXPECT_TRUE(actions.isEmpty());
}
