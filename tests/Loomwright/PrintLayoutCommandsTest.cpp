/*
 * Drives the print layout editor the way a user does and checks the page that results. A test
 * fills the shared settings, builds an editor from them with open(), opens the context menu at a
 * page position and runs a command, then reads back the layout, the selection, the undo count or
 * the files on disk. The order matters: the settings must be complete before open(), and the right
 * click must come before commands that depend on the clicked place or photo, because it is the
 * click that records them. Positions in photo and QR code rectangles are centres, not corners, and
 * most expected numbers follow from that.
 */
#include "printlayout/LayoutCommands.h"
#include "printlayout/LayoutFiles.h"
#include "printlayout/PrintLayoutCommands.h"
#include "printlayout/PrintLayoutEditor.h"

#include "Printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

namespace C = PrintLayoutCommand;

// x and y are the centre of the photo. The default 400 x 300 slot at (400, 300) therefore covers
// 200 to 600 across and 150 to 450 down. The number is zero-based, while menus show it plus one.
CPhoto slot(int number, double x, double y, double w = 400, double h = 300, double angle = 0)
{
    CPhoto photo;
    photo.photoNumber = number;
    photo.rect = {x, y, w, h};
    photo.angle = angle;
    return photo;
}

QStringList strings(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// Turns separators into "-" so that one list comparison covers the wording, the order and the
// grouping of a menu. Sub-menus are not entered, so they need a check of their own.
QStringList texts(const QList<LayoutMenuEntry>& menu)
{
    QStringList result;
    for (const LayoutMenuEntry& entry : menu)
        result << (entry.isSeparator() ? QStringLiteral("-") : entry.text);
    return result;
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file suffix selects the image format. This has to return void because ASSERT_TRUE leaves the
// function with a plain return; a failed save ends this helper but not the test that called it.
void solidImage(const QString& path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// A page of 1800 x 1200 shown 1:1, in a profile folder of its own.
class PrintLayoutCommandsTest : public ::testing::Test
{
protected:
    // The settings file path lies in the temporary folder, and the tests put their logos and
    // backgrounds in that same folder for the editor to find. The file itself is not created here.
    void SetUp() override
    {
        m_settings.settingsPath = m_dir.filePath(QStringLiteral("settings.xml"));
        m_settings.printSize = {1800, 1200};
        m_settings.isLandscape = true;
        m_settings.aspectRatio = QStringLiteral("normal");
        m_settings.numberOfPhotos = 3;
    }

    // The page rectangle has its origin at zero and the same size as the print, so a pointer
    // position in a test is also a layout position. With another size or origin, each expected
    // coordinate would need converting.
    CPrintLayoutEditor open()
    {
        CPrintLayoutEditor editor(m_settings);
        editor.setPageRect({0, 0, 1800, 1200});
        return editor;
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Each test gets a new fixture and so a new folder, which is deleted along with its images
    // when the fixture is destroyed.
    QTemporaryDir m_dir;
    CPhotoboothSettings m_settings;
};

} // namespace

TEST_F(PrintLayoutCommandsTest, TheEmptyPageMenuAddsPhotosUpToTheirNumberAndFiveLogos)
{
    // Six of these names start with "logo" in some mix of case, and brand.png does not. Compared
    // without case, '2' sorts before '_' and '_' before 'a', so logoA.jpg comes sixth and is the
    // one cut from a menu that shows five.
    for (const char* name : {"logo_f.png", "Logo2.png", "logoA.jpg", "logo_b.png", "LOGO_C.PNG", "logo_d.jpg", "brand.png"})
        solidImage(path(QLatin1String(name)), {10, 10}, Qt::red);
    // A folder whose name would pass as a logo file, to show that folders are not listed.
    QDir().mkpath(path(QStringLiteral("logo_folder.png")));
    CPrintLayoutEditor editor = open();
    const QList<LayoutMenuEntry> menu = editor.OpenContextMenu({900, 600});
    EXPECT_EQ(texts(menu), (strings({"Add caption", "Add QR code", "-", "Add photo 1", "Add photo 2", "Add photo 3",
                                        "Add Logo2.png", "Add logo_b.png", "Add LOGO_C.PNG", "Add logo_d.jpg",
                                        "Add logo_f.png"})));
    EXPECT_EQ(menu[3].command, C::AddPhoto1);
    // The first and the fifth logo commands are 8 apart over four menu steps, so logo ids do not
    // run on by one and cannot be found by adding the row to the first id.
    EXPECT_EQ(menu[6].command, 32836);
    EXPECT_EQ(menu[10].command, 32844);
    // The editor knows six logos although the menu offers five: the limit belongs to the menu, not
    // to the search.
    EXPECT_EQ(editor.logoFiles().size(), 6);

    m_settings.numberOfPhotos = 10;
    CPrintLayoutEditor ten = open();
    const QList<LayoutMenuEntry> tenMenu = ten.OpenContextMenu({900, 600});
    // Photo entries start at row 3, after two items and a separator, so photo 10 is at 3 + 9 = 12.
    EXPECT_EQ(tenMenu[12].text, QStringLiteral("Add photo 10"));
    EXPECT_EQ(tenMenu[12].command, C::AddPhoto10);
}

TEST_F(PrintLayoutCommandsTest, MenusFollowWhatTheRightClickSelected)
{
    // The first three slots overlap at (450, 330): they span 200-600, 250-650 and 300-700 across,
    // and 150-450, 180-480 and 210-510 down. The fourth starts at x 1200 and stands clear of them.
    m_settings.print_layout = {slot(0, 400, 300), slot(1, 450, 330), slot(2, 500, 360), slot(3, 1400, 900)};
    CQRCode code;
    code.rect = {1400, 300, 200, 200};
    m_settings.print_QR_codes = {code};
    CCaption caption;
    caption.text = QStringLiteral("Caption 1");
    caption.x = 100;
    caption.y = 1000;
    m_settings.print_captions = {caption};
    CPrintLayoutEditor editor = open();

    // Three stacked photos under the pointer, the middle one selected: it stays selected.
    editor.live().selectedPhotos.Insert(1);
    QList<LayoutMenuEntry> menu = editor.OpenContextMenu({450, 330});
    EXPECT_EQ(texts(menu), (strings({"Edit photo position and effects...", "-", "Center horizontally",
                                        "Center vertically", "-", "Move back", "Move forward", "Move to back",
                                        "Move to front", "-", "Selected", "-", "Delete photo"})));
    const QList<LayoutMenuEntry>& picks = menu[10].subMenu;
    ASSERT_EQ(picks.size(), 3);
    // The list runs from the top of the stack down, the reverse of the layout order, since later
    // photos lie in front. Its first row is layout index 2, labelled photo 3.
    EXPECT_EQ(texts(picks), (strings({"1: photo 3", "2: photo 2", "3: photo 1"})));
    EXPECT_EQ((QList<bool>{picks[0].checked, picks[1].checked, picks[2].checked}), (QList<bool>{false, true, false}));
    // The offset counts rows of the sub-menu, not layout indexes. Row 2 is the bottom photo, so
    // running it selects index 0 and drops the earlier selection.
    EXPECT_EQ(picks[2].command, C::SelectOverlapping + 2);
    EXPECT_TRUE(editor.RunCommand(picks[2].command));
    EXPECT_TRUE(editor.live().selectedPhotos.Lookup(0));
    EXPECT_EQ(editor.live().selectedPhotos.Count(), 1);

    // A single photo under the pointer: no sub-menu.
    menu = editor.OpenContextMenu({1400, 900});
    EXPECT_FALSE(texts(menu).contains(QStringLiteral("Selected")));
    EXPECT_TRUE(editor.live().selectedPhotos.Lookup(3));

    // Photo 3 is still selected from the click before, so this makes two. Clicking one of them
    // keeps both and brings up the alignment menu, with the clicked photo as the reference.
    editor.live().selectedPhotos.Insert(0);
    EXPECT_EQ(texts(editor.OpenContextMenu({1400, 900})),
              (strings({"Make same size and angle", "-", "Left align", "Right align", "Top align", "Bottom align", "-",
                           "Horizontal center align", "Vertical center align"})));
    EXPECT_EQ(editor.menuPhoto(), 3);

    // A hit 10 right of and 5 below the caption's own position. Selecting a caption this way also
    // clears the two selected photos.
    EXPECT_EQ(texts(editor.OpenContextMenu({110, 1005})), (strings({"Edit caption...", "Delete caption"})));
    EXPECT_TRUE(editor.live().selectedPhotos.IsEmpty());
    EXPECT_EQ(texts(editor.OpenContextMenu({1400, 300})),
              (strings({"Edit QR code...", "-", "Center horizontally", "Center vertically", "-", "Delete QR code"})));
    // Works on the QR code that the previous right click selected. As x is a centre, the middle of
    // an 1800 wide page is x = 900, whatever the width of the code.
    EXPECT_TRUE(editor.RunCommand(C::CenterHorizontally));
    EXPECT_EQ(editor.settings().print_QR_codes[0].rect.x, 900);
    // A right click on empty paper clears every selection.
    editor.OpenContextMenu({900, 1150});
    EXPECT_TRUE(editor.live().NothingSelected());
}

TEST_F(PrintLayoutCommandsTest, NewItemsGoWhereTheMenuOpened)
{
    // One caption is there beforehand, so the added one must be named "Caption 2" and be selected
    // at index 1.
    m_settings.print_captions = {CCaption()};
    {
        CPrintLayoutEditor editor = open();
        editor.OpenContextMenu({500, 400});
        ASSERT_TRUE(editor.RunCommand(C::AddPhoto1));
        const CPhoto& added = editor.settings().print_layout.last();
        // The click becomes the centre of the photo, which is not pushed inwards to keep it on the
        // page. The size is 4:3 at 600 high, half the page height.
        EXPECT_EQ(added.rect, (CGRect{500, 400, 800, 600}));
        EXPECT_EQ(added.photoNumber, 0);
        EXPECT_TRUE(editor.live().selectedPhotos.Lookup(0));

        editor.OpenContextMenu({1500, 1100});
        // The text has to be set before the command runs, because the new code takes it at that
        // moment.
        editor.setQrCaption(QStringLiteral("Scan me"));
        ASSERT_TRUE(editor.RunCommand(C::AddQRCode));
        EXPECT_EQ(editor.settings().print_QR_codes.last().rect, (CGRect{1500, 1100, 300, 300}));
        EXPECT_EQ(editor.settings().print_QR_codes.last().text, QStringLiteral("Scan me"));
        // A new item becomes the selection in place of the photo added before it, so the next
        // command cannot act on both.
        EXPECT_TRUE(editor.live().selectedPhotos.IsEmpty());
        EXPECT_TRUE(editor.live().selectedQRCodes.Lookup(0));

        editor.OpenContextMenu({1000, 100});
        ASSERT_TRUE(editor.RunCommand(C::AddCaption));
        const CCaption& caption = editor.settings().print_captions.last();
        EXPECT_EQ(caption.text, QStringLiteral("Caption 2"));
        EXPECT_EQ(QPoint(caption.x, caption.y), QPoint(1000, 100));
        EXPECT_EQ(caption.pointSize, 18);
        EXPECT_TRUE(editor.live().selectedCaptions.Lookup(1));
        EXPECT_EQ(editor.history().count(), 6);
    }
    // Only the orientation flag changes; the print size stays 1800 x 1200. The new photo keeps its
    // height of 600 and turns to 3:4, so its width is 600 * 3 / 4 = 450.
    m_settings.isLandscape = false;
    CPrintLayoutEditor portrait = open();
    portrait.OpenContextMenu({500, 400});
    // AddPhotoCommand takes the number as shown in the menu, so 3 gives a photo whose stored
    // number is 2.
    portrait.RunCommand(C::AddPhotoCommand(3));
    EXPECT_EQ(portrait.settings().print_layout.last().rect, (CGRect{500, 400, 450, 600}));
    EXPECT_EQ(portrait.settings().print_layout.last().photoNumber, 2);
}

TEST_F(PrintLayoutCommandsTest, AlignmentUsesTheRotatedBoundsOfTheRightClickedPhoto)
{
    // Turned by 90 degrees, photo 0 has bounds 300 wide and 400 high, reaching 150 sideways and
    // 200 up and down from its centre. The reference covers 1000 to 1400 and 650 to 950. Ignoring
    // the angle would put the left-aligned centre at 1000 + 200 = 1200 instead of 1150.
    m_settings.print_layout = {slot(0, 400, 300, 400, 300, 90), slot(1, 1200, 800, 400, 300, 0)};
    const struct
    {
        // The two centre alignments are named after the line the photos end up on: vertical gives
        // them the same x, horizontal the same y.
        int command;
        CGRect moved;  // photo 0 afterwards; photo 1, the reference, stays
    } cases[] = {
        {C::LeftAlign, {1150, 300, 400, 300}},   // left edges at 1000: 1000 + 150
        {C::RightAlign, {1250, 300, 400, 300}},  // right edges at 1400: 1400 - 150
        {C::TopAlign, {400, 850, 400, 300}},     // top edges at 650: 650 + 200
        {C::BottomAlign, {400, 750, 400, 300}},  // bottom edges at 950: 950 - 200
        {C::VerticalCenterAlign, {1200, 300, 400, 300}},
        {C::HorizontalCenterAlign, {400, 800, 400, 300}},
    };
    for (const auto& c : cases) {
        // A new editor for each case, so that the moves do not add up and each expected position
        // starts from the same layout.
        CPrintLayoutEditor editor = open();
        editor.live().selectedPhotos.Insert(0);
        editor.live().selectedPhotos.Insert(1);
        // Comes after both insertions: the clicked photo is already selected, so the pair survives
        // and photo 1 becomes the reference.
        editor.OpenContextMenu({1200, 800});
        ASSERT_EQ(editor.menuPhoto(), 1);
        EXPECT_TRUE(editor.RunCommand(c.command)) << c.command;
        const CGRect& moved = editor.settings().print_layout[0].rect;
        // Bounds of a rotated rectangle come from floating-point sines and cosines, so the moved
        // photo is compared with a tolerance. The reference must not move at all and is compared
        // exactly.
        EXPECT_NEAR(moved.x, c.moved.x, 1e-9) << c.command;
        EXPECT_NEAR(moved.y, c.moved.y, 1e-9) << c.command;
        EXPECT_EQ(editor.settings().print_layout[1].rect, (CGRect{1200, 800, 400, 300})) << c.command;
    }
    CPrintLayoutEditor editor = open();
    editor.live().selectedPhotos.Insert(0);
    editor.live().selectedPhotos.Insert(1);
    editor.OpenContextMenu({1200, 800});
    EXPECT_TRUE(editor.RunCommand(C::MakeSameSizeAndAngle));
    // Both photos are 400 x 300 already, so the angle, from 90 to 0, is what shows that the
    // command worked.
    EXPECT_EQ(editor.settings().print_layout[0].angle, 0);
    // Without a right-clicked photo there is no reference.
    CPrintLayoutEditor unreferenced = open();
    unreferenced.live().selectedPhotos.Insert(0);
    unreferenced.live().selectedPhotos.Insert(1);
    // Two selected photos are not enough, since nothing says which of them the other should line
    // up with. The command reports failure.
    EXPECT_FALSE(unreferenced.RunCommand(C::LeftAlign));
}

TEST_F(PrintLayoutCommandsTest, StackingMovesTheSelectedPhotoWithinTheLayout)
{
    // Layout order is stacking order, back to front, and each photo number equals its starting
    // index, so the numbers read afterwards show where each photo went.
    m_settings.print_layout = {slot(0, 100, 100), slot(1, 200, 200), slot(2, 300, 300)};
    const struct
    {
        int selected;
        int command;
        // False where the photo is already at the end it is sent towards. The order then stays as
        // it was.
        bool changed;
        std::vector<int> order;  // photo numbers afterwards, back to front
        // Selections are stored as indexes, so the index must follow the photo. Moving index 1
        // back turns 0, 1, 2 into 1, 0, 2, and the selected photo is then at index 0.
        int nowSelected;
    } cases[] = {
        {1, C::MoveBack, true, {1, 0, 2}, 0},    {0, C::MoveBack, false, {0, 1, 2}, 0},
        {1, C::MoveForward, true, {0, 2, 1}, 2}, {2, C::MoveForward, false, {0, 1, 2}, 2},
        {2, C::MoveToBack, true, {2, 0, 1}, 0},  {0, C::MoveToFront, true, {1, 2, 0}, 2},
        {2, C::MoveToFront, false, {0, 1, 2}, 2},
    };
    for (const auto& c : cases) {
        CPrintLayoutEditor editor = open();
        editor.live().selectedPhotos.Insert(c.selected);
        editor.PushUndoState();
        EXPECT_EQ(editor.RunCommand(c.command), c.changed) << c.command << " on " << c.selected;
        std::vector<int> order;
        for (const CPhoto& photo : editor.settings().print_layout)
            order.push_back(photo.photoNumber);
        EXPECT_EQ(order, c.order) << c.command << " on " << c.selected;
        EXPECT_TRUE(editor.live().selectedPhotos.Lookup(c.nowSelected)) << c.command << " on " << c.selected;
        // The explicit push above brings the count to 2. A real move adds one more; a refused move
        // must add none, or undo would appear to do nothing.
        EXPECT_EQ(editor.history().count(), c.changed ? 3 : 2) << c.command << " on " << c.selected;
    }
}

TEST_F(PrintLayoutCommandsTest, DeletingLeavesNoStaleSelection)
{
    m_settings.print_layout = {slot(0, 100, 100)};
    m_settings.print_captions = {CCaption(), CCaption()};
    m_settings.print_QR_codes = {CQRCode()};
    CPrintLayoutEditor editor = open();
    editor.live().selectedPhotos.Insert(0);
    EXPECT_TRUE(editor.RunCommand(C::DeletePhoto));
    EXPECT_TRUE(editor.settings().print_layout.isEmpty());
    // Picks the last caption on purpose: once it is gone, index 1 would point past the end of a
    // list of one.
    editor.live().selectedCaptions.Insert(1);
    EXPECT_TRUE(editor.RunCommand(C::DeleteCaption));
    EXPECT_EQ(editor.settings().print_captions.size(), 1);
    EXPECT_TRUE(editor.live().selectedCaptions.IsEmpty());
    // With nothing selected, the command refuses and the remaining caption stays.
    EXPECT_FALSE(editor.RunCommand(C::DeleteCaption));
    editor.live().selectedQRCodes.Insert(0);
    EXPECT_TRUE(editor.RunCommand(C::DeleteQRCode));
    EXPECT_TRUE(editor.live().NothingSelected());
    // The starting state plus three deletions that succeeded. The refused one left no entry.
    EXPECT_EQ(editor.history().count(), 4);
}

TEST_F(PrintLayoutCommandsTest, EditedItemsComeBackWithTheirRules)
{
    CCaption caption;
    caption.x = 5000;
    caption.y = -20;
    m_settings.print_captions = {caption};
    m_settings.print_QR_codes = {CQRCode()};
    CPrintLayoutEditor editor = open();
    const CCaption shown = editor.CaptionForDialog(0);
    // An off-page caption is brought back for the dialog: x stops 10 short of the page width, at
    // 1800 - 10 = 1790, and a negative y becomes 0.
    EXPECT_EQ(QPoint(shown.x, shown.y), QPoint(1790, 0));

    CQRCode code;
    // Not square and too small at once. The side comes from the width, 10, which is raised to the
    // minimum of 25; had the height counted, the result would be 90.
    code.rect = {300, 400, 10, 90};
    code.text = QStringLiteral("https://example.org/");
    editor.ApplyQRCode(0, code);
    EXPECT_EQ(editor.settings().print_QR_codes[0].rect, (CGRect{300, 400, 25, 25}));
    // Applying a code also makes its text the editor's current QR text, the one that newly added
    // codes receive.
    EXPECT_EQ(editor.qrCaption(), QStringLiteral("https://example.org/"));
    // The height is still 90, yet the result is 200 x 200, which confirms that the width alone
    // decides.
    code.rect.w = 200;
    editor.ApplyQRCode(0, code);
    EXPECT_EQ(editor.settings().print_QR_codes[0].rect, (CGRect{300, 400, 200, 200}));
}

TEST_F(PrintLayoutCommandsTest, AspectRatioCutsEveryPhotoAboutItsCentre)
{
    m_settings.aspectRatio = QStringLiteral("video16to9");
    // In portrait the ratio is turned to 9:16. The height of 900 is kept and the width becomes 900
    // * 9 / 16 = 506.25, with the centre unmoved.
    m_settings.isLandscape = false;
    CPhoto logo = slot(0, 100, 100, 900, 900);
    // An overlay file makes this entry a logo; it is cut to the ratio just like a photo.
    logo.overlayFile = QStringLiteral("logo.png");
    m_settings.print_layout = {slot(0, 500, 500, 900, 900), logo};
    CPrintLayoutEditor editor = open();
    editor.SetPhotoAspectRatio();
    EXPECT_EQ(editor.settings().print_layout[0].rect, (CGRect{500, 500, 506.25, 900}));
    EXPECT_EQ(editor.settings().print_layout[1].rect, (CGRect{100, 100, 506.25, 900}));
    // Both items change in one undo step.
    EXPECT_EQ(editor.history().count(), 2);
    EXPECT_EQ(LayoutCommands::AspectRatioButtonText(QStringLiteral("video16to9")),
              QStringLiteral("Set photo aspect ratio (16:9)"));
    EXPECT_EQ(LayoutCommands::AspectRatioButtonText(QStringLiteral("square")), QStringLiteral("Set photo aspect ratio (1:1)"));
    // An unknown ratio name gives the plain text with no ratio in brackets.
    EXPECT_EQ(LayoutCommands::AspectRatioButtonText(QStringLiteral("other")), QStringLiteral("Set photo aspect ratio"));
}

TEST_F(PrintLayoutCommandsTest, LargeLogosAreFittedToThePageThenSized)
{
    solidImage(path(QStringLiteral("logo_big.jpg")), {4000, 3000}, Qt::blue);
    CPrintLayoutEditor editor = open();
    EXPECT_EQ(editor.AddImageItem(QStringLiteral("logo_big.jpg"), true), QString());
    ASSERT_NE(editor.images().Bitmap(QStringLiteral("logo_big.jpg")), nullptr);
    // Fitting 4000 x 3000 into 1800 x 1200 allows factors of 0.45 and 0.4. The smaller one keeps
    // the whole image on the page and its proportions intact: 1600 x 1200.
    EXPECT_EQ(editor.images().Bitmap(QStringLiteral("logo_big.jpg"))->size(), QSize(1600, 1200));
    // The item is smaller than its fitted bitmap, half of it each way, and sits at the page
    // centre.
    EXPECT_EQ(editor.settings().print_layout.last().rect, (CGRect{900, 600, 800, 600}));
    EXPECT_EQ(editor.settings().print_layout.last().overlayFile, QStringLiteral("logo_big.jpg"));
    EXPECT_TRUE(editor.live().selectedPhotos.Lookup(0));
    // Success returns an empty string and failure the message to show. A logo that cannot be
    // loaded must not leave an empty item in the layout.
    EXPECT_EQ(editor.AddImageItem(QStringLiteral("logo_missing.png"), true),
              QStringLiteral("Error loading logo: logo_missing.png"));
    EXPECT_EQ(editor.settings().print_layout.size(), 1);
}

TEST_F(PrintLayoutCommandsTest, SaveFoldsTheSevenPreviewAreasOnly)
{
    // The same area appears twice, and the later rectangle wins. Names that merely resemble a
    // print area, such as the last one, must stay in the list.
    m_settings.touch_screen_settings = {{{10, 20, 30, 40}, QStringLiteral("Print preview area")},
                                        {{1, 2, 3, 4}, QStringLiteral("start")},
                                        {{5, 6, 7, 8}, QStringLiteral("Print preview area")},
                                        {{9, 9, 9, 9}, QStringLiteral("Live view area")},
                                        {{11, 12, 13, 14}, QStringLiteral("Video share preview area")},
                                        {{15, 16, 17, 18}, QStringLiteral("photo preview area")}};
    CPrintLayoutEditor editor = open();
    editor.FinishSave();
    EXPECT_EQ(editor.settings().printPreviewRect, (CGRect{5, 6, 7, 8}));
    EXPECT_EQ(editor.settings().videoSharePreviewRect, (CGRect{11, 12, 13, 14}));
    QStringList left;
    for (const CTouchscreenAction& action : editor.settings().touch_screen_settings)
        left << action.name;
    // Folded entries leave the list, both duplicates included, and the others keep their order.
    EXPECT_EQ(left, (strings({"start", "Live view area", "photo preview area"})));
}

TEST_F(PrintLayoutCommandsTest, ImportsNeverLoseTheFileTheyReplace)
{
    // A second folder stands for the place the user picks from, so source and destination differ
    // unless a test makes them the same.
    QTemporaryDir chosen;
    solidImage(chosen.filePath(QStringLiteral("new.jpg")), {40, 30}, Qt::green);
    solidImage(path(QStringLiteral("background.jpg")), {40, 30}, Qt::red);
    const QByteArray old = readFile(path(QStringLiteral("background.jpg")));
    CPrintLayoutEditor editor = open();
    using Kind = CPrintLayoutEditor::ImageKind;
    // A background is stored under a fixed name, whatever the chosen file was called.
    EXPECT_EQ(editor.ImportDestination(Kind::Background, chosen.filePath(QStringLiteral("new.jpg"))),
              path(QStringLiteral("background.jpg")));

    // Onto itself: left alone.
    EXPECT_EQ(editor.Import(Kind::Background, path(QStringLiteral("background.jpg"))), QString());
    EXPECT_EQ(readFile(path(QStringLiteral("background.jpg"))), old);
    EXPECT_FALSE(editor.images().background().isNull());

    // From a file that cannot be read: the old background stays, on disk and on the page.
    const QString unreadable = chosen.filePath(QStringLiteral("gone.jpg"));
    EXPECT_EQ(editor.Import(Kind::Background, unreadable),
              QStringLiteral("Error copying ") + unreadable + QStringLiteral("\nto ") + path(QStringLiteral("background.jpg")));
    EXPECT_EQ(readFile(path(QStringLiteral("background.jpg"))), old);
    EXPECT_FALSE(editor.images().background().isNull());

    // Over the existing file: replaced whole, nothing left beside it.
    EXPECT_EQ(editor.Import(Kind::Background, chosen.filePath(QStringLiteral("new.jpg"))), QString());
    EXPECT_EQ(readFile(path(QStringLiteral("background.jpg"))), readFile(chosen.filePath(QStringLiteral("new.jpg"))));
    // Comparing the whole folder also catches a temporary or backup copy left behind by the
    // replacement.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), strings({"background.jpg"}));
    // The picture in memory must change too, not just the file: the old one was red, with hardly
    // any green.
    EXPECT_EQ(editor.images().background().pixelColor(5, 5).green(), 255);
    // Importing a background changes files rather than the layout, so it adds no undo step.
    EXPECT_EQ(editor.history().count(), 1);

    EXPECT_TRUE(editor.DeletePageImage(Kind::Background));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("background.jpg"))));
    EXPECT_TRUE(editor.images().background().isNull());
    // No overlay was imported, so there is nothing to delete and the call says so.
    EXPECT_FALSE(editor.DeletePageImage(Kind::Overlay));
}

TEST_F(PrintLayoutCommandsTest, ImportedLogosAreNamedForTheMenuAndPlacedCentred)
{
    QTemporaryDir chosen;
    solidImage(chosen.filePath(QStringLiteral("brand.png")), {100, 50}, Qt::green);
    solidImage(chosen.filePath(QStringLiteral("Logo2.png")), {60, 60}, Qt::blue);
    CPrintLayoutEditor editor = open();
    using Kind = CPrintLayoutEditor::ImageKind;
    // The menu lists only names that start with "logo", so brand.png gets the prefix "logo_".
    // Logo2.png already qualifies and keeps its name.
    EXPECT_EQ(editor.ImportDestination(Kind::Logo, chosen.filePath(QStringLiteral("brand.png"))),
              path(QStringLiteral("logo_brand.png")));
    EXPECT_EQ(editor.Import(Kind::Logo, chosen.filePath(QStringLiteral("brand.png"))), QString());
    EXPECT_EQ(editor.Import(Kind::Logo, chosen.filePath(QStringLiteral("Logo2.png"))), QString());
    ASSERT_EQ(editor.settings().print_layout.size(), 2);
    EXPECT_EQ(editor.settings().print_layout[0].overlayFile, QStringLiteral("logo_brand.png"));
    // A logo that fits the page keeps its pixel size; it is centred but not enlarged.
    EXPECT_EQ(editor.settings().print_layout[0].rect, (CGRect{900, 600, 100, 50}));
    EXPECT_EQ(editor.settings().print_layout[1].overlayFile, QStringLiteral("Logo2.png"));
    EXPECT_TRUE(editor.live().selectedPhotos.Lookup(1));
    // The same logo imported again from the images folder itself is left as it is.
    const QByteArray before = readFile(path(QStringLiteral("Logo2.png")));
    // Source and destination are the same file again, this time for a logo, and its bytes must
    // come through unchanged.
    EXPECT_EQ(editor.Import(Kind::Logo, path(QStringLiteral("Logo2.png"))), QString());
    EXPECT_EQ(readFile(path(QStringLiteral("Logo2.png"))), before);
    EXPECT_EQ(LayoutFiles::LogoFiles(m_dir.path()), (strings({"Logo2.png", "logo_brand.png"})));
}
