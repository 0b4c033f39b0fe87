/*
 * Drives the touchscreen settings dialog through its real widgets: a fixture writes a small
 * profile folder to disk, the dialog is shown at desktop size, and the tests send mouse, key and
 * button events to it. Modal dialogs, menus and message boxes would block a test, so their answers
 * are arranged before the call that opens them, through whenShown, SetMenuChooser and UserPrompts.
 * Results are read from the dialog's Editor(), from its labels and from the files it leaves
 * behind. Widgets are looked up by their object names, which are numbers written as text.
 */
#include "ui/survey/AddSurveyDialog.h"
#include "ui/touchscreen/AddTouchscreenActionDialog.h"
#include "ui/touchscreen/KeyboardActionDialog.h"
#include "ui/touchscreen/TouchscreenDialog.h"

#include "model/ProgramVersion.h"
#include "model/SettingsXmlReader.h"
#include "model/SettingsXmlWriter.h"
#include "model/XmlFile.h"
#include "touchscreen/KeyboardItems.h"
#include "touchscreen/LastImageFolder.h"
#include "touchscreen/TouchscreenCommands.h"
#include "ui/UserPrompts.h"

#include "DialogTesting.h"
#include "KeyboardFileDump.h"
#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

namespace C = TouchscreenCommand;
using DialogTesting::child;
using DialogTesting::whenShown;
using TestEnvironment::readFile;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The alpha of the colour picks the format: an opaque colour is stored without an alpha channel,
// anything else with one, so a PNG filled with (0, 0, 0, 0) stays see-through after a reload. The
// ASSERT leaves this helper but not the test that called it.
void solid(const QString& path, QSize size, QColor colour)
{
    QImage image(size, colour.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// The QFile closes as it goes out of scope, so the bytes are on disk when the function returns and
// the dialog or a script can read them at once.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A profile folder of a generated event: settings.xml with one action and the screens it shows.
class TouchscreenDialogTest : public ::testing::Test
{
protected:
    // Each test gets fresh prompt state and a fresh folder. The profile sits two levels down in
    // the temporary directory, so files such as before.xml, bin and photos can be put beside it
    // without being taken for part of the profile.
    void SetUp() override
    {
        UserPrompts::reset();
        m_folder = m_dir.filePath(text("Party/portrait"));
        QDir().mkpath(m_folder);
        solid(path("ready.jpg"), {256, 192}, Qt::darkBlue);
        solid(path("ready.png"), {256, 192}, QColor(0, 0, 0, 0));
        solid(path("default_background.jpg"), {256, 192}, Qt::gray);
        solid(path("keyboard_email_lowercase.png"), {256, 192}, QColor(0, 0, 0, 0));
        solid(path("keyboard_email_uppercase.png"), {256, 192}, QColor(0, 0, 0, 0));
        // The key covers 10 to 18 percent across and 60 to 68 percent down, so a click at (14, 64)
        // lands in its middle. The required email input is there too, so that saving this keyboard
        // raises no question.
        writeFile(path("keyboard_email.xml"), R"(<?xml version="1.0" encoding="UTF-8"?>
<quillon_ravaz version="1.0"><keyboard_settings type="keyboard_email">
<text_input id="email" initialValue="" font_height="5" x="10" y="10" w="80" h="10" alignment="left" regex="" maxChars="0" mandatory="1"><color red="0" green="0" blue="0" alpha="1"/></text_input>
<key lowercase_action="a" uppercase_action="A" x="10" y="60" w="8" h="8"/>
</keyboard_settings></quillon_ravaz>
)");
        // The settings are written out and then read back, so m_settings holds what the reader
        // makes of the file. Later comparisons against saved settings therefore start from the
        // same values as a real session.
        CPhotoboothSettings settings;
        settings.isLandscape = true;
        settings.evfRect = {60, 60, 30, 30};
        settings.touch_screen_settings.append({{5, 5, 10, 10}, text("stillsStart")});
        pugi::xml_document document;
        WriteSettingsXml(settings, document);
        ASSERT_TRUE(XmlFile::Save(document, path("settings.xml")));
        m_settings = load();
    }

    // EXPECT is used because ASSERT cannot leave a function that returns a value. The path and the
    // orientation are filled in after reading, since the tests need both to be right whatever the
    // XML supplied.
    CPhotoboothSettings load() const
    {
        pugi::xml_document document;
        EXPECT_TRUE(XmlFile::Load(path("settings.xml"), document));
        CPhotoboothSettings settings;
        ReadSettingsXml(settings, document);
        settings.settingsPath = path("settings.xml");
        settings.isLandscape = true;
        return settings;
    }

    QString path(const char* name) const { return m_folder + u'/' + text(name); }

    // A shown editor, painted once so that it has chosen its screen. The test screen is small, so the
    // window is made as large as a desktop's: the screen is then shown at full size.
    std::unique_ptr<CTouchscreenDialog> openEditor(const CPhotoboothSettings& settings)
    {
        // The size is set before show(), and the function returns only after waiting for the
        // screen to be chosen. Without the second wait, displayRect() and the actions could be
        // asked for before the first paint had settled them.
        auto dialog = std::make_unique<CTouchscreenDialog>(nullptr, settings);
        dialog->setWindowState(Qt::WindowNoState);
        dialog->resize(2400, 1600);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->Editor().HasScreen(); }));
        return dialog;
    }

    // The window point of a position in percent of the screen.
    static QPoint at(CTouchscreenDialog& dialog, double x, double y)
    {
        // Adds the display's corner because the screen does not have to start at the window's
        // origin. The result is cut down to whole pixels: with a display 1000 wide, 30.27 percent
        // becomes 302 pixels from the left, which is 30.2 percent. Checks on a clicked position
        // need a tolerance for that.
        const QRect display = dialog.Editor().displayRect();
        return {display.left() + int(x * display.width() / 100), display.top() + int(y * display.height() / 100)};
    }

    // Goes through the list widget as an operator would, then checks that the editor followed. The
    // name must match exactly one row, since first() on an empty result would be invalid.
    static void selectScreen(CTouchscreenDialog& dialog, const char* name)
    {
        auto* list = child<QListWidget>(&dialog, "1043");
        const QList<QListWidgetItem*> items = list->findItems(text(name), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << name;
        list->setCurrentItem(items.first());
        ASSERT_EQ(dialog.Editor().view().screen(), text(name));
    }

    // Removes the folder and all its contents when the fixture is destroyed, so a test has nothing
    // to tidy up.
    QTemporaryDir m_dir;
    QString m_folder;
    CPhotoboothSettings m_settings;
};

} // namespace

// One long session from opening to reopening. The steps build on each other: the button added
// first is resized, dragged and nudged, and its final rectangle is what the saved file is compared
// with.
TEST_F(TouchscreenDialogTest, AnOperatorPlacesAButtonEditsAKeyAndSaves)
{
    auto dialog = openEditor(m_settings);
    EXPECT_EQ(dialog->windowTitle(), text("Touchscreen Settings: ") + m_folder);
    EXPECT_EQ(dialog->Editor().view().screen(), text("ready.png")); // the first ready screen
    EXPECT_EQ(child<QLabel>(dialog.get(), "1093")->text(),
              text("ready.jpg + ready.png: default ready screen displayed in photo mode"));

    // Add a button at a click: the menu's first command, the dialog's "Repeat last QR code".
    dialog->SetMenuChooser([](const QList<MenuEntry>& menu) {
        EXPECT_EQ(menu.first().text, text("Add action..."));
        return menu.first().command;
    });
    // Has to be registered before the menu is opened, because the add dialog runs inside
    // OpenContextMenu and the next lines already rely on its result. value(0) gives null instead
    // of reading past the end if the text is not in the list.
    whenShown<CAddTouchscreenActionDialog>([](CAddTouchscreenActionDialog* add) {
        auto* list = add->findChild<QListWidget*>(text("1045"));
        list->setCurrentItem(list->findItems(text("Repeat last QR code (qrRepeat)"), Qt::MatchExactly).value(0));
        add->findChild<QPushButton*>(text("1"))->click();
    });
    dialog->OpenContextMenu(at(*dialog, 30, 40));
    // A new action goes to the end of the list, behind the named areas, so its index is the size
    // minus one. The index stays valid below because nothing is added or removed afterwards.
    const int added = int(dialog->Editor().actions().size()) - 1;
    ASSERT_EQ(dialog->Editor().actions()[added].name, text("qrRepeat"));
    EXPECT_EQ(dialog->Editor().selectedItem(), added);
    const CGRect placed = dialog->Editor().actions()[added].rect;
    EXPECT_NEAR(placed.x, 30, 0.2);
    EXPECT_NEAR(placed.y, 40, 0.2);

    // Make it larger by its bottom-right handle, then drag it by its middle and nudge it with the
    // arrow keys while the list has the focus.
    const QRect display = dialog->Editor().displayRect();
    // A new button is 10 by 10 percent, so its bottom-right handle lies 10 percent right of and
    // below its corner.
    const QPoint corner = at(*dialog, placed.x + 10, placed.y + 10);
    // Three tenths of the display add about 30 percent to each side, so the button at (30, 40)
    // grows to about 40 by 40 and ends near (70, 80), still inside the screen. No clamping at the
    // edge disturbs the sums that follow.
    const QPoint stretched = corner + QPoint(display.width() * 3 / 10, display.height() * 3 / 10);
    QTest::mousePress(dialog.get(), Qt::LeftButton, Qt::NoModifier, corner);
    EXPECT_EQ(dialog->Editor().dragMode(), CTouchscreenEditor::DragMode::Resize);
    QTest::mouseMove(dialog.get(), stretched);
    QTest::mouseRelease(dialog.get(), Qt::LeftButton, Qt::NoModifier, stretched);
    const CGRect larger = dialog->Editor().actions()[added].rect;
    // The expected size comes from the pixels really travelled, not from a round 30 percent,
    // because the integer division above may drop part of a pixel. That is why the tolerance can
    // be as tight as 1e-9.
    EXPECT_NEAR(larger.w, 10 + (stretched.x() - corner.x()) * 100.0 / display.width(), 1e-9);
    EXPECT_NEAR(larger.h, 10 + (stretched.y() - corner.y()) * 100.0 / display.height(), 1e-9);

    // The middle is far from the corner handles, so this press starts a move and not another
    // resize. The drop is about 10 percent right and 5 percent down, which leaves the right edge
    // near 80 and the bottom near 85.
    const QPoint grab = at(*dialog, larger.x + larger.w / 2, larger.y + larger.h / 2);
    const QPoint drop = grab + QPoint(display.width() / 10, display.height() / 20);
    QTest::mousePress(dialog.get(), Qt::LeftButton, Qt::NoModifier, grab);
    EXPECT_EQ(dialog->Editor().dragMode(), CTouchscreenEditor::DragMode::Move);
    QTest::mouseMove(dialog.get(), drop);
    QTest::mouseRelease(dialog.get(), Qt::LeftButton, Qt::NoModifier, drop);
    const CGRect dragged = dialog->Editor().actions()[added].rect;
    EXPECT_NEAR(dragged.x, larger.x + (drop.x() - grab.x()) * 100.0 / display.width(), 1e-9);
    EXPECT_NEAR(dragged.y, larger.y + (drop.y() - grab.y()) * 100.0 / display.height(), 1e-9);
    EXPECT_EQ(dragged.w, larger.w);
    auto* list = child<QListWidget>(dialog.get(), "1043");
    list->setFocus();
    const int row = list->currentRow();
    // Shift makes the step 2 percent, a plain arrow moves 0.1 percent. The list would normally
    // take Down for itself and go to another screen, so the unchanged row shows that the key went
    // to the editor.
    QTest::keyClick(list, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), row);
    const CGRect nudged = dialog->Editor().actions()[added].rect;
    EXPECT_NEAR(nudged.x, dragged.x + 2, 1e-9);
    EXPECT_NEAR(nudged.y, dragged.y + 0.1, 1e-9);

    // On the email keyboard, edit the key's actions through its dialog.
    selectScreen(*dialog, "keyboard_email_lowercase.png");
    // The index is looked up by name because it depends on how many actions precede the key. The
    // name holds the lowercase action, the separator {|} and the uppercase action.
    int key = -1;
    for (int i = 0; i < dialog->Editor().actions().size(); ++i) {
        if (dialog->Editor().actions()[i].name == text("keyboard_email:a{|}A"))
            key = i;
    }
    ASSERT_GE(key, 0);
    // Picks the entry by its text, since its place in the menu depends on the kind of screen and
    // item. If it is missing, the failure is recorded and 0 is returned as the command.
    dialog->SetMenuChooser([](const QList<MenuEntry>& menu) {
        for (const MenuEntry& entry : menu) {
            if (entry.text == text("Edit key..."))
                return entry.command;
        }
        ADD_FAILURE() << "no Edit key...";
        return 0;
    });
    whenShown<CKeyboardActionDialog>([](CKeyboardActionDialog* edit) {
        EXPECT_EQ(edit->findChild<QLineEdit*>(text("1095"))->text(), text("a"));
        edit->findChild<QLineEdit*>(text("1095"))->setText(text("b"));
        edit->findChild<QLineEdit*>(text("1096"))->setText(text("B"));
        edit->findChild<QPushButton*>(text("1"))->click();
    });
    dialog->OpenContextMenu(at(*dialog, 14, 64));
    EXPECT_EQ(dialog->Editor().actions()[key].name, text("keyboard_email:b{|}B"));
    // Polled and not compared at once, because the label does not have to be up to date when
    // OpenContextMenu returns.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return child<QLabel>(dialog.get(), "1094")->text() == text("Selected: Key - actions:\nlowercase: b\nuppercase:B");
    }));

    // Save; the settings file and the keyboard file hold exactly those changes.
    const QByteArray keyboardBefore = readFile(path("keyboard_email.xml"));
    // Accepting hides the dialog but does not destroy it, so its result and Settings() can still
    // be read. The keyboard file had to be read before this click, which writes it anew.
    child<QPushButton>(dialog.get(), "1")->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    CPhotoboothSettings saved = dialog->Settings();
    ASSERT_EQ(saved.touch_screen_settings.size(), 2);
    EXPECT_EQ(saved.touch_screen_settings[0], m_settings.touch_screen_settings[0]);
    EXPECT_EQ(saved.touch_screen_settings[1], (CTouchscreenAction{nudged, text("qrRepeat")}));
    // Comparing the whole settings object, and not just the list, catches any other field that
    // saving might have altered.
    CPhotoboothSettings expected = m_settings;
    expected.touch_screen_settings.append({nudged, text("qrRepeat")});
    EXPECT_TRUE(saved == expected);
    pugi::xml_document document;
    WriteSettingsXml(saved, document);
    ASSERT_TRUE(XmlFile::Save(document, path("settings.xml")));
    writeFile(m_dir.filePath(text("before.xml")), keyboardBefore);
    // Comparing dumps ignores how the XML is laid out as text. Two differences are expected: the
    // edited pair of actions, and the version attribute, which saving sets to the program's own
    // version.
    EXPECT_EQ(lxmlDump(path("keyboard_email.xml")),
              lxmlDump(m_dir.filePath(text("before.xml")))
                  .replace(text("lowercase_action=a uppercase_action=A"), text("lowercase_action=b uppercase_action=B"))
                  .replace(text("version=1.0"), text("version=") + ProgramVersionText()));
    dialog.reset();

    // Reopened, the editor shows them again (settings.xml keeps six significant digits).
    auto reopened = openEditor(load());
    // A position such as 42.12345 is kept with six digits, so four remain after the point and
    // rounding shifts it by at most 0.00005. The tolerance of 1e-4 covers that without accepting a
    // move of a whole 0.1 step.
    bool foundButton = false;
    bool foundKey = false;
    for (const CTouchscreenAction& action : reopened->Editor().actions()) {
        foundButton |= action.name == text("qrRepeat") && std::abs(action.rect.x - nudged.x) < 1e-4
            && std::abs(action.rect.y - nudged.y) < 1e-4 && std::abs(action.rect.w - nudged.w) < 1e-4;
        foundKey |= action.name == text("keyboard_email:b{|}B");
    }
    EXPECT_TRUE(foundButton);
    EXPECT_TRUE(foundKey);
}

// Keys are sent to child widgets that have their own use for them, a list and a button, to show
// that the dialog takes them first.
TEST_F(TouchscreenDialogTest, KeysBelongToTheEditorWhereverTheFocusIs)
{
    auto dialog = openEditor(m_settings);
    auto* list = child<QListWidget>(dialog.get(), "1043");
    auto* captions = child<QCheckBox>(dialog.get(), "1107");
    auto* cancel = child<QPushButton>(dialog.get(), "2");
    list->setFocus();
    const int row = list->currentRow();
    QTest::keyClick(list, Qt::Key_Down); // nothing selected: nothing moves, the list neither
    EXPECT_EQ(list->currentRow(), row);

    dialog->Editor().setSelectedItem(0);
    // Control changes the size and not the position: the width goes from 10 to 9.9. Shift with Up
    // then moves the top from 5 to 3.
    QTest::keyClick(list, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_NEAR(dialog->Editor().actions()[0].rect.w, 9.9, 1e-9);
    QTest::keyClick(list, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_NEAR(dialog->Editor().actions()[0].rect.y, 3, 1e-9);
    EXPECT_EQ(list->currentRow(), row);

    // Space toggles the captions, even on a button, and does not press it.
    cancel->setFocus();
    // keyClick sends a press and a release, and a focused button would normally be clicked by that
    // pair. Were it to reach Cancel, the dialog would close and the visibility check below would
    // fail.
    QTest::keyClick(cancel, Qt::Key_Space);
    EXPECT_FALSE(captions->isChecked());
    EXPECT_FALSE(dialog->Editor().showCaptions());
    EXPECT_TRUE(dialog->isVisible());
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(captions->isChecked());

    // With recording on, the requested addresses can be counted: F1 and the help button ask for
    // one each, which makes two.
    UserPrompts::setRecordUrls(true);
    QTest::keyClick(list, Qt::Key_F1);
    child<QPushButton>(dialog.get(), "1119")->click();
    ASSERT_EQ(UserPrompts::openedUrls().size(), 2);
    EXPECT_TRUE(UserPrompts::openedUrls().first().endsWith(text("touchscreen_editor.htm")));
}

// Every rewrite uses a new image size, so the size of a layer tells whether it was loaded again.
// The first check runs with nothing changed and must leave the layer as it is.
TEST_F(TouchscreenDialogTest, ScreensChangedOnDiskAreOpenedAgain)
{
    auto dialog = openEditor(m_settings);
    selectScreen(*dialog, "ready.png");
    EXPECT_EQ(dialog->Editor().view().topLayer().size(), QSize(256, 192));
    dialog->CheckForChangedFiles();
    EXPECT_EQ(dialog->Editor().view().topLayer().size(), QSize(256, 192));
    solid(path("ready.png"), {300, 200}, QColor(0, 0, 0, 0));
    dialog->CheckForChangedFiles();
    EXPECT_EQ(dialog->Editor().view().topLayer().size(), QSize(300, 200));
    // The screen shown is ready.png, and ready.jpg is the layer beneath it. A change to the
    // background alone must be noticed as well.
    solid(path("ready.jpg"), {320, 240}, Qt::red);
    dialog->CheckForChangedFiles();
    EXPECT_EQ(dialog->Editor().view().bottomLayer().size(), QSize(320, 240));

    // "Show background" off: the PNG over the checkerboard; on again: the background is back.
    child<QCheckBox>(dialog.get(), "1108")->setChecked(false);
    EXPECT_TRUE(dialog->Editor().view().bottomLayer().isNull());
    child<QCheckBox>(dialog.get(), "1108")->setChecked(true);
    EXPECT_FALSE(dialog->Editor().view().bottomLayer().isNull());
}

TEST_F(TouchscreenDialogTest, OutsideProgramsGetPlainArguments)
{
    // A file manager and an image editor that record what they were given.
    const QString bin = m_dir.filePath(text("bin"));
    QDir().mkpath(bin);
    // Arguments are ended by NUL bytes because they may contain spaces. They go to a .part file
    // that is renamed at the end, so the .args file is complete from the moment it exists.
    const QByteArray recorder = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0.part\"\nmv \"$0.part\" \"$0.args\"\n";
    for (const char* name : {"xdg-open", "image editor"}) {
        const QString script = bin + u'/' + text(name);
        writeFile(script, recorder);
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    }
    const QByteArray oldPath = qgetenv("PATH");
    // The folder goes in front of the old PATH, so the recording xdg-open is found before an
    // installed one, while the script can still find mv. The old value is put back once both
    // programs have run.
    qputenv("PATH", QFile::encodeName(bin) + ':' + oldPath);
    // The program runs on its own, so its record is waited for, up to 20 seconds. Every argument
    // ends in NUL, so splitting leaves an empty piece at the end: "a", NUL gives "a" and "", and
    // the last is dropped.
    auto recorded = [](const QString& file) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 20000)) << file.toStdString();
        QStringList arguments = QString::fromUtf8(readFile(file)).split(QChar(0));
        arguments.removeLast();
        return arguments;
    };

    auto dialog = openEditor(m_settings);
    child<QPushButton>(dialog.get(), "1000")->click();
    EXPECT_EQ(recorded(bin + text("/xdg-open.args")), QStringList{m_folder});

    // The program's path contains a space and is therefore quoted. %1 marks where the image's path
    // goes, and the quotes themselves do not reach the program.
    dialog->SetImageEditorCommandLine(u'"' + bin + text("/image editor\" --layer \"%1\""));
    selectScreen(*dialog, "ready.jpg");
    dialog->SetMenuChooser([](const QList<MenuEntry>& menu) {
        EXPECT_EQ(menu.last().text, text("Edit in Photoshop"));
        return menu.last().command;
    });
    dialog->OpenContextMenu(at(*dialog, 50, 50));
    EXPECT_EQ(recorded(bin + text("/image editor.args")), (QStringList{text("--layer"), path("ready.jpg")}));
    qputenv("PATH", oldPath);

    // The survey wizard, cancelled, leaves the screens as they were.
    const QStringList screens = dialog->Editor().screens();
    // Armed before RunCommand, which would otherwise wait for an operator in the wizard. Rejecting
    // it must add no screen and show no message.
    whenShown<CAddSurveyDialog>([](CAddSurveyDialog* survey) { survey->reject(); });
    dialog->RunCommand(C::AddSurveyScreen);
    EXPECT_EQ(dialog->Editor().screens(), screens);
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
}

// Runs the same command with a refused resize, an accepted one, an unreadable file and no file at
// all. The file name and the answer are set before each run because the command asks for them
// while it is running.
TEST_F(TouchscreenDialogTest, ReplacingTheBackgroundAsksBeforeResizing)
{
    auto dialog = openEditor(m_settings);
    selectScreen(*dialog, "default_background.jpg");
    QImage photo(1024, 768, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const QString source = m_dir.filePath(text("photos/party.jpg"));
    QDir().mkpath(m_dir.filePath(text("photos")));
    ASSERT_TRUE(photo.save(source));
    // Keeps the exact bytes, so that answering No can be shown to leave the file untouched. The
    // folder is remembered even then, with a slash at its end.
    const QByteArray before = readFile(path("default_background.jpg"));

    UserPrompts::setNextFileName(source);
    UserPrompts::setNextAnswer(QMessageBox::No);
    dialog->RunCommand(C::ReplaceDefaultBackground);
    EXPECT_EQ(UserPrompts::lastMessage(),
              text("Quillon Ruvaz Event Editor\nImage size (1024 x 768) does not match iPad screen size (2048 x 1536)"
                   "\n\nDo you want to resize and crop it to fit?"));
    EXPECT_EQ(readFile(path("default_background.jpg")), before);
    EXPECT_EQ(LastImageFolder(), m_dir.filePath(text("photos")) + u'/');

    UserPrompts::setNextFileName(source);
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    dialog->RunCommand(C::ReplaceDefaultBackground);
    // 1024 x 768 has the same shape as the screen, so doubling both sides gives 2048 x 1536 with
    // nothing cropped. The editor must also show the new picture without being reopened.
    EXPECT_EQ(QImage(path("default_background.jpg")).size(), QSize(2048, 1536));
    EXPECT_EQ(dialog->Editor().view().bottomLayer().size(), QSize(2048, 1536));

    writeFile(m_dir.filePath(text("photos/broken.jpg")), "no picture");
    UserPrompts::setNextFileName(m_dir.filePath(text("photos/broken.jpg")));
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    dialog->RunCommand(C::ReplaceDefaultBackground);
    EXPECT_EQ(UserPrompts::lastMessage(),
              text("Quillon Ruvaz Event Editor\nError reading image: ") + m_dir.filePath(text("photos/broken.jpg")));

    // An empty name stands for a file chooser that was cancelled. The command has to return
    // quietly.
    UserPrompts::setNextFileName(QString());
    dialog->RunCommand(C::ReplaceDefaultBackground);
}

TEST_F(TouchscreenDialogTest, SaveSendsTheOperatorBackToAnIncompleteKeyboard)
{
    // Replaces the complete keyboard from SetUp before the editor opens, so the editor loads one
    // without an email input.
    writeFile(path("keyboard_email.xml"), "<quillon_ravaz><keyboard_settings/></quillon_ravaz>");
    CPhotoboothSettings settings = m_settings;
    auto dialog = openEditor(settings);
    selectScreen(*dialog, "ready.jpg");

    // Yes stops the save: the dialog stays open and goes from ready.jpg to the first screen of the
    // keyboard named in the warning.
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    child<QPushButton>(dialog.get(), "1")->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Editor().view().screen(), text("keyboard_email_lowercase.png"));
    EXPECT_EQ(UserPrompts::lastMessage(), text("Quillon Ruvaz Event Editor\nWARNING: keyboard_email does not have an "
                                               "'email' text input\n\nDo you want edit it?"));

    // No accepts the keyboard as it is, and the same click now carries the save through to the
    // end.
    UserPrompts::setNextAnswer(QMessageBox::No);
    child<QPushButton>(dialog.get(), "1")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);

    // The opener takes the copy back only after Save.
    CPhotoboothSettings kept = m_settings;
    // EditTouchscreen does not return until its dialog closes, so the click on Cancel is queued
    // first and runs inside the dialog's event loop. The check for null avoids a crash if no modal
    // window is up by then.
    QTimer::singleShot(0, qApp, [] {
        if (QWidget* editor = QApplication::activeModalWidget())
            editor->findChild<QPushButton*>(text("2"))->click();
    });
    EXPECT_FALSE(CTouchscreenDialog::EditTouchscreen(nullptr, kept, QString()));
    EXPECT_TRUE(kept == m_settings);
}
