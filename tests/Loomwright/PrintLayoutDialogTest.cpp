/*
 * These tests drive the print layout dialog as an operator would, with mouse events, button clicks
 * and menu choices, then check the editor's settings, its undo history and the files in the
 * profile folder. The fixture writes a fresh profile, reads it back and opens the dialog at a size
 * where one page pixel is one window pixel, so page coordinates can be used directly for presses
 * and drags. Answers to message boxes, file pickers and colour pickers are queued in UserPrompts
 * before the click that needs them. That queue and the last image folder are shared by the whole
 * process, so each test starts by resetting them. History counts include the opening state, so an
 * untouched editor counts 1.
 */
#include "ui/printlayout/EditQRCodeDialog.h"
#include "ui/printlayout/PrintLayoutDialog.h"

#include "model/SettingsXmlReader.h"
#include "model/SettingsXmlWriter.h"
#include "model/XmlFile.h"
#include "printlayout/PrintLayoutCommands.h"
#include "settings/EditorRegistryValues.h"
#include "touchscreen/LastImageFolder.h"
#include "ui/UserPrompts.h"

#include "DialogTesting.h"
#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

namespace C = PrintLayoutCommand;
using DialogTesting::child;
using DialogTesting::whenShown;
using TestEnvironment::readFile;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Stands in for the operator's pick and returns the command of the first entry with exactly this
// text. A missing entry is recorded with ADD_FAILURE, because the ASSERT macros cannot be used in
// a function that returns a value; the test then carries on with command 0.
int chooseText(const QList<LayoutMenuEntry>& menu, const QString& wanted)
{
    for (const LayoutMenuEntry& entry : menu) {
        if (entry.text == wanted)
            return entry.command;
    }
    ADD_FAILURE() << "the menu has no " << wanted.toStdString();
    return 0;
}

// The image format follows from the suffix of the path. A failed ASSERT leaves only this helper,
// so the calling test goes on without the file.
void solid(const QString& path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// A profile folder with a settings.xml of one photo slot and a logo file beside it.
class PrintLayoutDialogTest : public ::testing::Test
{
protected:
    // The folder has to exist before the logo and the settings are written into it. The settings
    // go through the XML file and back, so m_settings holds what the reader delivers, and later
    // comparisons are not disturbed by values that the file does not keep.
    void SetUp() override
    {
        UserPrompts::reset();
        LastImageFolder().clear();
        m_folder = m_dir.filePath(text("Party/portrait"));
        QDir().mkpath(m_folder);
        solid(path("logo_brand.png"), {300, 150}, QColor(20, 40, 200));
        CPhotoboothSettings settings;
        settings.printSize = {1800, 1200};
        settings.numberOfPhotos = 3;
        settings.aspectRatio = text("normal");
        settings.isLandscape = true;
        CPhoto photo;
        // A rect holds the centre and the size, not a corner: this slot spans 200 to 600 across
        // and 150 to 450 down. The presses on its middle, corners and rotation handle are all
        // worked out from that.
        photo.rect = {400, 300, 400, 300};
        settings.print_layout = {photo};
        save(settings);
        m_settings = load();
    }

    void save(CPhotoboothSettings settings) const
    {
        pugi::xml_document document;
        WriteSettingsXml(settings, document);
        ASSERT_TRUE(XmlFile::Save(document, path("settings.xml")));
    }

    // Uses EXPECT because ASSERT cannot leave a function that returns a value. The path and the
    // orientation are set after the read, so nothing from the file can replace them.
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

    // A shown editor as large as a desktop's window, so the page is shown at its pixel size.
    std::unique_ptr<CPrintLayoutDialog> openEditor(const CPhotoboothSettings& settings)
    {
        auto dialog = std::make_unique<CPrintLayoutDialog>(nullptr, settings);
        // A maximised window would not keep the size asked for below, so the state is set to
        // normal first.
        dialog->setWindowState(Qt::WindowNoState);
        dialog->resize(2200, 1300);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // The page is not enlarged past its own size, so a window this large shows 1800 x 1200 at
        // scale 1. If this check fails, the distances in the drags no longer mean whole page
        // pixels.
        EXPECT_EQ(dialog->Editor().pageRect().size(), QSize(1800, 1200));
        return dialog;
    }

    // The window point of a page point.
    static QPoint at(CPrintLayoutDialog& dialog, double x, double y)
    {
        const QRect page = dialog.Editor().pageRect();
        // One scale serves both axes because the page keeps its aspect. At full size it is 1, so
        // page point (400, 300) lies 400 right of and 300 below the page's top-left corner in the
        // window.
        const double scale = double(page.width()) / dialog.Editor().canvasSize().width();
        return {page.left() + int(std::lround(x * scale)), page.top() + int(std::lround(y * scale))};
    }

    // Presses, moves halfway, moves to the end and releases, so the editor sees an intermediate
    // position as well as the last one. The modifiers apply to the final move only; the press and
    // the release come without them, so a snapped angle has to survive a release without Shift.
    static void drag(CPrintLayoutDialog& dialog, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&dialog, (from + to) / 2);
        if (modifiers) {
            // QTest::mouseMove takes no modifiers, so the event is built by hand. A move has no
            // button of its own, but the left one must be listed as held for it to count as part
            // of the drag.
            QMouseEvent move(QEvent::MouseMove, to, dialog.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, modifiers);
            QApplication::sendEvent(&dialog, &move);
        } else {
            QTest::mouseMove(&dialog, to);
        }
        QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, to);
    }

    // Owns the folder on disk and removes it with everything in it when the fixture is destroyed,
    // so files made by one test are not seen by the next.
    QTemporaryDir m_dir;
    QString m_folder;
    CPhotoboothSettings m_settings;
};

} // namespace

// Walks through one editing session from opening to saving and reopening. The steps build on each
// other: the later undo checks rely on the exact order of the drags before them.
TEST_F(PrintLayoutDialogTest, AnOperatorLaysOutAPageUndoesRedoesAndSaves)
{
    auto dialog = openEditor(m_settings);
    EXPECT_EQ(dialog->windowTitle(), text("Print Layout, folder: ") + m_folder);
    EXPECT_EQ(child<QPushButton>(dialog.get(), "1017")->text(), text("Set photo aspect ratio (4:3)"));
    EXPECT_FALSE(child<QPushButton>(dialog.get(), "1086")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(dialog.get(), "1087")->isEnabled());
    PrintLayoutEditor& editor = dialog->Editor();

    // A second photo slot, a caption and the logo, each where the menu was opened.
    dialog->SetMenuChooser([](const QList<LayoutMenuEntry>& menu) { return chooseText(menu, text("Add photo 2")); });
    dialog->OpenContextMenu(at(*dialog, 1300, 400));
    dialog->SetMenuChooser([](const QList<LayoutMenuEntry>& menu) { return chooseText(menu, text("Add caption")); });
    dialog->OpenContextMenu(at(*dialog, 200, 1000));
    dialog->SetMenuChooser([](const QList<LayoutMenuEntry>& menu) { return chooseText(menu, text("Add logo_brand.png")); });
    dialog->OpenContextMenu(at(*dialog, 1400, 1000));
    ASSERT_EQ(editor.settings().print_layout.size(), 3);
    // Half the page is 900 x 600. At 4:3 a width of 900 would need a height of 675, so the height
    // of 600 decides and the slot becomes 800 x 600, centred on the point where the menu was
    // opened.
    EXPECT_EQ(editor.settings().print_layout[1].rect, (CGRect{1300, 400, 800, 600}));
    // Logos share the list with photo slots. This one is smaller than the page, so it keeps the
    // 300 x 150 pixels of its file.
    EXPECT_EQ(editor.settings().print_layout[2].rect, (CGRect{1400, 1000, 300, 150}));
    EXPECT_EQ(editor.settings().print_captions.value(0).text, text("Caption 1"));
    EXPECT_TRUE(child<QPushButton>(dialog.get(), "1086")->isEnabled());
    // The checks below count from here, so they do not depend on how many steps the three
    // additions took.
    const int afterAdding = editor.history().count();

    // Drag the first slot by its middle: it is selected at the press and moved at the release.
    drag(*dialog, at(*dialog, 400, 300), at(*dialog, 520, 380));
    // The drag covers (120, 80), which is added to the centre (400, 300); the size stays. The
    // history grows by two because the selection and the move are separate steps.
    EXPECT_EQ(editor.settings().print_layout[0].rect, (CGRect{520, 380, 400, 300}));
    EXPECT_EQ(editor.history().count(), afterAdding + 2);

    // Turn it by its rotation handle with Shift held: a quarter turn.
    drag(*dialog, at(*dialog, 520 + 150, 380), at(*dialog, 526, 600), Qt::ShiftModifier);
    // The handle sits 150 right of the centre, half the slot's height. The pointer ends 6 right of
    // and 220 below the centre, a direction of about 88.4 degrees, which Shift snaps to 90. The
    // slot was already selected, so only one step is added.
    EXPECT_EQ(editor.settings().print_layout[0].angle, 90);
    EXPECT_EQ(editor.history().count(), afterAdding + 3);
    // The caption moves in whole pixels, kept 10 pixels inside the page.
    drag(*dialog, at(*dialog, 205, 1005), at(*dialog, 1900, 1300));
    // Unlimited, the drag of (1695, 295) would take the caption from (200, 1000) to (1895, 1295).
    // The limits are 1800 - 10 and 1200 - 10.
    EXPECT_EQ(QPoint(editor.settings().print_captions[0].x, editor.settings().print_captions[0].y), QPoint(1790, 1190));

    // Undo steps back through the caption's move, its selection, then the turn.
    const auto undo = [&] { QTest::mouseClick(child<QPushButton>(dialog.get(), "1086"), Qt::LeftButton); };
    undo();
    // The first undo takes back only the move, so the caption is at its old place and still
    // selected. The next one restores the selection from before the caption was pressed, with the
    // photo still turned.
    EXPECT_EQ(QPoint(editor.settings().print_captions[0].x, editor.settings().print_captions[0].y), QPoint(200, 1000));
    EXPECT_TRUE(editor.live().selectedCaptions.Lookup(0));
    undo();
    EXPECT_TRUE(editor.live().selectedPhotos.Lookup(0));
    EXPECT_EQ(editor.settings().print_layout[0].angle, 90);
    undo();
    EXPECT_EQ(editor.settings().print_layout[0].angle, 0);
    EXPECT_TRUE(child<QPushButton>(dialog.get(), "1087")->isEnabled());
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1087"), Qt::LeftButton);
    EXPECT_EQ(editor.settings().print_layout[0].angle, 90);
    // Taken after the redo, in the very state that is saved next, so that the reopened page can be
    // compared with it.
    const QImage shown = editor.render();

    QTest::mouseClick(child<QPushButton>(dialog.get(), "1"), Qt::LeftButton);
    // Accepting hides the dialog but does not destroy it, so its settings and its editor can still
    // be read below.
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    save(dialog->Settings());
    const CPhotoboothSettings saved = load();
    ASSERT_EQ(saved.print_layout.size(), 3);
    EXPECT_EQ(saved.print_layout[0].angle, 90);
    EXPECT_EQ(saved.print_layout[2].overlayFile, text("logo_brand.png"));
    EXPECT_EQ(saved.print_captions.size(), 1);

    // Reopened, the page looks as it did, its selection aside.
    auto reopened = openEditor(saved);
    // A newly opened editor has nothing selected, while the earlier image was rendered with a
    // selection. Giving the new state the old selections makes the two images comparable. Writing
    // to live() adds no history step, as the count of 1 below confirms.
    reopened->Editor().live() = CLayoutState(reopened->Editor().settings(), dialog->Editor().live().selectedPhotos,
                                             dialog->Editor().live().selectedCaptions, dialog->Editor().live().selectedQRCodes);
    EXPECT_EQ(reopened->Editor().render(), shown);
    EXPECT_EQ(reopened->Editor().history().count(), 1);
}

// The second slot is centred at (1200, 700) and spans 1000 to 1400 across, well apart from the
// first, so each click can hit only one of them.
TEST_F(PrintLayoutDialogTest, CtrlClicksSelectSeveralPhotosThatMoveTogether)
{
    CPhoto second;
    second.photoNumber = 1;
    second.rect = {1200, 700, 400, 300};
    m_settings.print_layout.append(second);
    auto dialog = openEditor(m_settings);
    PrintLayoutEditor& editor = dialog->Editor();
    QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::NoModifier, at(*dialog, 400, 300));
    QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::ControlModifier, at(*dialog, 1200, 700));
    EXPECT_EQ(editor.live().selectedPhotos.Count(), 2);
    // The opening state and one step for each of the two selecting clicks.
    EXPECT_EQ(editor.history().count(), 3);

    drag(*dialog, at(*dialog, 1250, 750), at(*dialog, 1150, 800));
    // The press lands on the second photo away from its centre, and only the distance (-100, 50)
    // counts. Both centres shift by it: (400, 300) to (300, 350) and (1200, 700) to (1100, 750). A
    // plain press on a selected photo keeps the others selected, and the joint move is one step.
    EXPECT_EQ(editor.settings().print_layout[0].rect, (CGRect{300, 350, 400, 300}));
    EXPECT_EQ(editor.settings().print_layout[1].rect, (CGRect{1100, 750, 400, 300}));
    EXPECT_EQ(editor.history().count(), 4);

    // A Ctrl-click on a selected photo only takes it out of the selection.
    QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::ControlModifier, at(*dialog, 300, 350));
    EXPECT_FALSE(editor.live().selectedPhotos.Lookup(0));
    EXPECT_EQ(editor.settings().print_layout[0].rect, (CGRect{300, 350, 400, 300}));
    EXPECT_EQ(editor.history().count(), 5);
    // A click on empty paper clears the selection.
    QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::NoModifier, at(*dialog, 1700, 100));
    EXPECT_TRUE(editor.live().nothingSelected());
}

// The click selects the slot first, so the press that follows on its corner is meant for the
// handle of a selected item.
TEST_F(PrintLayoutDialogTest, ResizingByACornerKeepsTheAspectAndTheFloor)
{
    auto dialog = openEditor(m_settings);
    PrintLayoutEditor& editor = dialog->Editor();
    QTest::mouseClick(dialog.get(), Qt::LeftButton, Qt::NoModifier, at(*dialog, 400, 300));
    // The bottom-right handle dragged out: the top-left corner stays at (200, 150).
    drag(*dialog, at(*dialog, 600, 450), at(*dialog, 800, 600));
    const CGRect larger = editor.settings().print_layout[0].rect;
    // Measured from the fixed corner (200, 150), the press is at (400, 300) and the pointer ends
    // at (600, 450). That is a factor of 1.5, so 400 becomes 600. The tolerances leave room for
    // rounding to whole pixels.
    EXPECT_NEAR(larger.w, 600, 2);
    EXPECT_NEAR(larger.w / larger.h, 4.0 / 3.0, 1e-9);
    EXPECT_NEAR(larger.x - larger.w / 2, 200, 1);
    EXPECT_NEAR(larger.y - larger.h / 2, 150, 1);
    // Dragged back past the centre lines the slot keeps its last size.
    drag(*dialog, at(*dialog, larger.x + larger.w / 2, larger.y + larger.h / 2), at(*dialog, 220, 160));
    // The halfway move of the drag, near (510, 380), is still right of and below the centre, so it
    // may shrink the slot. The final point is only about 20 x 10 from the fixed corner and is
    // refused, which leaves the last accepted size.
    EXPECT_GT(editor.settings().print_layout[0].rect.w, 25);
    EXPECT_GT(editor.settings().print_layout[0].rect.h, 25);
    EXPECT_NEAR(editor.settings().print_layout[0].rect.x - editor.settings().print_layout[0].rect.w / 2, 200, 1);
}

// Builds three steps, the page size, the colour and the double strip, then takes them back in
// reverse order while checking that the controls follow the editor.
TEST_F(PrintLayoutDialogTest, PageSizeAndColourFollowUndo)
{
    auto dialog = openEditor(m_settings);
    auto* width = child<QLineEdit>(dialog.get(), "1049");
    auto* height = child<QLineEdit>(dialog.get(), "1050");
    EXPECT_EQ(width->text(), text("1800"));
    width->setText(text("5"));
    // The answer must be queued before the click, since the message box is dealt with while the
    // click is being handled.
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1016"), Qt::LeftButton);
    EXPECT_EQ(UserPrompts::lastMessage(), text("Quillon Ruvaz Event Editor\nEnter an integer between 20 and 10000."));
    // A refused number adds no step, so there is nothing to undo.
    EXPECT_EQ(dialog->Editor().history().count(), 1);

    width->setText(text("1200"));
    height->setText(text("1800"));
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1016"), Qt::LeftButton);
    EXPECT_EQ(dialog->Editor().canvasSize(), QSize(1200, 1800));
    // In portrait the page is taller than the window's 1300 pixels, so it is now shown reduced, at
    // 1300/1800 of its size.
    EXPECT_EQ(dialog->Editor().pageRect().height(), 1300);
    UserPrompts::setNextColor(QColor(255, 128, 0));
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1083"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(dialog.get(), "1082")->pixmap().toImage().pixelColor(10, 10), QColor(255, 128, 0));

    // The double strip is a step of its own.
    auto* doubleStrip = child<QCheckBox>(dialog.get(), "1108");
    doubleStrip->setChecked(true);
    EXPECT_TRUE(dialog->Editor().settings().printAsDoubleStrip);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1086"), Qt::LeftButton);
    // Undo has to clear the box as well as the setting. The counts of the later undos also depend
    // on it not adding a new step by doing so.
    EXPECT_FALSE(doubleStrip->isChecked());
    EXPECT_FALSE(dialog->Editor().settings().printAsDoubleStrip);

    // A typed size that was not applied is not what the mouse works with.
    width->setText(text("600"));
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1086"), Qt::LeftButton);
    // This undo takes back the colour and leaves the page size alone, although 600 stands in the
    // width field. The next one restores the size and puts the valid numbers back into both
    // fields.
    EXPECT_EQ(child<QLabel>(dialog.get(), "1082")->pixmap().toImage().pixelColor(10, 10), QColor(255, 255, 255));
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1086"), Qt::LeftButton);
    EXPECT_EQ(width->text(), text("1800"));
    EXPECT_EQ(height->text(), text("1200"));
    EXPECT_EQ(dialog->Editor().canvasSize(), QSize(1800, 1200));
    EXPECT_EQ(dialog->Editor().pageRect().size(), QSize(1800, 1200));
}

TEST_F(PrintLayoutDialogTest, QrCodesAreEditedSquareAndTheirTextIsRemembered)
{
    EditorRegistryValues values;
    values.qrCaption = text("https://example.org/start");
    // EditPrintLayout blocks in its own event loop until the dialog closes, so the steps are
    // queued beforehand and run inside that loop. The captured values outlive it because the call
    // returns only after this function has rejected the dialog.
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = qobject_cast<CPrintLayoutDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->SetMenuChooser([](const QList<LayoutMenuEntry>& menu) { return chooseText(menu, text("Add QR code")); });
        dialog->OpenContextMenu({1500, 900});
        ASSERT_EQ(dialog->Editor().settings().print_QR_codes.size(), 1);
        EXPECT_EQ(dialog->Editor().settings().print_QR_codes[0].text, text("https://example.org/start"));
        // Must be set up before the command runs, since the command does not return until the
        // second dialog has been closed.
        whenShown<CEditQRCodeDialog>([](CEditQRCodeDialog* edit) {
            child<QLineEdit>(edit, "1058")->setText(text("10"));
            child<QLineEdit>(edit, "1106")->setText(text("https://example.org/other"));
            child<QPushButton>(edit, "1")->click();
        });
        dialog->RunCommand(C::EditQRCode);
        // The typed 10 is raised to the smallest size of 25, and the height follows because a code
        // stays square.
        EXPECT_EQ(dialog->Editor().settings().print_QR_codes[0].rect.w, 25);
        EXPECT_EQ(dialog->Editor().settings().print_QR_codes[0].rect.h, 25);
        dialog->reject();
    });
    CPhotoboothSettings settings = m_settings;
    EXPECT_FALSE(CPrintLayoutDialog::EditPrintLayout(nullptr, settings, values));
    // Rejecting leaves the caller's settings as they were, but the text of the last edited code is
    // still handed back through values for the next new code.
    EXPECT_EQ(settings, m_settings);
    EXPECT_EQ(values.qrCaption, text("https://example.org/other"));
}

TEST_F(PrintLayoutDialogTest, ImportsAskBeforeReplacingAndDeletesAskFirst)
{
    QTemporaryDir chosen;
    solid(chosen.filePath(text("party.jpg")), {200, 100}, QColor(0, 200, 0));
    solid(path("background.jpg"), {200, 100}, QColor(200, 0, 0));
    // The bytes are kept, not the picture, so even a rewrite of the same image would be noticed.
    const QByteArray old = readFile(path("background.jpg"));
    auto dialog = openEditor(m_settings);

    UserPrompts::setNextFileName(chosen.filePath(text("party.jpg")));
    UserPrompts::setNextAnswer(QMessageBox::No);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1060"), Qt::LeftButton);
    EXPECT_EQ(UserPrompts::lastMessage(),
              text("Quillon Ruvaz Event Editor\n") + path("background.jpg") + text(" exists.\n\nDo you want to overwrite it?"));
    EXPECT_EQ(readFile(path("background.jpg")), old);
    // The folder is remembered as soon as a file is picked, even though the overwrite was refused.
    // It is stored with a trailing slash.
    EXPECT_EQ(LastImageFolder(), chosen.path() + u'/');

    // The profile's own file chosen again: nothing to ask, nothing changed.
    UserPrompts::reset();
    // The reset above clears the last message, so an empty message afterwards proves that no
    // question was asked.
    UserPrompts::setNextFileName(path("background.jpg"));
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1060"), Qt::LeftButton);
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
    EXPECT_EQ(readFile(path("background.jpg")), old);

    UserPrompts::setNextFileName(chosen.filePath(text("party.jpg")));
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1060"), Qt::LeftButton);
    // Equal bytes show that the import copies the file and does not encode it again.
    EXPECT_EQ(readFile(path("background.jpg")), readFile(chosen.filePath(text("party.jpg"))));
    // The page centre lies outside the photo slot, which ends at (600, 450), so this pixel shows
    // the background. After the deletion it is white paper again.
    EXPECT_EQ(dialog->Editor().render().pixelColor(900, 600), QColor(0, 200, 0));

    UserPrompts::setNextAnswer(QMessageBox::No);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1061"), Qt::LeftButton);
    EXPECT_EQ(UserPrompts::lastMessage(), text("Quillon Ruvaz Event Editor\nAre you sure you want to delete the background.jpg "
                                               "image?\n\nThis will permanently delete the file:\n")
                                              + path("background.jpg") + text("\nand cannot be undone."));
    EXPECT_TRUE(QFile::exists(path("background.jpg")));
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1061"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(path("background.jpg")));
    EXPECT_EQ(dialog->Editor().render().pixelColor(900, 600), QColor(255, 255, 255));

    // A logo import keeps files named logo..., names others logo_..., and places the logo centred.
    solid(chosen.filePath(text("brand2.png")), {100, 100}, QColor(0, 0, 0));
    UserPrompts::setNextFileName(chosen.filePath(text("brand2.png")));
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1064"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(path("logo_brand2.png")));
    // The new logo is appended to the list, centred on the 1800 x 1200 page at its own size of 100
    // x 100.
    EXPECT_EQ(dialog->Editor().settings().print_layout.last().rect, (CGRect{900, 600, 100, 100}));
    // Cancel keeps the files as they are now.
    dialog->reject();
    EXPECT_TRUE(QFile::exists(path("logo_brand2.png")));
}

TEST_F(PrintLayoutDialogTest, HelpOpensTheEditorsPage)
{
    // Recording is switched on before the dialog opens and off again at the end, because the
    // setting is shared with the other tests. The button and F1 must each ask for one page, which
    // gives two entries.
    UserPrompts::setRecordUrls(true);
    auto dialog = openEditor(m_settings);
    QTest::mouseClick(child<QPushButton>(dialog.get(), "1119"), Qt::LeftButton);
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    ASSERT_EQ(UserPrompts::openedUrls().size(), 2);
    EXPECT_TRUE(UserPrompts::openedUrls()[0].endsWith(text("print_layout_editor.htm")));
    UserPrompts::setRecordUrls(false);
}
