/*
 * Checks what counts as one undo step in the layout editor and what an undo or redo brings back.
 * CUndoHistory is first tested alone, with small states told apart by their page width. The editor
 * is then driven through mouse presses, menu commands and undo calls on a sample layout, and its
 * history position, number of states and selection are compared with the expected ones. A state
 * holds both the settings and the selections, so selecting an item is a step of its own.
 */
#include "printlayout/PrintLayoutCommands.h"
#include "printlayout/PrintLayoutEditor.h"
#include "printlayout/UndoHistory.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

namespace {

namespace C = PrintLayoutCommand;

// The width serves as the state's identity: equal widths give equal states, and the test can read
// back which state was restored.
CLayoutState stateWithWidth(double width)
{
    CLayoutState state;
    state.settings.printSize = {width, 1200};
    return state;
}

// x and y are the centre, so the first sample slot, at 400, 300, covers x 200 to 600 and y 150 to
// 450.
CPhoto slot(int number, double x, double y, double w = 400, double h = 300)
{
    CPhoto photo;
    photo.photoNumber = number;
    photo.rect = {x, y, w, h};
    return photo;
}

// A page of 1800 x 1200 shown 1:1: two overlapping slots, a QR code and a caption.
CPhotoboothSettings sampleLayout(const QString& folder)
{
    CPhotoboothSettings settings;
    settings.settingsPath = folder + QStringLiteral("/settings.xml");
    settings.printSize = {1800, 1200};
    settings.printBackgroundColor = {1, 1, 1, 1};
    settings.numberOfPhotos = 3;
    // The second slot covers x 300 to 700 and y 200 to 500, so the two share x 300 to 600 and y
    // 200 to 450. The later entry in the list lies on top.
    settings.print_layout = {slot(0, 400, 300), slot(1, 500, 350)};
    CQRCode code;
    code.rect = {1400, 900, 200, 200};
    settings.print_QR_codes = {code};
    CCaption caption;
    caption.text = QStringLiteral("Hello");
    caption.x = 100;
    caption.y = 1000;
    caption.size = 1;  // stale: the editor measures it anew
    settings.print_captions = {caption};
    return settings;
}

// Holds an action to run later, so that the case table can be written before its editor exists.
struct Step
{
    const char* what;
    std::function<void(CPrintLayoutEditor&)> run;
};

Step press(QPoint at, bool ctrl = false)
{
    return {"press", [=](CPrintLayoutEditor& e) { e.MousePress(at, ctrl); }};
}

// A drag that starts on an item not yet selected records two states, the selection and then the
// move. The cases that expect one state for the drag select the item first.
Step drag(QPoint from, QPoint to)
{
    return {"drag", [=](CPrintLayoutEditor& e) {
                e.MousePress(from, false);
                e.MouseMove(to, false);
                e.MouseRelease();
            }};
}

Step click(QPoint at, bool ctrl = false)
{
    return {"click", [=](CPrintLayoutEditor& e) {
                e.MousePress(at, ctrl);
                e.MouseRelease();
            }};
}

Step command(int id)
{
    return {"command", [=](CPrintLayoutEditor& e) { e.RunCommand(id); }};
}

// Has to run before a SelectOverlapping command, whose offset picks from the items under this
// point.
Step rightClick(QPoint at)
{
    return {"right click", [=](CPrintLayoutEditor& e) { e.OpenContextMenu(at); }};
}

Step undo()
{
    return {"undo", [](CPrintLayoutEditor& e) { e.Undo(); }};
}

Step redo()
{
    return {"redo", [](CPrintLayoutEditor& e) { e.Redo(); }};
}

} // namespace

TEST(PrintLayoutStateTest, HistoryRecordsOnlyStatesThatDifferFromTheOneShown)
{
    // The three pushes stand next to each other, so op - Push1 + 1 gives the widths 1 to 3.
    // PushFirst offers the state already shown.
    enum Op { Push1, Push2, Push3, PushFirst, Undo, Redo };
    // The count includes the state given to Start, so a history without operations has index 0 and
    // count 1.
    const struct
    {
        std::vector<Op> ops;
        int index;
        int count;
        double shownWidth;
    } cases[] = {
        {{}, 0, 1, 0},
        {{Push1}, 1, 2, 1},
        {{Push1, Push1}, 1, 2, 1},
        {{Push1, Undo}, 0, 2, 0},
        {{Push1, Undo, Redo}, 1, 2, 1},
        {{Push1, Undo, Redo, Redo}, 1, 2, 1},
        {{Undo, Undo}, 0, 1, 0},
        // After undoing, a new state drops the ones that could have been redone.
        {{Push1, Push2, Undo, Undo, Push3}, 1, 2, 3},
        {{Push1, Push2, Undo, Push3, Undo}, 1, 3, 1},
        // A push equal to the state shown records nothing and keeps the redo.
        {{Push1, Undo, PushFirst}, 0, 2, 0},
        {{Push1, Undo, PushFirst, Redo}, 1, 2, 1},
    };
    for (const auto& c : cases) {
        CUndoHistory history;
        history.Start(stateWithWidth(0));
        // Follows what a window would show: it changes when a push is recorded or when an undo or
        // redo hands back a state.
        double shown = 0;
        for (const Op op : c.ops) {
            const CLayoutState* restored = nullptr;
            switch (op) {
            case Push1:
            case Push2:
            case Push3:
                if (history.Push(stateWithWidth(op - Push1 + 1)))
                    shown = op - Push1 + 1;
                break;
            case PushFirst:
                EXPECT_FALSE(history.Push(stateWithWidth(shown)));
                break;
            case Undo:
                restored = history.Undo();
                break;
            case Redo:
                restored = history.Redo();
                break;
            }
            // Null means there was nothing to go back or forward to, and the shown state stays, as
            // in the case with two undos and no push.
            if (restored)
                shown = restored->settings.printSize.w;
        }
        const std::string what = "case with " + std::to_string(c.ops.size()) + " steps ending at " + std::to_string(c.index);
        EXPECT_EQ(history.index(), c.index) << what;
        EXPECT_EQ(history.count(), c.count) << what;
        EXPECT_EQ(shown, c.shownWidth) << what;
        // With Push1, Push2, Undo, Push3, Undo the third state replaces the second: index 1 of 3
        // states, with one step left in both directions.
        EXPECT_EQ(history.CanUndo(), c.index > 0) << what;
        EXPECT_EQ(history.CanRedo(), c.index < c.count - 1) << what;
    }
}

// The settings are equal throughout, so the selections alone decide the comparison. Copy replaces
// the target's content instead of adding to it, which is why 7 is gone.
TEST(PrintLayoutStateTest, SelectionsAloneMakeDifferentStates)
{
    CLayoutState a;
    CLayoutState b;
    EXPECT_EQ(a, b);
    b.selectedCaptions.Insert(0);
    EXPECT_FALSE(a == b);
    a.selectedCaptions.Insert(0);
    a.selectedQRCodes.Insert(0);
    EXPECT_FALSE(a == b);
    CSelectedItems copy;
    copy.Insert(7);
    copy.Copy(a.selectedQRCodes);
    EXPECT_TRUE(copy.IsEqual(a.selectedQRCodes));
    EXPECT_FALSE(copy.Lookup(7));
}

class PrintLayoutEditorHistoryTest : public ::testing::Test
{
protected:
    // The page rectangle has the size of the page, so mouse positions equal page positions.
    CPrintLayoutEditor openEditor()
    {
        CPrintLayoutEditor editor(sampleLayout(m_dir.path()));
        editor.setPageRect({0, 0, 1800, 1200});
        return editor;
    }

    QTemporaryDir m_dir;
};

// Runs each case on a fresh editor and compares the history's index and count, the opening state
// included. An action that changes neither items nor selections must not add a state, such as
// clicking the selected slot again or bringing the front slot to the front.
TEST_F(PrintLayoutEditorHistoryTest, EveryChangeIsOneUndoableStep)
{
    const QPoint photo1(650, 480);  // only the second slot
    const QPoint both(450, 330);    // both slots; the second is on top
    const QPoint empty(1000, 100);
    const QPoint caption(110, 1005);
    const QPoint qr(1400, 900);
    // In the case that undoes twice, three states follow the opening one. The undos return to
    // index 1, where the slot is selected but not moved, and the new drag then replaces the two
    // later states, which leaves index 2 of 3. In the restack, the selection follows the slot from
    // position 1 to 0.
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        int index;
        int count;
        std::vector<int> selectedPhotos;
    } cases[] = {
        {"opening", {}, 0, 1, {}},
        {"a selection", {click(photo1)}, 1, 2, {1}},
        {"the same selection again", {click(photo1), click(photo1)}, 1, 2, {1}},
        {"a selection undone", {click(photo1), undo()}, 0, 2, {}},
        {"select and move", {click(photo1), drag(photo1, photo1 + QPoint(50, 0))}, 2, 3, {1}},
        {"a drag that moved nothing", {click(photo1), drag(photo1, photo1)}, 1, 2, {1}},
        {"undo twice then move", {click(photo1), drag(photo1, {700, 600}), click(qr), undo(), undo(), drag(photo1, {620, 450})},
         2, 3, {1}},
        {"ctrl-click on empty paper", {click(empty, true)}, 0, 1, {}},
        {"ctrl-clicks add and remove", {click(photo1), click({200, 200}, true), click({200, 200}, true)}, 3, 4, {1}},
        {"a caption", {click(caption)}, 1, 2, {}},
        {"caption then empty paper", {click(caption), click(empty)}, 2, 3, {}},
        {"a restack", {click(photo1), command(C::MoveToBack)}, 2, 3, {0}},
        {"a restack that moves nothing", {click(photo1), command(C::MoveToFront)}, 1, 2, {1}},
        {"the overlap pick", {click(photo1), rightClick(both), command(C::SelectOverlapping + 1)}, 2, 3, {0}},
        {"redo after the overlap pick is undone", {click(photo1), rightClick(both), command(C::SelectOverlapping + 1), undo(), redo()},
         2, 3, {0}},
        {"a press outside the page", {press({-50, 50})}, 0, 1, {}},
    };
    for (const auto& c : cases) {
        CPrintLayoutEditor editor = openEditor();
        for (const Step& step : c.steps)
            step.run(editor);
        EXPECT_EQ(editor.history().index(), c.index) << c.name;
        EXPECT_EQ(editor.history().count(), c.count) << c.name;
        const std::vector<int> selected(editor.live().selectedPhotos.begin(), editor.live().selectedPhotos.end());
        EXPECT_EQ(selected, c.selectedPhotos) << c.name;
    }
}

TEST_F(PrintLayoutEditorHistoryTest, UndoRestoresItemsAndSelectionsTogether)
{
    CPrintLayoutEditor editor = openEditor();
    const CPhotoboothSettings opened = editor.settings();
    // One gesture, moved by 100 both ways, that leaves two states behind: the selection made by
    // the press and the move.
    editor.MousePress({650, 480}, false);
    editor.MouseMove({750, 580}, false);
    editor.MouseRelease();
    EXPECT_EQ(editor.settings().print_layout[1].rect.x, 600);
    EXPECT_EQ(editor.settings().print_layout[1].rect.y, 450);

    // Takes back the move alone; the slot stays selected until the second undo.
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.settings().print_layout[1].rect.x, 500);
    EXPECT_TRUE(editor.live().selectedPhotos.Lookup(1));
    ASSERT_TRUE(editor.Undo());
    EXPECT_TRUE(editor.live().NothingSelected());
    EXPECT_FALSE(editor.Undo());
    // Back at the opening state, whose captions are measured as drawing measures them: drawing and
    // pushing now change nothing.
    EXPECT_EQ(editor.settings(), opened);
    EXPECT_NE(editor.settings().print_captions[0].size, 1);
    editor.Render();
    // A push that recorded something here would drop the two states waiting for redo, and the
    // calls below would fail.
    EXPECT_FALSE(editor.PushUndoState());
    ASSERT_TRUE(editor.Redo());
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(editor.settings().print_layout[1].rect.x, 600);
    EXPECT_FALSE(editor.Redo());
}

// Undo reports which page properties differ between the state left and the one restored, so that a
// window can refresh just those. The colour was changed last, so the first undo reports the colour
// and the second the size.
TEST_F(PrintLayoutEditorHistoryTest, UndoAcrossPageSizeAndColourTellsTheWindow)
{
    CPrintLayoutEditor editor = openEditor();
    editor.UpdatePageSize(1200, 1800);
    EXPECT_EQ(editor.canvasSize(), QSize(1200, 1800));
    editor.SetPageColour(QColor(255, 0, 0));
    EXPECT_EQ(editor.settings().printBackgroundColor, (CColorRGBA{1, 0, 0, 1}));

    std::optional<CPrintLayoutEditor::Restored> restored = editor.Undo();
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->pageColour);
    EXPECT_FALSE(restored->pageSize);
    restored = editor.Undo();
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->pageSize);
    EXPECT_FALSE(restored->pageColour);
    // The canvas has to follow the restored page size without another call to UpdatePageSize.
    EXPECT_EQ(editor.canvasSize(), QSize(1800, 1200));
    EXPECT_EQ(editor.settings().printSize, (CGSize{1800, 1200}));
}
