/*
 * Drives the survey wizard through its real widgets, found by object name, and checks labels,
 * prompts, focus and the files left on disk. The fixture builds a profile in a temporary folder,
 * and the tests reach its files through path(), which follows the profile made last. Message boxes
 * and colour choosers are answered through UserPrompts, whose state is shared by the whole
 * process, so answers are set before the click that needs them and reset around each test. The
 * last test goes through the touchscreen editor instead, from its context menu to the saved files
 * and the manifest.
 */
#include "ui/survey/AddSurveyDialog.h"
#include "ui/touchscreen/TouchscreenDialog.h"

#include "manifest/Manifest.h"
#include "model/SettingsXmlWriter.h"
#include "model/XmlFile.h"
#include "touchscreen/KeyboardItems.h"
#include "touchscreen/TouchscreenCommands.h"
#include "ui/UserPrompts.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

// Lets gtest print readable text when a QString comparison fails. It stands outside the unnamed
// namespace because gtest finds it by argument-dependent lookup, which searches the namespace of
// QString.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Searches all descendants, and a widget of another type than W counts as not found. ASSERT macros
// need a void function, so a miss is recorded with its id and the null pointer is still returned.
template<typename W>
W* child(QWidget* parent, const char* id)
{
    W* found = parent->findChild<W*>(QLatin1String(id));
    EXPECT_NE(found, nullptr) << id;
    return found;
}

// The ASSERT leaves this helper only, and the calling test goes on. The file is flushed and closed
// when the QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The survey items of a keyboard file in order, "tag:id" each ("radio_btn:group/id").
QString itemsOf(const QString& path)
{
    pugi::xml_document document;
    // A file that does not load gives its own text, so a failed comparison tells it apart from a
    // keyboard without survey items, which gives an empty string.
    if (!XmlFile::Load(path, document))
        return text("(no file)");
    QStringList items;
    for (const pugi::xml_node element : document.child("quillon_ravaz").child("keyboard_settings").children()) {
        const std::string tag = element.name();
        // Keys are left out, so the expected strings stay short and name only what the wizard was
        // asked to add.
        if (tag == "key")
            continue;
        QString id = QString::fromUtf8(element.attribute("id").value());
        if (tag == "radio_btn")
            id = QString::fromUtf8(element.attribute("group").value()) + u'/' + id;
        items.append(QString::fromStdString(tag) + u':' + id);
    }
    return items.join(u' ');
}

// A profile folder with a small ready screen, so that the screens drawn stay small.
class SurveyDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserPrompts::reset();
        makeProfile(text("Party"));
    }

    void TearDown() override { UserPrompts::reset(); }

    // Points m_folder and m_settings at a new event folder and fills it. The table test calls it
    // again for each row, so that a row finds no keyboard file of an earlier one and its survey is
    // number 1 again.
    void makeProfile(const QString& event)
    {
        m_folder = m_dir.filePath(event + text("/landscape"));
        // The folder must be set and created first, as path() builds on m_folder and saving an
        // image does not create folders.
        ASSERT_TRUE(QDir().mkpath(m_folder));
        QImage ready(480, 360, QImage::Format_RGB32);
        ready.fill(Qt::darkBlue);
        ASSERT_TRUE(ready.save(path("ready.png")));
        ASSERT_TRUE(ready.save(path("default_background.jpg")));
        m_settings.settingsPath = path("settings.xml");
        m_settings.isLandscape = true;
        pugi::xml_document document;
        WriteSettingsXml(m_settings, document);
        ASSERT_TRUE(XmlFile::Save(document, path("settings.xml")));
    }

    QString path(const char* name) const { return m_folder + u'/' + text(name); }

    // Deletes the folder with all profiles in it when the fixture is destroyed, which is after
    // each test.
    QTemporaryDir m_dir;
    QString m_folder;
    CPhotoboothSettings m_settings;
};

} // namespace

TEST_F(SurveyDialogTest, IdsAreCheckedAsTheyAreTypedAndOnOk)
{
    // One run of the dialog: what is entered, the token label expected while typing, and the
    // outcome expected on OK. The label and the refusal are separate because the two checks can
    // differ for the same input.
    struct Row
    {
        const char* what;
        // Unset and empty are different cases: unset leaves the checkbox off and its id at
        // chkbox1, while an empty or blank string turns it on with nothing usable as an id.
        std::optional<const char*> checkboxId; // the checkbox is on when set
        std::optional<const char*> radioGroup; // the radio buttons are on when set
        const char* kind;
        const char* textId;
        std::array<const char*, 3> captions;
        const char* opacity;
        const char* tokenLine;
        const char* refusal; // empty: accepted
        const char* written; // the items of the keyboard file when accepted
    };
    const char* const TokenBox = "Token to access checkbox survey data: {survey1_chbox_chkbox1}\n";
    const char* const TokenRadio = "Token to access radio button survey data: {survey1_radio_choices}";
    const std::array<const char*, 3> Initial{"One", "Two", "Three"};
    // These strings must outlive the rows, which keep only the pointers from c_str().
    const std::string lines =
        std::string(TokenBox) + TokenRadio + "\nToken to access text survey data: {survey1_text_text1}";
    const std::string underscoreText =
        std::string(TokenBox) + TokenRadio + "\nText entry must not start or end with an underscore";
    // Typing and OK judge differently. "_my__box_" draws a complaint in the label, yet OK stores
    // it as my_box; the group "_x" is refused both times. A single caption still shows its token
    // and is refused only on OK, as is an opacity of 2. With autoemail the token always ends in
    // autoemail, while the item written keeps the typed id zzz, which is why an id of "_" is still
    // refused there.
    const Row rows[] = {
        {"nothing on", {}, {}, "none", "text1", Initial, "1", "Please select a survey field",
         "Please select a checkbox and/or prompt", ""},
        {"initial ids", "chkbox1", "choices", "normal", "text1", Initial, "1", lines.c_str(), "",
         "text_input:text1 chkbox:chkbox1 radio_btn:choices/btn1 radio_btn:choices/btn2 radio_btn:choices/btn3"},
        {"outer underscores normalised", "_my__box_", {}, "none", "text1", Initial, "1",
         "Checkbox id must not start or end with an underscore", "", "chkbox:my_box"},
        {"blank inside", "a b", {}, "none", "text1", Initial, "1",
         "Checkbox id must only contain letters, numbers and underscores",
         "Checkbox id must only contain letters, numbers and underscores and must start and end with a letter or "
         "number",
         ""},
        {"empty checkbox id", "  ", {}, "none", "text1", Initial, "1", "Please enter an id for the checkbox",
         "Please enter an id for the checkbox", ""},
        {"group not normalised", {}, "_x", "none", "text1", Initial, "1",
         "Radio button group name must not start or end with an underscore",
         "Radio button group name must not start or end with an underscore", ""},
        {"empty group", {}, "", "none", "text1", Initial, "1", "Please enter a group name for the radio buttons",
         "Please enter a group name for the radio buttons", ""},
        {"group with a dash", {}, "a-b", "none", "text1", Initial, "1",
         "Radio button group name must only contain letters, numbers and underscores",
         "Radio button group name must only contain letters, numbers and underscores and must start and end with a "
         "letter or number",
         ""},
        {"captions tidied", {}, "choices", "none", "text1", {" Yes ", "", "No"}, "1", TokenRadio, "",
         "radio_btn:choices/btn1 radio_btn:choices/btn2"},
        {"one caption", {}, "choices", "none", "text1", {"Yes", "", "  "}, "1", TokenRadio,
         "Please enter at least two radio button captions", ""},
        {"autoemail token", {}, {}, "autoemail", "zzz", Initial, "1",
         "Token to access text survey data: {survey1_text_autoemail}", "", "text_input:zzz"},
        {"autoemail still checks its id", {}, {}, "autoemail", "_", Initial, "1",
         "Token to access text survey data: {survey1_text_autoemail}", "Please enter an id for the text entry", ""},
        {"text id with an underscore", "chkbox1", "choices", "normal", "_t", Initial, "1", underscoreText.c_str(), "",
         "text_input:t chkbox:chkbox1 radio_btn:choices/btn1 radio_btn:choices/btn2 radio_btn:choices/btn3"},
        {"text id with a blank", {}, {}, "email", "a b", Initial, "1",
         "Text entry id must only contain letters, numbers and underscores",
         "Text entry id must only contain letters, numbers and underscores and must start and end with a letter or "
         "number",
         ""},
        {"opacity out of range", "chkbox1", {}, "none", "text1", Initial, "2",
         "Token to access checkbox survey data: {survey1_chbox_chkbox1}", "Enter a number between 0 and 1.", ""},
        {"opacity no number", "chkbox1", {}, "none", "text1", Initial, "half",
         "Token to access checkbox survey data: {survey1_chbox_chkbox1}", "Enter a number.", ""},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        makeProfile(text(row.what));
        CAddSurveyDialog dialog(nullptr, m_settings);
        dialog.show();
        dialog.activateWindow();
        // The window has to be active before focus is set and compared below. A failure here ends
        // the whole test, so later rows do not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        child<QCheckBox>(&dialog, "1592")->setChecked(row.checkboxId.has_value());
        // The text is set even when the item is off, since setText also works on a disabled field.
        child<QLineEdit>(&dialog, "1594")->setText(text(row.checkboxId.value_or("chkbox1")));
        child<QCheckBox>(&dialog, "1108")->setChecked(row.radioGroup.has_value());
        child<QLineEdit>(&dialog, "1106")->setText(text(row.radioGroup.value_or("choices")));
        const char* captionIds[] = {"1229", "1221", "1222"};
        for (int i = 0; i < 3; ++i)
            child<QLineEdit>(&dialog, captionIds[i])->setText(text(row.captions[i]));
        child<QComboBox>(&dialog, "1596")->setCurrentText(text(row.kind));
        child<QLineEdit>(&dialog, "1601")->setText(text(row.textId));
        child<QLineEdit>(&dialog, "1599")->setText(text(row.opacity));
        // Checked before OK is clicked, so this is the label as it follows the input alone.
        EXPECT_EQ(child<QLabel>(&dialog, "1208")->text(), text(row.tokenLine));

        // Focus starts on the combo box, so that the check after a refusal can tell whether the
        // dialog moved it. A click made from code does not take the focus itself.
        QWidget* focused = child<QComboBox>(&dialog, "1596");
        focused->setFocus();
        ASSERT_EQ(dialog.focusWidget(), focused);
        // Set before the click, because the prompt is answered while click() is still running.
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        child<QPushButton>(&dialog, "1")->click();
        if (*row.refusal) {
            EXPECT_EQ(UserPrompts::lastMessage(), text("Quillon Ruvaz Event Editor\n") + text(row.refusal));
            // Visibility is what proves the dialog stayed open: result() is Rejected from the
            // start, so that check only rules out an accept.
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            // The choice rests on the row's name: only rows whose name starts with "opacity"
            // expect the focus to move to the opacity field. Keep that prefix when renaming or
            // adding such rows.
            const bool opacity = QString::fromUtf8(row.what).startsWith(u"opacity");
            EXPECT_EQ(dialog.focusWidget(), opacity ? child<QLineEdit>(&dialog, "1599") : focused);
            EXPECT_FALSE(QFile::exists(path("survey1_keyboard.xml")));
            // The fields keep what was typed.
            EXPECT_EQ(child<QLineEdit>(&dialog, "1594")->text(), text(row.checkboxId.value_or("chkbox1")));
        } else {
            EXPECT_EQ(UserPrompts::lastMessage(), QString());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(itemsOf(path("survey1_keyboard.xml")), text(row.written));
            // Also tied to the row's name; under another name this check would silently be
            // skipped.
            if (std::string(row.what) == "captions tidied") {
                // The captions " Yes ", "" and "No" are trimmed and moved up over the gap, and the
                // list is filled up to three entries again. The null QString compares equal to an
                // empty one.
                EXPECT_EQ(dialog.Questions().radioCaptions, (QStringList{text("Yes"), text("No"), QString()}));
            }
        }
        // Clears the last message, which the next accepted row expects to be empty, and the answer
        // an accepted row did not use.
        UserPrompts::reset();
    }
}

TEST_F(SurveyDialogTest, TheWizardOpensOnTheNextSurveyAndItsScreen)
{
    // Only the names matter here, not the contents. With surveys 1 and 3 present the next number
    // is 4, one past the highest, and not the free 2; the odd capitals show that case is ignored.
    writeFile(path("survey1_keyboard.xml"), "<x/>");
    writeFile(path("Survey3_Keyboard.XML"), "<x/>");
    CAddSurveyDialog dialog(nullptr, m_settings);
    EXPECT_EQ(dialog.windowTitle(), text("Add Survey 4"));
    EXPECT_EQ(dialog.Screen().number, 4);
    EXPECT_EQ(dialog.Screen().size, QSize(480, 360));
    EXPECT_EQ(dialog.Screen().folder, m_folder);
    EXPECT_EQ(child<QLineEdit>(&dialog, "1599")->text(), text("1"));
    EXPECT_EQ(child<QComboBox>(&dialog, "1596")->currentText(), text("none"));
    EXPECT_EQ(child<QLabel>(&dialog, "1208")->text(), text("Please select a survey field"));

    // Which fields take input follows the items that are on.
    struct Case
    {
        bool checkbox;
        bool radio;
        const char* kind;
        std::vector<const char*> enabled;
    };
    // Every id that a case does not list as enabled is expected to be disabled.
    const std::vector<const char*> all{"1593", "1594", "1595", "1106", "1229", "1221", "1222", "1601", "1602", "1600"};
    const Case cases[] = {
        {false, false, "none", {}},
        {true, false, "none", {"1593", "1594", "1595"}},
        {false, true, "autoemail", {"1106", "1229", "1221", "1222", "1602", "1600"}},
        {false, false, "email", {"1601", "1602", "1600"}},
    };
    // The same dialog serves all cases, so fields turned on by one case must be turned off again
    // by the next. The last case leaves an email entry selected, which gives the OK further down
    // something to add.
    for (const Case& c : cases) {
        child<QCheckBox>(&dialog, "1592")->setChecked(c.checkbox);
        child<QCheckBox>(&dialog, "1108")->setChecked(c.radio);
        child<QComboBox>(&dialog, "1596")->setCurrentText(text(c.kind));
        for (const char* id : all) {
            const bool expected = std::find_if(c.enabled.begin(), c.enabled.end(), [&](const char* on) {
                                      // One side is made a std::string so that the characters are
                                      // compared and not the addresses.
                                      return std::string(on) == id;
                                  }) != c.enabled.end();
            EXPECT_EQ(child<QWidget>(&dialog, id)->isEnabled(), expected) << c.kind << ' ' << id;
        }
    }

    // The colour chosen becomes the swatch and the screen's background; the cancelled chooser changes nothing.
    UserPrompts::setNextColor(QColor(200, 10, 20));
    child<QPushButton>(&dialog, "1598")->click();
    // An invalid colour stands for a cancelled chooser.
    UserPrompts::setNextColor(QColor());
    child<QPushButton>(&dialog, "1598")->click();
    EXPECT_EQ(child<QLabel>(&dialog, "1597")->pixmap().toImage().pixel(2, 2), qRgb(200, 10, 20));
    child<QLineEdit>(&dialog, "1599")->setText(text("0.5"));
    child<QPushButton>(&dialog, "1")->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const QImage screen(path("survey4_keyboard_lowercase.png"));
    // An opacity of 0.5 gives 0.5 * 255 = 127.5, which is cut to an alpha of 127.
    EXPECT_EQ(screen.pixel(0, 0), qRgba(200, 10, 20, 127));
}

TEST_F(SurveyDialogTest, SurveysPastTheTenTheTabletKnowsAreRefused)
{
    // The highest number counts, so the next survey would be 11 although 1 to 9 are free.
    writeFile(path("survey10_keyboard.xml"), "<x/>");
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    EXPECT_FALSE(CAddSurveyDialog::AddSurvey(nullptr, m_settings));
    EXPECT_EQ(UserPrompts::lastMessage(),
              text("Quillon Ruvaz Event Editor\nSurvey screen 11 cannot be added: the tablet knows survey screens 1 to "
                   "10 only. Remove a survey keyboard file (surveyN_keyboard.xml) from the screen folder to use its "
                   "number again."));
    // A refusal must leave no file of the new screen behind, neither pictures nor keyboard.
    EXPECT_EQ(QDir(m_folder).entryList({text("survey11*")}), QStringList());
}

TEST_F(SurveyDialogTest, AnOperatorAddsASurveyScreenAndSavesIt)
{
    auto editor = std::make_unique<CTouchscreenDialog>(nullptr, m_settings);
    editor->setWindowState(Qt::WindowNoState);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));

    // Add survey screen...: a checkbox and a text entry, OK.
    editor->SetMenuChooser([](const QList<MenuEntry>& menu) {
        for (const MenuEntry& entry : menu) {
            if (entry.text == text("Add survey screen..."))
                return entry.command;
        }
        ADD_FAILURE() << "no Add survey screen...";
        return 0;
    });
    bool filled = false;
    // Queued before the menu is opened, because OpenContextMenu does not return while the wizard
    // is open; the timer fires inside the wizard's own event loop. If another modal window is up,
    // it is closed so that the call can return and the test can fail instead of hanging.
    QTimer::singleShot(0, qApp, [&filled] {
        auto* survey = qobject_cast<CAddSurveyDialog*>(QApplication::activeModalWidget());
        if (!survey) {
            ADD_FAILURE() << "the survey wizard did not open";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        EXPECT_EQ(survey->windowTitle(), text("Add Survey 1"));
        survey->findChild<QCheckBox*>(text("1592"))->click();
        survey->findChild<QLineEdit*>(text("1594"))->setText(text("agree"));
        survey->findChild<QComboBox*>(text("1596"))->setCurrentText(text("normal"));
        survey->findChild<QLineEdit*>(text("1601"))->setText(text("comment"));
        EXPECT_EQ(survey->findChild<QLabel*>(text("1208"))->text(),
                  text("Token to access checkbox survey data: {survey1_chbox_agree}\n"
                       "Token to access text survey data: {survey1_text_comment}"));
        survey->findChild<QPushButton*>(text("1"))->click();
        filled = true;
    });
    editor->OpenContextMenu(editor->rect().center());
    // Catches the case where the timer never ran or found another window, as the checks below
    // would mean nothing then.
    ASSERT_TRUE(filled);
    EXPECT_EQ(UserPrompts::lastMessage(), QString());

    // The new screens are listed and its keyboard items are in the editor.
    auto* list = child<QListWidget>(editor.get(), "1043");
    QStringList listed;
    for (int i = 0; i < list->count(); ++i)
        listed.append(list->item(i)->text());
    const QStringList images{text("survey1_keyboard_lowercase.png"), text("survey1_keyboard_lowercase_pressed.png"),
                             text("survey1_keyboard_uppercase.png"), text("survey1_keyboard_uppercase_pressed.png")};
    for (const QString& image : images)
        EXPECT_TRUE(listed.contains(image)) << image.toStdString();
    int keys = 0;
    bool box = false;
    bool input = false;
    // Each action name is tried as a checkbox, then a text entry, then a key. The |= keeps an
    // earlier match when further items of the same kind follow.
    for (const CTouchscreenAction& action : editor->Editor().actions()) {
        KeyItem key;
        CheckboxItem checkbox;
        TextInputItem entry;
        if (ParseCheckboxItem(action.name, checkbox))
            box |= checkbox.id == u"agree";
        else if (ParseTextInputItem(action.name, entry))
            input |= entry.id == u"comment";
        else if (ParseKeyItem(action.name, key) && key.keyboard == u"survey1_keyboard")
            ++keys;
    }
    EXPECT_EQ(keys, 50);
    EXPECT_TRUE(box);
    EXPECT_TRUE(input);
    // Selecting the row in the list is what switches the editor's view to that screen.
    list->setCurrentItem(list->findItems(images.first(), Qt::MatchExactly).value(0));
    EXPECT_EQ(editor->Editor().view().screen(), images.first());
    EXPECT_TRUE(child<QLabel>(editor.get(), "1093")->text().contains(text("keyboard for survey screen #1")));

    // Save; the tablet files lie in the event's folder and in its manifest with their digests.
    child<QPushButton>(editor.get(), "1")->click();
    ASSERT_EQ(editor->result(), QDialog::Accepted);
    // The editor is destroyed before the manifest is written, so the digests cover files that
    // nothing in it can still change.
    editor.reset();
    QString error;
    ASSERT_TRUE(WriteManifest(path("settings.xml"), &error)) << error.toStdString();
    pugi::xml_document manifest;
    ASSERT_TRUE(XmlFile::Load(path("manifest.xml"), manifest));
    QMap<QString, QString> listedDigests;
    for (const pugi::xml_node file : manifest.child("quillonsoft_photobooth").child("manifest").children("file"))
        listedDigests.insert(QString::fromUtf8(file.attribute("src").value()),
                             QString::fromUtf8(file.attribute("md5").value()));
    // The digests are compared with those of the md5sum program, an independent source. Its output
    // starts with 32 hex digits, followed by the file name. A file missing from the manifest
    // yields an empty string and fails the comparison.
    for (const QString& name : images + QStringList{text("survey1_keyboard.xml")}) {
        QByteArray md5sum;
        ASSERT_EQ(TestEnvironment::runProgram(text("md5sum"), {m_folder + u'/' + name}, &md5sum), 0);
        EXPECT_EQ(listedDigests.value(name), QString::fromLatin1(md5sum.left(32))) << name.toStdString();
    }
    // The text entry comes first although the checkbox was filled in first: the order is that of
    // the writer, not of the input.
    EXPECT_EQ(itemsOf(path("survey1_keyboard.xml")), text("text_input:comment chkbox:agree"));
}
