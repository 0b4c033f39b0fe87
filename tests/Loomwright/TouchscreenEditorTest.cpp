/*
 * Tests the editor without a window: positions, mouse events and commands go straight into
 * CTouchscreenEditor, and the results are read from its action list, its cursor and the pixels of
 * its canvas. Open() builds one list in a fixed order, the settings' actions, then the keyboard
 * items, then 14 named areas, and many tests work out their indices from that. A screen must be
 * selected before hits or selections mean anything, because they depend on which items belong to
 * it. The functions that build the context menu and the image editor's command line are tested
 * here too.
 */
#include "touchscreen/ContextMenuModel.h"
#include "touchscreen/KeyboardItems.h"
#include "touchscreen/OutsideCommands.h"
#include "touchscreen/ScreenRenderer.h"
#include "touchscreen/TouchscreenCommands.h"
#include "touchscreen/TouchscreenEditor.h"

#include "image/BitmapOps.h"
#include "process/RunCommand.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// Lets a failed comparison print readable text. GoogleTest finds this overload through the
// namespace of its argument, so it has to stay outside the unnamed namespace below.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

namespace C = TouchscreenCommand;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The format follows the alpha of the colour, so that a transparent fill is still transparent when
// the PNG is read back.
void solid(const QString& path, QSize size, QColor colour)
{
    QImage image(size, colour.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// An event profile folder with its screens; the settings file itself need not exist.
class TouchscreenEditorTest : public ::testing::Test
{
protected:
    // Names a settings file that is never written. Its path is enough to tell the editor which
    // folder to search, and the orientation decides the shape of the canvas.
    void SetUp() override
    {
        m_folder = m_dir.filePath(text("portrait"));
        QDir().mkpath(m_folder);
        m_settings.settingsPath = m_folder + text("/settings.xml");
        m_settings.isLandscape = true;
    }

    QString path(const char* name) const { return m_folder + u'/' + text(name); }
    void screens(std::initializer_list<const char*> names)
    {
        // PNG screens are fully transparent, so whatever lies beneath shows through, and the
        // others are black, so that a colour channel reads 0 where nothing has been drawn. 64 x 48
        // has the shape of the landscape canvas.
        for (const char* name : names)
            solid(path(name), {64, 48}, QString::fromLatin1(name).endsWith(u".png") ? QColor(0, 0, 0, 0) : Qt::black);
    }

    // An opened editor on the screen, shown 1000 x 750 at the window's left edge.
    std::unique_ptr<CTouchscreenEditor> open(const char* screen)
    {
        // The steps follow each other for a reason: Open() finds the screens, the display
        // rectangle gives window points a meaning, and the frame is rendered last so that it shows
        // the chosen screen. At 1000 x 750, one percent is 10 pixels across and 7.5 down.
        auto editor = std::make_unique<CTouchscreenEditor>(m_settings);
        editor->Open();
        editor->setDisplayRect({0, 0, 1000, 750});
        editor->SelectScreen(text(screen));
        editor->RenderFrame();
        return editor;
    }

    QTemporaryDir m_dir;
    QString m_folder;
    // Tests fill in the actions and areas here before they build an editor from it.
    CPhotoboothSettings m_settings;
};

// Fits just the 1000 x 750 display set by open(). Halves are cut off: (90, 15) gives (900, 112),
// not 112.5, which puts the point at 14.93 percent.
QPoint windowPoint(double xPercent, double yPercent)
{
    return {int(xPercent * 10), int(yPercent * 7.5)};
}

} // namespace

TEST_F(TouchscreenEditorTest, OpeningListsScreensThenKeyboardItemsThenNamedAreas)
{
    screens({"ready.jpg", "keyboard_email_lowercase.png"});
    QFile file(path("keyboard_email.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<quillon_ravaz><keyboard_settings><key lowercase_action="a" uppercase_action="A" x="1" y="2" w="3" h="4"/>
        </keyboard_settings></quillon_ravaz>)");
    // Closed explicitly, because the editor reads the file while this object still exists and
    // unwritten bytes could be waiting in its buffer.
    file.close();
    m_settings.touch_screen_settings.append({{1, 1, 10, 10}, text("stillsStart")});

    CTouchscreenEditor editor(m_settings);
    editor.Open();
    EXPECT_EQ(editor.WindowTitle(), text("Touchscreen Settings: ") + m_folder);
    EXPECT_EQ(editor.screens(), (QStringList{text("keyboard_email_lowercase.png"), text("ready.jpg")}));
    // One action, one key and 14 areas make 16 entries, so the first area has index 2. Nothing is
    // selected after opening, and the canvas has its full size although the screen image is just
    // 64 x 48.
    ASSERT_EQ(editor.actions().size(), 2 + 14);
    EXPECT_EQ(editor.actions()[0].name, text("stillsStart"));
    EXPECT_EQ(editor.actions()[1].name, text("keyboard_email:a{|}A"));
    EXPECT_EQ(editor.actions()[2].name, text("Photo preview area"));
    EXPECT_EQ(editor.selectedItem(), -1);
    EXPECT_EQ(editor.canvasSize(), QSize(2048, 1536));
}

TEST_F(TouchscreenEditorTest, DefaultScreenIsTheFirstReadyScreen)
{
    // Candidates are taken in name order, not in the order they were written: gif_ready.png comes
    // before ready.jpg and also counts as a ready screen. With no ready screen at all, the first
    // file is taken, so menu.png wins over standby.png.
    const struct
    {
        std::initializer_list<const char*> names;
        const char* chosen;
    } cases[] = {
        {{"ready.png", "gif_ready.png", "ready.jpg"}, "gif_ready.png"},
        {{"menu.png", "ready_info.png", "ready.jpg"}, "ready.jpg"},
        {{"menu.png", "standby.png"}, "menu.png"},
        {{"video_ready_info.png", "video_ready.jpg", "zzz.png"}, "video_ready.jpg"},
    };
    for (const auto& c : cases) {
        // The cases share one folder, so it is emptied before each. entryList returns a finished
        // list, so deleting files does not disturb the loop.
        for (const QString& name : QDir(m_folder).entryList(QDir::Files))
            QFile::remove(m_folder + u'/' + name);
        screens(c.names);
        CTouchscreenEditor editor(m_settings);
        editor.Open();
        EXPECT_EQ(editor.DefaultScreen(), text(c.chosen));
    }
    for (const QString& name : QDir(m_folder).entryList(QDir::Files))
        QFile::remove(m_folder + u'/' + name);
    // With no screens there is nothing to choose, and the answer is an empty name.
    CTouchscreenEditor empty(m_settings);
    empty.Open();
    EXPECT_TRUE(empty.DefaultScreen().isEmpty());
}

TEST_F(TouchscreenEditorTest, HitTestsPreferTheSelectionThenActionsOverAreas)
{
    screens({"preview.png"});
    // The preview area covers the whole screen, so it lies under every point tested and shows when
    // an action is preferred to it.
    m_settings.previewRect = {0, 0, 100, 100};
    // The first two actions overlap between 20 and 30 percent both ways, and (25, 25) lies in that
    // overlap. (35, 35) is inside the second alone.
    m_settings.touch_screen_settings = {
        {{10, 10, 20, 20}, text("stillsPhotoAccept")},
        {{20, 20, 20, 20}, text("stillsPhotoRetake")},
        {{60, 60, 10, 10}, text("stillsStart")}, // not on this screen
    };
    auto editor = open("preview.png");
    EXPECT_EQ(editor->FindActionAtPoint(windowPoint(25, 25)), 0); // the earlier of two
    EXPECT_EQ(editor->FindActionAtPoint(windowPoint(35, 35)), 1);
    // The areas are the last 14 entries, so the first of them has index 3 here. It is found at
    // (65, 65) because the action lying there does not belong to this screen and is passed over.
    const int area = int(editor->actions().size()) - 14; // "Photo preview area"
    EXPECT_EQ(editor->actions()[area].name, text("Photo preview area"));
    EXPECT_EQ(editor->FindActionAtPoint(windowPoint(65, 65)), area);
    editor->setSelectedItem(1);
    EXPECT_EQ(editor->FindActionAtPoint(windowPoint(25, 25)), 1); // the selection, though another lies above
    editor->setSelectedItem(area);
    // An area normally gives way to an action, but once selected it keeps the point. This lets an
    // operator drag something that is partly covered.
    EXPECT_EQ(editor->FindActionAtPoint(windowPoint(15, 15)), area);
    editor->setSelectedItem(-1);
    // A point left of the display hits nothing, not even the area that fills the screen.
    EXPECT_EQ(editor->FindActionAtPoint({-5, 10}), -1);
}

TEST_F(TouchscreenEditorTest, MouseSelectsMovesAndResizes)
{
    screens({"ready.jpg"});
    // Shrinks the live view area into the top-left corner, so the presses below meet either the
    // action or empty space.
    m_settings.evfRect = {0, 0, 1, 1};
    m_settings.touch_screen_settings = {{{85, 10, 10, 10}, text("stillsStart")}};
    auto editor = open("ready.jpg");
    EXPECT_EQ(editor->CurrentCursor(), CTouchscreenEditor::Cursor::Default);

    // Press inside: selected, moving; far to the right it stops at the edge.
    EXPECT_TRUE(editor->MousePress(windowPoint(90, 15)));
    EXPECT_EQ(editor->selectedItem(), 0);
    EXPECT_EQ(editor->dragMode(), CTouchscreenEditor::DragMode::Move);
    EXPECT_EQ(editor->CurrentCursor(), CTouchscreenEditor::Cursor::OpenHand);
    // The mouse travels 100 percent right and 10 down. The left edge would go from 85 to 185, but
    // stops at 90, where a width of 10 touches the right border, while the top moves freely from
    // 10 to 20.
    EXPECT_TRUE(editor->MouseMove(windowPoint(190, 25)));
    EXPECT_EQ(editor->actions()[0].rect, (CGRect{90, 20, 10, 10}));
    editor->MouseRelease();
    EXPECT_EQ(editor->dragMode(), CTouchscreenEditor::DragMode::None);

    // Hovering: the hand over the selection, size arrows near a corner, the arrow elsewhere.
    editor->RenderFrame();
    // The radius is held in canvas pixels: 7 window pixels times 1536 / 750 is 14.3, cut to 14. It
    // depends on the display's size, so a frame is rendered before it is read.
    ASSERT_EQ(editor->handleRadius(), 1536 * 7 / 750);
    editor->MouseMove(windowPoint(95, 25));
    EXPECT_EQ(editor->CurrentCursor(), CTouchscreenEditor::Cursor::OpenHand);
    // Three window pixels are about 6 on the canvas, well inside the radius of 14, so the handle
    // wins over the inside of the item.
    editor->MouseMove(windowPoint(90, 20) + QPoint(3, 3));
    EXPECT_EQ(editor->CurrentCursor(), CTouchscreenEditor::Cursor::SizeAll);
    editor->MouseMove(windowPoint(20, 60));
    EXPECT_EQ(editor->CurrentCursor(), CTouchscreenEditor::Cursor::Arrow);
    // An open menu overrides hovering: the same mouse position gave the arrow a moment ago.
    editor->setMenuOpen(true);
    EXPECT_EQ(editor->CurrentCursor(), CTouchscreenEditor::Cursor::Default);
    editor->setMenuOpen(false);

    // The top-left handle dragged past the right edge: 2 percent wide, right edge in place.
    EXPECT_TRUE(editor->MousePress(windowPoint(90, 20)));
    EXPECT_EQ(editor->dragMode(), CTouchscreenEditor::DragMode::Resize);
    // Pulling the left edge from 90 to 99 would leave a width of 1, below the minimum of 2. The
    // right edge stays at 100, so the left one is set to 98.
    editor->MouseMove(windowPoint(99, 20));
    EXPECT_NEAR(editor->actions()[0].rect.x, 98, 1e-9);
    EXPECT_NEAR(editor->actions()[0].rect.w, 2, 1e-9);
    editor->MouseRelease();

    // A click on empty space clears the selection.
    EXPECT_TRUE(editor->MousePress(windowPoint(10, 80)));
    EXPECT_EQ(editor->selectedItem(), -1);
    EXPECT_EQ(editor->dragMode(), CTouchscreenEditor::DragMode::None);
    // The same click again changes nothing, since the selection is already empty, and the press
    // reports false.
    EXPECT_FALSE(editor->MousePress(windowPoint(10, 80)));
}

TEST_F(TouchscreenEditorTest, SelectionTexts)
{
    screens({"ready.jpg", "survey3_keyboard_lowercase.png", "keyboard_email_lowercase.png"});
    // These six actions take indices 0 to 5 and the named areas follow from 6. The live view is
    // the eighth area, hence 6 + 7.
    m_settings.touch_screen_settings = {
        {{1, 1, 5, 5}, text("stillsStart")},
        {{1, 1, 5, 5}, text("survey3_keyboard:chkbox:{\"id\":\"agree\"}")},
        {{1, 1, 5, 5}, text("survey3_keyboard:radio:{\"id\":\"large\",\"group\":\"size\"}")},
        {{1, 1, 5, 5}, text("survey3_keyboard:text:{\"id\":\"name\"}")},
        {{1, 1, 5, 5}, text("keyboard_email:a{|}A")},
        {{1, 1, 5, 5}, text("notInTheCatalogue")},
    };
    // A token is put together from the survey's name, the kind of input and an id. A radio button
    // uses its group instead, so "large" in group "size" gives survey3_radio_size, and its own id
    // is the value returned. The last four cases select nothing: a key on another screen, an
    // unknown action and two indices outside the list.
    const struct
    {
        const char* screen;
        int item;
        const char* selection;
    } cases[] = {
        {"ready.jpg", 0, "Selected: Touchscreen action 'stillsStart' - Stills start countdown"},
        {"ready.jpg", 6 + 7, "Selected: Live view area"},
        {"survey3_keyboard_lowercase.png", 1, "Selected: Checkbox - token to access:\n{survey3_chkbox_agree}"},
        {"survey3_keyboard_lowercase.png", 2,
         "Selected: Radio button - token to access:\n{survey3_radio_size}\nreturns id of selected button: large"},
        {"survey3_keyboard_lowercase.png", 3, "Selected: Text input - token to access:\n{survey3_text_name}"},
        {"keyboard_email_lowercase.png", 4, "Selected: Key - actions:\nlowercase: a\nuppercase:A"},
        {"ready.jpg", 4, "Selected: none"},
        {"ready.jpg", 5, "Selected: none"},
        {"ready.jpg", -1, "Selected: none"},
        {"ready.jpg", 999, "Selected: none"},
    };
    auto editor = open("ready.jpg");
    ASSERT_EQ(editor->actions()[6 + 7].name, text("Live view area"));
    for (const auto& c : cases) {
        // The screen comes first, then the item, because rendering checks one against the other
        // and returns the text for what is left selected.
        editor->SelectScreen(text(c.screen));
        editor->setSelectedItem(c.item);
        EXPECT_EQ(editor->RenderFrame(), text(c.selection)) << c.screen << " " << c.item;
    }
    // An item that does not fit the screen shown is unselected.
    editor->SelectScreen(text("ready.jpg"));
    editor->setSelectedItem(4);
    editor->RenderFrame();
    EXPECT_EQ(editor->selectedItem(), -1);
}

TEST_F(TouchscreenEditorTest, FramesFillAreasAndLiveViewFrames)
{
    screens({"ready.jpg", "ready_overlay.png"});
    m_settings.aspectRatio = text("normal");
    // The area is 40 by 30 percent, about 819 x 460 pixels, wider than the 4:3 picture of 614 x
    // 460 that fits its height. The picture starts at the left edge, so x = 300 is inside it, 700
    // is in the area but beside it, and 1000 is outside both.
    m_settings.evfRect = {0, 0, 40, 30};
    m_settings.touch_screen_settings = {{{50, 50, 20, 20}, text("stillsStart")}};
    auto editor = open("ready.jpg");
    // Captions are drawn over the items, and a letter under a sampled pixel would change its
    // value.
    editor->setShowCaptions(false);
    // Holds a reference, not a copy, so the pixel checks after each later RenderFrame see the new
    // drawing.
    const QImage& canvas = editor->canvas();
    ASSERT_EQ(canvas.size(), QSize(2048, 1536));
    editor->RenderFrame();
    EXPECT_EQ(qRed(canvas.pixel(1200, 900)), 80);  // an ordinary area over the black screen
    EXPECT_EQ(qRed(canvas.pixel(300, 200)), 80);   // inside the live view's 614 x 460 frame
    EXPECT_EQ(qRed(canvas.pixel(700, 200)), 0);    // in the area, beside its frame
    EXPECT_EQ(qRed(canvas.pixel(1000, 200)), 0);
    editor->setSelectedItem(0);
    editor->RenderFrame();
    // The selected item is filled more brightly, 120 against 80 over the same black.
    EXPECT_EQ(qRed(canvas.pixel(1200, 900)), 120);
    EXPECT_EQ(CScreenRenderer::LiveViewRatio(text("normal"), true), 0.75);
    EXPECT_EQ(CScreenRenderer::LiveViewRatio(text("video16to9"), false), 16.0 / 9);
    // Names of ratios are matched with their case, and one that is not recognised falls back to 1.
    EXPECT_EQ(CScreenRenderer::LiveViewRatio(text("Normal"), true), 1);

    // A PNG screen without its background shows the checkerboard through.
    editor->setShowBackground(false);
    editor->SelectScreen(text("ready_overlay.png"));
    editor->setSelectedItem(-1);
    editor->RenderFrame();
    // The mask drops the alpha byte, so just the colour is compared. One square to the right the
    // grey turns to white, and one square down it turns back to grey.
    EXPECT_EQ(canvas.pixel(1900, 1400) & 0xFFFFFF, 0xD2D2D2u);
    EXPECT_EQ(canvas.pixel(1930, 1400) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(canvas.pixel(1930, 1430) & 0xFFFFFF, 0xD2D2D2u);
    editor->setShowBackground(true);
    editor->SelectScreen(text("ready_overlay.png"));
    editor->RenderFrame();
    EXPECT_EQ(canvas.pixel(1900, 1400) & 0xFFFFFF, 0u);
}

TEST_F(TouchscreenEditorTest, TextInputSamplesGrowToTheirHeight)
{
    QImage device(10, 10, QImage::Format_RGB32);
    // 3780 dots per metre is about 96 dots per inch. Fixing it here makes a point size come out at
    // a pixel height that does not depend on the machine's screen.
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    const QString label = text("text id=email");
    // The width of 1000 leaves ample room, so the height alone decides. The answer is the smallest
    // size that reaches 76 pixels: this one does, and one point less does not.
    const int points = CScreenRenderer::SamplePointSize(label, 76, 1000, &device);
    auto height = [&](int size) {
        QFont font(text("Arial"));
        font.setPointSize(size);
        return QFontMetricsF(font, &device).size(0, label).height();
    };
    EXPECT_GE(height(points), 76);
    EXPECT_LT(height(points - 1), 76);
    // A narrow box may hold the size down but never raise it. A height of 0 still gives 1, because
    // a font cannot have a point size of zero.
    EXPECT_LE(CScreenRenderer::SamplePointSize(label, 76, 20, &device), points);
    EXPECT_EQ(CScreenRenderer::SamplePointSize(label, 0, 100, &device), 1);
}

TEST_F(TouchscreenEditorTest, CommandsOnTheSelection)
{
    screens({"ready.jpg", "keyboard_email_lowercase.png"});
    m_settings.touch_screen_settings = {{{20, 30, 10, 10}, text("stillsStart")}};
    auto editor = open("ready.jpg");
    // With nothing selected the commands report false and change nothing.
    EXPECT_FALSE(editor->ApplyToSelected(C::Right));
    EXPECT_FALSE(editor->DeleteSelected());
    editor->setSelectedItem(0);
    EXPECT_TRUE(editor->ApplyToSelected(C::CenterHorizontally));
    // Centring leaves the size alone and sets the left edge to (100 - 10) / 2 = 45, while the top
    // stays at 30.
    EXPECT_EQ(editor->actions()[0].rect, (CGRect{45, 30, 10, 10}));
    EXPECT_TRUE(editor->ApplyToSelected(C::FillScreen));
    EXPECT_EQ(editor->actions()[0].rect, (CGRect{0, 0, 100, 100}));
    EXPECT_TRUE(editor->DeleteSelected());
    EXPECT_EQ(editor->selectedItem(), -1);
    // After the deletion another entry has moved to index 0. value(0) would also cope with an
    // empty list.
    EXPECT_NE(editor->actions().value(0).name, text("stillsStart"));

    // Choices depend on the screen: starting a GIF is not offered on ready.jpg. The named areas
    // are in the catalogue as dummy actions and are left out, since they exist once and are not
    // added by hand.
    const QStringList choices = editor->ActionChoices();
    EXPECT_TRUE(choices.contains(text("Stills start countdown (stillsStart)")));
    EXPECT_TRUE(choices.contains(text("Repeat last QR code (qrRepeat)")));
    EXPECT_FALSE(choices.contains(text("GIF start countdown (gifStart)")));
    EXPECT_FALSE(choices.contains(text("*** Dummy Action *** (Live view area)")));
    EXPECT_FALSE(editor->AddChosenAction(QString(), {10, 10}));
    // x = 999 is 99.9 percent, where a button 10 wide would stick out, so it is moved back to 90.
    // The new action becomes the selection.
    EXPECT_TRUE(editor->AddChosenAction(text("Stills start countdown (stillsStart)"), {999, 0}));
    EXPECT_EQ(editor->actions().last(), (CTouchscreenAction{{90, 0, 10, 10}, text("stillsStart")}));
    EXPECT_EQ(editor->selectedItem(), int(editor->actions().size()) - 1);

    // Positions are cut to whole percents: 457 pixels is 45.7 and becomes 45, 92 is 12.27 and
    // becomes 12. A key of 6 by 8 percent is 60 x 60 pixels on this display, so it looks square.
    EXPECT_EQ(editor->NewKeyboardItemRect(C::AddKeyAction, {457, 92}), (CGRect{45, 12, 6, 8}));
    EXPECT_EQ(editor->NewKeyboardItemRect(C::AddCheckbox, {0, 0}), (CGRect{0, 0, 20, 5}));
    EXPECT_EQ(editor->NewKeyboardItemRect(C::AddTextInput, {0, 0}), (CGRect{0, 0, 30, 8}));
    // On a display taller than it is wide the two sides of a new key change places.
    editor->setDisplayRect({0, 0, 500, 750});
    EXPECT_EQ(editor->NewKeyboardItemRect(C::AddKeyAction, {0, 0}), (CGRect{0, 0, 8, 6}));
}

TEST_F(TouchscreenEditorTest, ContextMenuPerKindOfScreen)
{
    // Turns a menu into one line of text with "-" for a separator, so that the order of entries
    // and the grouping are checked together.
    auto texts = [](const QList<MenuEntry>& menu) {
        QStringList shown;
        for (const MenuEntry& entry : menu)
            shown.append(entry.isSeparator() ? text("-") : entry.text);
        return shown.join(u'|');
    };
    const std::optional<QString> none;
    // The default background takes no actions and offers its replacement instead. Its name is
    // matched with its case, so the capital D in the next check makes it an ordinary screen. The
    // entry for the image editor appears just when a command line is set.
    EXPECT_EQ(texts(TouchscreenContextMenu(text("default_background.jpg"), false, none, text("gimp %1"))),
              text("Replace default background screen...|-|Add survey screen...|Edit in Photoshop"));
    EXPECT_EQ(texts(TouchscreenContextMenu(text("Default_background.jpg"), false, none, QString())),
              text("Add action...|-|Add survey screen..."));
    EXPECT_EQ(texts(TouchscreenContextMenu(text("keyboard_email_lowercase.png"), true, none, QString())),
              text("Add key action...|Add text input...|Add checkbox input...|Add radio button...|-|Add survey screen..."));
    // The wording for edit and delete follows the kind found in the item's name: ":radio:" gives a
    // radio button, and a pair joined by {|} gives a key.
    EXPECT_EQ(texts(TouchscreenContextMenu(text("keyboard_email_lowercase.png"), true,
                                           text("keyboard_email:radio:{}"), text("/opt/Affinity/photo"))),
              text("Add key action...|Add text input...|Add checkbox input...|Add radio button...|-|Edit radio button..."
                   "|Center horizontally|Center vertically|-|Delete radio button|-|Unselect|-|Add survey screen..."
                   "|Edit in Affinity Photo"));
    EXPECT_EQ(texts(TouchscreenContextMenu(text("keyboard_email_lowercase.png"), true, text("keyboard_email:a{|}A"),
                                           QString())),
              text("Add key action...|Add text input...|Add checkbox input...|Add radio button...|-|Edit key..."
                   "|Center horizontally|Center vertically|-|Delete key|-|Unselect|-|Add survey screen..."));
    // A named area can be edited, centred and stretched to the screen, but has no delete entry,
    // because the settings always contain it.
    EXPECT_EQ(texts(TouchscreenContextMenu(text("ready.jpg"), false, text("Live view area"), text("pse Elements"))),
              text("Add action...|-|Edit...|Center horizontally|Center vertically|Fill screen|-|Unselect|-"
                   "|Add survey screen...|Edit in Photoshop Elements"));
    const QList<MenuEntry> action = TouchscreenContextMenu(text("ready.jpg"), false, text("stillsStart"), QString());
    EXPECT_EQ(texts(action), text("Add action...|-|Edit action...|Center horizontally|Center vertically|-"
                                  "|Delete action: stillsStart|-|Unselect|-|Add survey screen..."));
    // Separators count as entries: add, separator, edit, two for centring and another separator
    // come first, which puts delete at index 6.
    EXPECT_EQ(action[6].command, C::DeleteItem);
    // The label is chosen from words in the command line. The first word without the second is not
    // enough, so this falls back to the default label.
    EXPECT_EQ(texts(TouchscreenContextMenu(text("ready.jpg"), false, none, text("Affinity"))),
              text("Add action...|-|Add survey screen...|Edit in Photoshop"));
}

TEST_F(TouchscreenEditorTest, SaveWarnsFoldsWritesAndClears)
{
    screens({"ready.jpg", "keyboard_email_lowercase.png", "keyboard_text_lowercase.png", "keyboard_sync_lowercase.png"});
    m_settings.touch_screen_settings = {{{1, 2, 3, 4}, text("stillsStart")}};
    auto editor = open("keyboard_email_lowercase.png");
    // Asks the editor again at each call, so the same lambda shows how the warnings shrink as
    // inputs are added.
    auto keyboards = [&] {
        QStringList names;
        for (const CTouchscreenEditor::Warning& warning : editor->CompletenessWarnings())
            names.append(warning.keyboard);
        return names;
    };
    // The email keyboard needs an input with the id "email" and the text keyboard one with
    // "phone". The sync keyboard is just as empty but has no such demand, so it is not listed.
    EXPECT_EQ(keyboards(), (QStringList{text("keyboard_email"), text("keyboard_text")}));
    EXPECT_EQ(editor->CompletenessWarnings().first().text,
              text("WARNING: keyboard_email does not have an 'email' text input\n\nDo you want edit it?"));
    EXPECT_EQ(editor->CompletenessWarnings().last().text,
              text("WARNING: keyboard_text does not have an 'phone' text input\n\nDo you want edit it?"));
    EXPECT_EQ(editor->FirstScreenOf(text("keyboard_text")), text("keyboard_text_lowercase.png"));

    TextInputItem input;
    // The id is compared with its case, so "Email" does not meet the demand and both warnings
    // remain.
    input.id = text("Email");
    editor->AddItem({10, 10, 30, 8}, MakeTextInputItem(text("keyboard_email_lowercase.png"), input));
    EXPECT_EQ(keyboards(), (QStringList{text("keyboard_email"), text("keyboard_text")}));
    input.id = text("email");
    editor->AddItem({10, 20, 30, 8}, MakeTextInputItem(text("keyboard_email_lowercase.png"), input));
    input.id = text("phone");
    editor->AddItem({10, 20, 30, 8}, MakeTextInputItem(text("keyboard_text_lowercase.png"), input));
    EXPECT_TRUE(keyboards().isEmpty());

    // The named areas go back into their settings, the items into their files.
    const int area = int(editor->actions().indexOf(CTouchscreenAction{m_settings.previewRect, text("Photo preview area")}));
    // indexOf gives -1 when nothing matches, so this has to stop the test before the value is used
    // as an index.
    ASSERT_GE(area, 0);
    editor->actions()[area].rect = {7, 8, 9, 10};
    // An empty string means success. Saving sorts the one list back into its sources, so the
    // settings' own actions come out as they went in, without the keyboard items or areas.
    EXPECT_TRUE(editor->FinishSave().isEmpty());
    EXPECT_EQ(editor->settings().touch_screen_settings, m_settings.touch_screen_settings);
    EXPECT_EQ(editor->settings().previewRect, (CGRect{7, 8, 9, 10}));
    // A file is written for each keyboard that has a screen, including the sync keyboard, to which
    // no item was added.
    for (const char* file : {"keyboard_email.xml", "keyboard_text.xml", "keyboard_sync.xml"})
        EXPECT_TRUE(QFile::exists(path(file))) << file;

    CTouchscreenEditor reopened(editor->settings());
    reopened.Open();
    // One action, the three inputs added above and the 14 areas: the inputs were read back from
    // their files, since the settings do not contain them.
    EXPECT_EQ(reopened.actions().size(), 1 + 3 + 14);
}

TEST_F(TouchscreenEditorTest, ReplacingTheDefaultBackground)
{
    screens({"default_background.jpg"});
    auto editor = open("default_background.jpg");
    // 4032 x 3024 has the screen's shape and is just scaled down. 3024 x 4032 is scaled to 2048
    // wide and about 2731 high, so nearly 600 rows go from both top and bottom. The last already
    // fits and needs no resizing.
    const struct
    {
        QSize photo;
        bool resize;
    } cases[] = {{{4032, 3024}, true}, {{3024, 4032}, true}, {{2048, 1536}, false}};
    for (const auto& c : cases) {
        // A vertical band in the middle shows where the crop falls.
        QImage photo(c.photo, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        // The painter is a temporary that ends with this statement, so it has let go of the image
        // before the image is saved.
        QPainter(&photo).fillRect(0, c.photo.height() / 2 - 100, c.photo.width(), 200, Qt::red);
        const QString source = m_dir.filePath(text("photo.jpg"));
        ASSERT_TRUE(photo.save(source, "JPEG", 95));
        int orientation = 0;
        QImage loaded = LoadBitmapFile(source, &orientation);
        ApplyExifOrientation(loaded, orientation);
        EXPECT_TRUE(editor->ReplaceDefaultBackground(source, loaded, orientation, c.resize).isEmpty());
        const QImage saved(path("default_background.jpg"));
        ASSERT_EQ(saved.size(), QSize(2048, 1536)) << c.photo.width();
        // In the upright photo the band of 200 rows shrinks to about 135 and stays around row 768
        // if the crop is centred, with blue at row 100. The limit of 200 leaves room for JPEG
        // losses.
        EXPECT_GT(qRed(saved.pixel(1024, 768)), 200);
        EXPECT_GT(qBlue(saved.pixel(1024, 100)), 200);
        EXPECT_EQ(editor->view().bottomLayer().size(), QSize(2048, 1536));
    }

    // A photo stored on its side with its orientation tag is written turned, without the tag.
    QImage side(1536, 2048, QImage::Format_RGB32);
    side.fill(Qt::green);
    const QString tagged = m_dir.filePath(text("side.jpg"));
    ASSERT_TRUE(side.save(tagged, "JPEG", 95));
    // Orientation 6 means the picture must be turned a quarter clockwise to be viewed. The # makes
    // exiftool take the value as a number, and without -overwrite_original it would leave a backup
    // beside the photo.
    ASSERT_EQ(TestEnvironment::runProgram(text("exiftool"), {text("-q"), text("-Orientation#=6"),
                                                             text("-overwrite_original"), tagged}),
              0);
    int orientation = 0;
    QImage turned = LoadBitmapFile(tagged, &orientation);
    ApplyExifOrientation(turned, orientation);
    ASSERT_EQ(turned.size(), QSize(2048, 1536));
    // No resize is asked for, yet a plain copy of the file would not do: it would keep the
    // sideways pixels along with their tag.
    EXPECT_TRUE(editor->ReplaceDefaultBackground(tagged, turned, orientation, false).isEmpty());
    // The reader gives the stored size and the turn still asked for by the tag. A wide size with
    // no turn shows that the pixels themselves were rotated, so no viewer turns them twice.
    QImageReader reader(path("default_background.jpg"));
    EXPECT_EQ(reader.transformation(), QImageIOHandler::TransformationNone);
    EXPECT_EQ(reader.size(), QSize(2048, 1536));

    // The file chosen may be the background itself; a failed write keeps the old one.
    const QByteArray before = [&] {
        QFile file(path("default_background.jpg"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    EXPECT_TRUE(editor->ReplaceDefaultBackground(path("default_background.jpg"), QImage(path("default_background.jpg")), 1,
                                                 false)
                    .isEmpty());
    QFile same(path("default_background.jpg"));
    ASSERT_TRUE(same.open(QIODevice::ReadOnly));
    // Source and target are one file here, so the bytes must survive exactly. Opening the target
    // for writing before the source was read would have emptied it.
    EXPECT_EQ(same.readAll(), before);
    same.close();
    // The error names both paths, and the old background must still be there byte for byte after
    // the failure.
    EXPECT_EQ(editor->ReplaceDefaultBackground(m_dir.filePath(text("missing.jpg")), turned, 1, false),
              text("Error copying ") + m_dir.filePath(text("missing.jpg")) + text("\nto ") + path("default_background.jpg"));
    ASSERT_TRUE(same.open(QIODevice::ReadOnly));
    EXPECT_EQ(same.readAll(), before);
}

TEST_F(TouchscreenEditorTest, TheImageEditorGetsThePathAsOneArgument)
{
    // The name holds spaces, both kinds of quote, a semicolon and a command substitution. A shell
    // that read it as text would split it up and create a file called pwned.
    const char* awkward = "my ready $(touch pwned); 'x' \"y\".png";
    screens({awkward});
    const QString image = path(awkward);
    // The program's own path has a space as well, so the command lines below must quote it.
    const QString stub = m_dir.filePath(text("editor stub.sh"));
    {
        QFile script(stub);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Records its arguments, one per NUL, and then appears under its final name.
        script.write("#!/bin/sh\nout=\"$(dirname \"$0\")/args$1\"\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done"
                     " > \"$out.part\"\nmv \"$out.part\" \"$out\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    // The leading number names the record file, args1 to args3, which keeps the runs apart. %1 is
    // replaced wherever it stands, even twice within one argument, and a command line without it
    // gets the path added at the end.
    const struct
    {
        QString commandLine;
        QStringList arguments;
    } cases[] = {
        {u'"' + stub + text("\" 1 --open \"%1\""), {text("1"), text("--open"), image}},
        {u'"' + stub + text("\" 2 -x"), {text("2"), text("-x"), image}},
        {u'"' + stub + text("\" 3 --file=%1;%1"), {text("3"), text("--file=") + image + u';' + image}},
    };
    for (const auto& c : cases) {
        const CommandLine command = ImageEditorCommand(c.commandLine, image);
        // Reports just that the program was launched, so its output has to be waited for.
        ASSERT_TRUE(RunCommandCapture(command, false).started);
        const QString record = m_dir.filePath(text("args") + c.arguments.first());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 20000));
        QFile file(record);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList recorded = QString::fromUtf8(file.readAll()).split(QChar(0));
        recorded.removeLast();
        EXPECT_EQ(recorded, c.arguments) << c.commandLine.toStdString();
    }
    // Looks in the image's folder and in the test's working directory, the two places where a
    // relative file name would most likely have ended up.
    EXPECT_FALSE(QFile::exists(m_folder + text("/pwned")));
    EXPECT_FALSE(QFile::exists(text("pwned")));
    // Without a command line or without an image there is nothing to run, and the command comes
    // back empty.
    EXPECT_TRUE(ImageEditorCommand(QString(), image).isEmpty());
    EXPECT_TRUE(ImageEditorCommand(text("gimp"), QString()).isEmpty());
    // The first word is the program, and a %1 there does not count as a place for the path. The
    // image is therefore still added after "x".
    EXPECT_EQ(ImageEditorCommand(text("%1 x"), image).arguments, (QStringList{text("x"), image}));
}
