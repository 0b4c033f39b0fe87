/*
 * The tests exercise the video edit list from its plain functions up to its dialogs: texts, moves
 * and checks on clip values, then XML export and import, then the list dialog and the clip dialog
 * it opens. Widgets are found by number, and modal dialogs and message boxes are answered from
 * UserPrompts and ModalRun. Those answers live in static state, so a test queues them before the
 * click or action that needs them, and the fixture resets them around each test. A result reaches
 * the checks through the dialog's Settings() or Clip(), its labels and rows, or the last prompt
 * text.
 */
#include "event/ProfileSettingsFile.h"
#include "model/XmlFile.h"
#include "pages/EditListClips.h"
#include "pages/EditListFile.h"
#include "ui/UserPrompts.h"
#include "ui/pages/VideoClipDialog.h"
#include "ui/pages/VideoEditListDialog.h"
#include "ui/sheet/ModalRun.h"

#include "Printers.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <set>

namespace {

// Each fixture object loads its own copy, so a test may alter its settings freely. Tests below
// rely on what the XML holds: two clips starting at 0 and 5, and a captured video of 8 seconds.
CPhotoboothSettings fixtureSettings()
{
    return LoadProfileSettings(TestEnvironment::fixture(QStringLiteral("Loomwright/pages/settings_pages.xml")),
                               true);
}

// Looks through the whole widget tree for a child whose object name is the decimal id. The type is
// part of the search, so a widget of another class with that name counts as not found. A miss is
// recorded with its id, and the null pointer is still returned to the caller.
template <class Control = QWidget>
Control* control(const QWidget* root, int id)
{
    auto* found = root->findChild<Control*>(QString::number(id));
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

void click(const QWidget* root, int id)
{
    auto* button = control<QAbstractButton>(root, id);
    // A check box reacts only to clicks on its indicator and label, and the widget can be wider
    // than both. The centre of a wide box might therefore do nothing, so the click goes 6 pixels
    // from the left edge, at half height.
    if (qobject_cast<QCheckBox*>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// Builds a clip from times and speeds and leaves both transforms off. The end may lie before the
// start: clip(5, 2) is a valid clip that runs backwards.
CVideoEditListItem clip(double start, double end, double startSpeed = 1, double endSpeed = 1)
{
    CVideoEditListItem item;
    item.startTime = start;
    item.endTime = end;
    item.startSpeed = startSpeed;
    item.endSpeed = endSpeed;
    return item;
}

// The clips by their start times, to see their order at a glance.
QList<double> starts(const QList<CVideoEditListItem>& clips)
{
    QList<double> times;
    for (const CVideoEditListItem& item : clips)
        times.append(item.startTime);
    return times;
}

// Reads one row across the list's columns. The row must exist, because topLevelItem() gives null
// for an index out of range.
QStringList rowTexts(const QTreeWidget* list, int row)
{
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts.append(list->topLevelItem(row)->text(column));
    return texts;
}

// Returns -1 when nothing is selected, which no real row can equal, so a lost selection shows up
// as a plain mismatch.
int selectedRow(const QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

// Truncation matters because the tests write to one path several times, and a shorter text must
// not keep the tail of a longer one. The file closes when the function returns, so the import that
// follows reads the full content. A failed open ends only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Keeps a temporary folder and a fresh settings object for each test, and clears queued answers on
// both sides of it, so an answer left unused by one test can't be consumed by the next.
class EditList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UserPrompts::reset();
        ModalRun::reset();
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override
    {
        UserPrompts::reset();
        ModalRun::reset();
    }

    // Queues a clip dialog that sets the start time and ends with OK.
    static void answerClipDialog(double start, std::function<void(QDialog&)> check = {})
    {
        // The handler runs later, when the dialog is opened, so start and check are captured by
        // value. The check comes before the new start time is typed, which lets it see the values
        // the dialog was opened with. Returning dialog.result() hands the caller what the OK click
        // achieved, so a refused clip would not count as accepted.
        ModalRun::setNextHandler([start, check](QDialog& dialog) {
            EXPECT_NE(qobject_cast<CVideoClipDialog*>(&dialog), nullptr);
            if (check)
                check(dialog);
            control<QLineEdit>(&dialog, 1106)->setText(QString::number(start));
            click(&dialog, 1);
            return dialog.result();
        });
    }

    QTemporaryDir m_dir;
    CPhotoboothSettings m_settings = fixtureSettings();
};

} // namespace

// Values are rounded to three decimals first and then lose their trailing zeros: 1.0004 becomes
// 1.000 and then "1", while 3.14159 becomes "3.142". Zeros before the decimal point stay, as in
// "10" and "100".
TEST(EditListClips, SecondsAreWrittenWithoutTrailingZeros)
{
    const std::pair<double, const char16_t*> cases[] = {
        {10, u"10"}, {0.25, u"0.25"}, {1.25, u"1.25"}, {1.5, u"1.5"}, {2, u"2"}, {0, u"0"},
        {1.0004, u"1"}, {3.14159, u"3.142"}, {-2.5, u"-2.5"}, {100, u"100"}, {0.0994, u"0.099"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatSeconds(value), QString::fromUtf16(text)) << value;
}

// A row holds start, end, start speed, end speed and duration. The valid clips here have speeds
// averaging 1, so the duration equals the distance between the times, whichever comes first: 3 to
// 0 lasts 3, and 5 to 2 at 0.5 to 1.5 also lasts 3. Speeds of 0 and 0, or of 1 and -1, average
// zero and give "error".
TEST(EditListClips, RowsShowTimesTransformsSpeedsAndDuration)
{
    struct Case
    {
        CVideoEditListItem clip;
        QStringList row;
    };
    CVideoEditListItem moved = clip(5, 2, 0.5, 1.5);
    // An enabled start transform is appended to the start time in the first column. Negative
    // positions and scales are shown as they are.
    moved.startXform = true;
    moved.startXformX = 10;
    moved.startXformY = -20;
    moved.startXformSX = 1.5;
    moved.startXformSY = -1;
    moved.startXformRotation = 90.25;
    moved.endXformX = 7; // not shown while the end transform is off
    const Case cases[] = {
        {clip(3, 0), {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3")}},
        {clip(0, 4, 0.5, 1.5), {QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("0.5"), QStringLiteral("1.5"), QStringLiteral("4")}},
        {clip(0, 1, 0, 0), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("error")}},
        {clip(0, 1, 1, -1), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("-1"), QStringLiteral("error")}},
        {moved,
         {QStringLiteral("5, Pos:10,-20; Scale:1.5,-1, Rot:90.25"), QStringLiteral("2"), QStringLiteral("0.5"),
          QStringLiteral("1.5"), QStringLiteral("3")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditListRow(c.clip), c.row) << c.row.join(u'|').toStdString();

    // The total adds up the clip durations, here 3 + 3, and prints one decimal, while the captured
    // duration is a whole number.
    EXPECT_EQ(EditListTotal({clip(0, 3), clip(5, 2, 0.5, 1.5)}, 8),
              QStringLiteral("Duration of captured video: 8 secs\nDuration of edited video: 6.0 secs (approx)"));
    EXPECT_EQ(EditListTotal({}, 3), QStringLiteral("Duration of captured video: 3 secs\nDuration of edited video: 0.0 secs (approx)"));
    // A single clip without a duration spoils the total: the 3 seconds of the first clip are not
    // reported as a partial sum.
    EXPECT_EQ(EditListTotal({clip(0, 3), clip(0, 1, 0, 0)}, 8),
              QStringLiteral("Duration of captured video: 8 secs\nDuration of edited video: ERROR"));
}

// ToTop and ToBottom swap two clips and do not shift those between. Moving index 2 of 1, 2, 3, 4
// to the top gives 3, 2, 1, 4, where a shift would give 3, 1, 2, 4. A move past either end, or
// with index -1, leaves the list and the index unchanged.
TEST(EditListClips, MovesExchangeTheClipWithItsNeighbourOrTheEnd)
{
    struct Case
    {
        int index;
        ClipMove move;
        QList<double> order;
        // The index MoveClip returns: where the moved clip stands afterwards.
        int now;
    };
    const Case cases[] = {
        {2, ClipMove::ToTop, {3, 2, 1, 4}, 0},
        {2, ClipMove::ToBottom, {1, 2, 4, 3}, 3},
        {1, ClipMove::Up, {2, 1, 3, 4}, 0},
        {1, ClipMove::Down, {1, 3, 2, 4}, 2},
        {0, ClipMove::Up, {1, 2, 3, 4}, 0},
        {0, ClipMove::ToTop, {1, 2, 3, 4}, 0},
        {3, ClipMove::Down, {1, 2, 3, 4}, 3},
        {3, ClipMove::ToBottom, {1, 2, 3, 4}, 3},
        {-1, ClipMove::Down, {1, 2, 3, 4}, -1},
    };
    for (const Case& c : cases) {
        // The list is rebuilt for each case because MoveClip changes it in place.
        QList<CVideoEditListItem> clips{clip(1, 0), clip(2, 0), clip(3, 0), clip(4, 0)};
        EXPECT_EQ(MoveClip(clips, c.index, c.move), c.now) << c.index << " " << int(c.move);
        EXPECT_EQ(starts(clips), c.order) << c.index << " " << int(c.move);
    }
}

// Two sets of checks with different limits are covered. EditListClipProblems collects each problem
// of a clip as a line of text and wants speeds of at least 0.1, while ClipRefusal gives one reason
// and accepts speeds down to 0.001. A clip at speed 0.05 therefore passes the second check but is
// reported by the first.
TEST(EditListClips, ChecksOfTheListAndOfTheClipDialog)
{
    struct Problems
    {
        CVideoEditListItem clip;
        const char16_t* problems;
    };
    // An empty text means no problem, and a backwards clip such as 3 to 0 has none. The third case
    // breaks three rules at once and gets three lines, start before end and times before speeds.
    // Its end speed of exactly 0.1 is within the limit and adds no line.
    const Problems problems[] = {
        {clip(0, 3), u""},
        {clip(3, 0), u""},
        {clip(-1, 9, 0.05, 0.1),
         u"start time must not be less than 0\nend time is more than video duration: 8\nstart speed must be at least 0.1\n"},
        {clip(9, -0.5, 1, 0), u"start time is more than video duration: 8\nend time must not be less than 0\nend speed must "
                              u"be at least 0.1\n"},
        {clip(2, 2), u"start and end times must be different\n"},
    };
    for (const Problems& c : problems)
        EXPECT_EQ(EditListClipProblems(c.clip, 8), QString::fromUtf16(c.problems));

    struct Refusal
    {
        CVideoEditListItem clip;
        std::optional<QString> refusal;
    };
    // Times count as equal when they are closer than the check's tolerance: 1 and 1.0005 are
    // refused although the numbers differ. No value means that the clip is accepted, as with the
    // end speed of exactly 0.001.
    const Refusal refusals[] = {
        {clip(1, 1.0005), QStringLiteral("Start time and end time must be different")},
        {clip(-1, 1), QStringLiteral("Start time and end time must not be negative")},
        {clip(1, -1), QStringLiteral("Start time and end time must not be negative")},
        {clip(0, 1, 0.0009, 1), QStringLiteral("Start speed and end speed must be at least 0.001")},
        {clip(0, 1, 1, 0), QStringLiteral("Start speed and end speed must be at least 0.001")},
        {clip(0, 1, 0.05, 0.001), std::nullopt},
    };
    for (const Refusal& c : refusals)
        EXPECT_EQ(ClipRefusal(c.clip), c.refusal);

    // The closing words depend on the case: "setting" when one time is out of range, "settings"
    // when both are, which is why the first expectation spells out its own ending.
    const QString tail = QStringLiteral("\n\nDo you want to accept the accept the setting?");
    EXPECT_EQ(ClipBeyondVideoQuestion(clip(9, 10), 8),
              QStringLiteral("Start and end times should not be longer than the duration of the video (8 secs).")
                  + QStringLiteral("\n\nDo you want to accept the accept the settings?"));
    EXPECT_EQ(ClipBeyondVideoQuestion(clip(9, 1), 8),
              QStringLiteral("Start time should not be longer than the duration of the video (8 secs).") + tail);
    EXPECT_EQ(ClipBeyondVideoQuestion(clip(1, 9), 8),
              QStringLiteral("End time should not be longer than the duration of the video (8 secs).") + tail);
    // An end at exactly the captured duration is still inside the video, so there is nothing to
    // ask.
    EXPECT_EQ(ClipBeyondVideoQuestion(clip(0, 8), 8), std::nullopt);

    EXPECT_EQ(ClipDurationText(clip(3, 0)), QStringLiteral("Duration:\n3 secs"));
    EXPECT_EQ(ClipDurationText(clip(0, 1, 0, 0)), QStringLiteral("Duration:\nERROR"));
    // With no clips the new one covers the captured video at normal speed. Otherwise it is a copy
    // of the last clip, speeds included.
    EXPECT_EQ(NewClipAfter({}, 8), clip(0, 8));
    EXPECT_EQ(NewClipAfter({clip(1, 2), clip(3, 4, 2, 2)}, 8), clip(3, 4, 2, 2));
}

// Export and import are deliberately uneven: the file carries nine settings, but import takes over
// just the clips and the captured duration. Import reports success as no value and failure as a
// message, and a failure must leave the settings as they were.
TEST_F(EditList, ExportWritesTheEditListPartAndImportTakesOnlyClipsAndDuration)
{
    const QString path = m_dir.filePath(QStringLiteral("list.xml"));
    ASSERT_TRUE(ExportVideoEditList(m_settings, path));
    pugi::xml_document document;
    ASSERT_TRUE(XmlFile::Load(path, document));
    const pugi::xml_node root = document.document_element();
    EXPECT_STREQ(root.name(), "quillon_ravaz");
    // The root may hold nothing but video_settings, so no other part of the profile ends up in an
    // exported list.
    EXPECT_EQ(std::distance(root.children().begin(), root.children().end()), 1);
    QStringList keys;
    for (const pugi::xml_node key : root.child("video_settings").children())
        keys.append(QString::fromUtf8(key.name()));
    // Comparing the lists also fixes the order of the keys, not just their presence.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("videoDuration"), QStringLiteral("videoFrameRate"),
                                 QStringLiteral("videoPresetEffect"), QStringLiteral("videoPresetEffectBorder"),
                                 QStringLiteral("videoPresetEffectStart"), QStringLiteral("videoPresetEffectStartInSecs"),
                                 QStringLiteral("videoPresetEffectDuration"), QStringLiteral("customVideoEditList"),
                                 QStringLiteral("videoEditList")}));

    CPhotoboothSettings other;
    other.videoDuration = 12;
    // The frame rate and the custom list flag are set here so that the exported file carries them.
    // The expectation below leaves both at the values of the importing settings.
    other.videoFrameRate = 120;
    other.customVideoEditList = false;
    other.videoEditList = {clip(7, 1, 2, 3)};
    const QString otherPath = m_dir.filePath(QStringLiteral("other.xml"));
    ASSERT_TRUE(ExportVideoEditList(other, otherPath));
    CPhotoboothSettings imported = m_settings;
    EXPECT_EQ(ImportVideoEditList(imported, otherPath), std::nullopt);
    CPhotoboothSettings expected = m_settings;
    expected.videoDuration = 12;
    expected.videoEditList = other.videoEditList;
    // Comparing the complete settings also catches a change to a field that import should not
    // touch.
    EXPECT_TRUE(imported == expected);

    // Without videoDuration the duration stays; without videoEditList nothing changes.
    writeFile(otherPath, "<quillon_ravaz><video_settings><videoEditList><clip startTime=\"2\" endTime=\"1\"/><other/>"
                         "</videoEditList></video_settings></quillon_ravaz>");
    imported = m_settings;
    EXPECT_EQ(ImportVideoEditList(imported, otherPath), std::nullopt);
    expected = m_settings;
    // The clip element has no speeds, and both fall back to 1. The unknown element beside it is
    // skipped and makes no clip.
    expected.videoEditList = {clip(2, 1)};
    EXPECT_TRUE(imported == expected);
    writeFile(otherPath, "<quillon_ravaz><video_settings><videoDuration>50</videoDuration></video_settings></quillon_ravaz>");
    imported = m_settings;
    // Import succeeds here, yet the duration of 50 is not taken over, because it is applied only
    // together with a clip list.
    EXPECT_EQ(ImportVideoEditList(imported, otherPath), std::nullopt);
    EXPECT_TRUE(imported == m_settings);

    struct Refused
    {
        QByteArray content;
        const char16_t* message;
    };
    // The cases fail one stage after another: text that does not parse, a document with a
    // different root name, and the right root with the clip list outside video_settings. The
    // second holds a well-placed list, so the root name alone is enough to refuse it.
    const Refused refused[] = {
        {"<quillon_ravaz><video_settings>", u"ERROR: settings file is not a valid XML file"},
        {"<ravaz><video_settings><videoEditList/></video_settings></ravaz>",
         u"Error reading video edit list: XML file is not a photo booth settings file"},
        {"<quillon_ravaz><videoEditList/></quillon_ravaz>", u"Error reading video edit list: video_settings not found in XML file"},
    };
    for (const Refused& c : refused) {
        writeFile(otherPath, c.content);
        imported = m_settings;
        EXPECT_EQ(ImportVideoEditList(imported, otherPath), QString::fromUtf16(c.message));
        EXPECT_TRUE(imported == m_settings);
    }
}

// Walks one dialog through a chain of edits in which each step starts from the order and the
// selection left by the one before. Inserting or reordering a step changes the expected values of
// those that follow.
TEST_F(EditList, DialogListsTheClipsAndEditsInsertsMovesAndDeletesThem)
{
    CVideoEditListDialog dialog(nullptr, m_settings);
    dialog.show();
    auto* list = control<QTreeWidget>(&dialog, 1081);
    EXPECT_EQ(list->columnCount(), 5);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(rowTexts(list, 1), (QStringList{QStringLiteral("5, Pos:10,-20; Scale:1.5,1.5, Rot:90"), QStringLiteral("2"),
                                              QStringLiteral("0.5"), QStringLiteral("1.5"), QStringLiteral("3")}));
    EXPECT_EQ(control<QLabel>(&dialog, 1202)->text(),
              QStringLiteral("Duration of captured video: 8 secs\nDuration of edited video: 6.0 secs (approx)"));

    // "Add clip..." starts from the last clip.
    answerClipDialog(6, [](QDialog& clipDialog) {
        EXPECT_EQ(control<QLineEdit>(&clipDialog, 1106)->text(), QStringLiteral("5"));
        EXPECT_EQ(control<QLineEdit>(&clipDialog, 1108)->text(), QStringLiteral("0.5"));
    });
    click(&dialog, 1060);
    EXPECT_EQ(starts(dialog.Settings().videoEditList), (QList<double>{0, 5, 6}));
    EXPECT_EQ(selectedRow(list), 2);
    EXPECT_EQ(control<QLabel>(&dialog, 1202)->text(),
              QStringLiteral("Duration of captured video: 8 secs\nDuration of edited video: 10.0 secs (approx)"));

    // Edit, insert above and below start from the selected clip; a cancelled dialog changes nothing.
    list->setCurrentItem(list->topLevelItem(0));
    answerClipDialog(1);
    dialog.MenuAction(QStringLiteral("edit"))->trigger();
    answerClipDialog(0.5);
    dialog.MenuAction(QStringLiteral("insertAbove"))->trigger();
    EXPECT_EQ(selectedRow(list), 0);
    answerClipDialog(7);
    dialog.MenuAction(QStringLiteral("insertBelow"))->trigger();
    EXPECT_EQ(selectedRow(list), 1);
    EXPECT_EQ(starts(dialog.Settings().videoEditList), (QList<double>{0.5, 7, 1, 5, 6}));
    // The typed 4 belongs to the clip dialog alone. Rejecting it must discard the text, so the
    // list still shows 7 in the selected row.
    ModalRun::setNextHandler([](QDialog& clipDialog) {
        control<QLineEdit>(&clipDialog, 1106)->setText(QStringLiteral("4"));
        clipDialog.reject();
        return clipDialog.result();
    });
    dialog.MenuAction(QStringLiteral("edit"))->trigger();
    EXPECT_EQ(starts(dialog.Settings().videoEditList), (QList<double>{0.5, 7, 1, 5, 6}));

    // Moving the third clip to the top exchanges it with the first.
    list->setCurrentItem(list->topLevelItem(2));
    dialog.MenuAction(QStringLiteral("toTop"))->trigger();
    EXPECT_EQ(starts(dialog.Settings().videoEditList), (QList<double>{1, 7, 0.5, 5, 6}));
    EXPECT_EQ(selectedRow(list), 0);
    // The selection follows the clip that starts at 1. Down swaps it with 7 and puts it in row 1,
    // then toBottom swaps it with the 6 in the last row, giving 7, 6, 0.5, 5, 1.
    dialog.MenuAction(QStringLiteral("down"))->trigger();
    dialog.MenuAction(QStringLiteral("toBottom"))->trigger();
    EXPECT_EQ(starts(dialog.Settings().videoEditList), (QList<double>{7, 6, 0.5, 5, 1}));
    EXPECT_EQ(selectedRow(list), 4);
    // Up swaps 1 with 5, leaving 1 in row 3, and the selected row is then deleted. What remains is
    // 7, 6, 0.5, 5.
    dialog.MenuAction(QStringLiteral("up"))->trigger();
    EXPECT_EQ(selectedRow(list), 3);
    dialog.MenuAction(QStringLiteral("delete"))->trigger();
    EXPECT_EQ(starts(dialog.Settings().videoEditList), (QList<double>{7, 6, 0.5, 5}));
    EXPECT_EQ(list->topLevelItemCount(), 4);
    // The clip that started at 5 still shows its transform after all the moves, so clips are
    // exchanged whole and not just by their times.
    EXPECT_EQ(rowTexts(list, 3).first(), QStringLiteral("5, Pos:10,-20; Scale:1.5,1.5, Rot:90"));

    // A double click edits the clip.
    answerClipDialog(3);
    // The signal is emitted directly, which needs no mouse position inside the row.
    emit list->itemDoubleClicked(list->topLevelItem(3), 0);
    EXPECT_EQ(starts(dialog.Settings().videoEditList), (QList<double>{7, 6, 0.5, 3}));
}

// The prefilled end of 8 is the captured duration from the settings. OK takes the suggested clip
// without any typing, so the defaults must themselves pass the clip dialog's checks.
TEST_F(EditList, AddingToAnEmptyListStartsWithTheWholeVideo)
{
    m_settings.videoEditList.clear();
    CVideoEditListDialog dialog(nullptr, m_settings);
    ModalRun::setNextHandler([](QDialog& clipDialog) {
        EXPECT_EQ(control<QLineEdit>(&clipDialog, 1106)->text(), QStringLiteral("0"));
        EXPECT_EQ(control<QLineEdit>(&clipDialog, 1107)->text(), QStringLiteral("8"));
        EXPECT_EQ(control<QLineEdit>(&clipDialog, 1108)->text(), QStringLiteral("1"));
        EXPECT_FALSE(control<QCheckBox>(&clipDialog, 1167)->isChecked());
        click(&clipDialog, 1);
        return clipDialog.result();
    });
    click(&dialog, 1060);
    EXPECT_EQ(dialog.Settings().videoEditList, QList<CVideoEditListItem>{clip(0, 8)});
}

// OK goes through the clips in order and asks about each one that has problems. The first clip is
// fine, the second is too slow and the third starts beyond the video, so two questions are
// possible.
TEST_F(EditList, OkAsksAboutEachClipWithProblems)
{
    m_settings.videoEditList = {clip(0, 3), clip(0, 2, 0.05, 1), clip(9, 1)};
    CVideoEditListDialog dialog(nullptr, m_settings);
    dialog.show();
    auto* list = control<QTreeWidget>(&dialog, 1081);
    UserPrompts::setNextAnswer(QMessageBox::No);
    click(&dialog, 1);
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nError with item 2:\nstart speed must be "
                                                         "at least 0.1\n\nDo you want to accept these settings?"));
    // Rejected is also the result of a dialog that has not been closed yet, so this shows only
    // that No did not accept it.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The message counts items from 1 and the list counts rows from 0, so item 2 is row 1.
    // Selecting it takes the user to the clip in question.
    EXPECT_EQ(selectedRow(list), 1);
    // focusWidget() gives the child that holds the focus within its own window, so the check does
    // not need the window to be active.
    EXPECT_EQ(dialog.focusWidget(), list);

    // The next OK starts again from the first clip and asks about item 2 once more before it
    // reaches item 3. That takes two answers, and only the second question remains as the last
    // message.
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    click(&dialog, 1);
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nError with item 3:\nstart time is "
                                                         "more than video duration: 8\n\nDo you want to accept these settings?"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    m_settings.videoEditList.clear();
    CVideoEditListDialog empty(nullptr, m_settings);
    // Clears the message left by the other dialog; otherwise the empty text below could not show
    // that an empty list raises no question.
    UserPrompts::reset();
    click(&empty, 1);
    EXPECT_EQ(empty.result(), QDialog::Accepted);
    EXPECT_EQ(UserPrompts::lastMessage(), QString());
}

// One dialog exports its clips and another, opened on an empty list with a duration of 3, imports
// them. The differing start values make it certain that the two clips and the 8 seconds come from
// the file.
TEST_F(EditList, DialogExportsAndImportsThroughItsFileDialogs)
{
    CVideoEditListDialog dialog(nullptr, m_settings);
    // The chosen name has no ending, and the export adds ".xml" to it.
    UserPrompts::setNextFileName(m_dir.filePath(QStringLiteral("clips")));
    click(&dialog, 1017);
    const QString path = m_dir.filePath(QStringLiteral("clips.xml"));
    ASSERT_TRUE(QFileInfo::exists(path));

    // The folder does not exist, so saving fails. The message repeats the path as chosen, which
    // shows that an upper-case ending counts as present and no second one is added.
    const QString unwritable = m_dir.filePath(QStringLiteral("missing/clips.XML"));
    UserPrompts::setNextFileName(unwritable);
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(&dialog, 1017);
    EXPECT_EQ(UserPrompts::lastMessage(),
              QStringLiteral("Quillon Ruvaz Event Editor\nError saving video edit list to file:\n") + unwritable);

    CPhotoboothSettings empty = m_settings;
    empty.videoEditList.clear();
    empty.videoDuration = 3;
    CVideoEditListDialog importer(nullptr, empty);
    UserPrompts::setNextFileName(path);
    click(&importer, 1206);
    EXPECT_EQ(importer.Settings().videoEditList, m_settings.videoEditList);
    EXPECT_EQ(importer.Settings().videoDuration, 8);
    EXPECT_EQ(control<QTreeWidget>(&importer, 1081)->topLevelItemCount(), 2);
    EXPECT_EQ(control<QLabel>(&importer, 1202)->text(),
              QStringLiteral("Duration of captured video: 8 secs\nDuration of edited video: 6.0 secs (approx)"));

    // The failed import shows its message and keeps the clips taken over by the successful one
    // before.
    writeFile(path, "not xml");
    UserPrompts::setNextFileName(path);
    UserPrompts::setNextAnswer(QMessageBox::Ok);
    click(&importer, 1206);
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nERROR: settings file is not a valid XML file"));
    EXPECT_EQ(importer.Settings().videoEditList, m_settings.videoEditList);
}

// Ids are local to a dialog: 1017 and 1060 are exchange buttons here, but export and add in the
// list dialog. The test runs on one dialog, so the later refusals work on values that have already
// been swapped.
TEST_F(EditList, ClipDialogSwapsTransformsAndChecksWhatIsTyped)
{
    CVideoEditListItem start = clip(1, 4, 0.5, 1.5);
    start.endXform = true;
    start.endXformX = 3;
    start.endXformRotation = -45;
    CVideoClipDialog dialog(nullptr, start, 8);
    dialog.show();
    // A fresh dialog already reports Rejected. The same check after a refused OK therefore means
    // that the dialog has not been accepted.
    ASSERT_EQ(dialog.result(), QDialog::Rejected);
    // The fields of a transform can be used only while its check box is on. The clip has just the
    // end transform, so the first group is disabled and the second enabled.
    for (const int id : {1110, 1111, 1112, 1113, 1118})
        EXPECT_FALSE(control(&dialog, id)->isEnabled()) << id;
    for (const int id : {1114, 1115, 1116, 1117, 1119})
        EXPECT_TRUE(control(&dialog, id)->isEnabled()) << id;
    EXPECT_EQ(control<QLabel>(&dialog, 1202)->text(), QStringLiteral("Duration:\n3 secs"));

    // The duration follows the fields as they are left.
    auto* endTime = control<QLineEdit>(&dialog, 1107);
    endTime->setText(QStringLiteral("7"));
    // setText() does not emit editingFinished, so the signal is sent by hand to make the dialog
    // work out the duration again. From 1 to 7 that is 6 seconds.
    emit endTime->editingFinished(); // the field is left
    EXPECT_EQ(control<QLabel>(&dialog, 1202)->text(), QStringLiteral("Duration:\n6 secs"));
    // With a start speed of 0.5 the mean becomes zero, so there is no duration to show.
    control<QLineEdit>(&dialog, 1109)->setText(QStringLiteral("-0.5"));
    emit control<QLineEdit>(&dialog, 1109)->editingFinished();
    EXPECT_EQ(control<QLabel>(&dialog, 1202)->text(), QStringLiteral("Duration:\nERROR"));
    // Puts the valid speed back without the signal. The exchange below still finds 1.5, since it
    // works from the text in the field.
    control<QLineEdit>(&dialog, 1109)->setText(QStringLiteral("1.5"));

    // The three buttons between them exchange the times, the speeds and the transforms. The clip
    // becomes 7 to 1 at 1.5 to 0.5, with the former end transform at the start.
    click(&dialog, 1016);
    click(&dialog, 1017);
    click(&dialog, 1060);
    EXPECT_EQ(control<QLineEdit>(&dialog, 1106)->text(), QStringLiteral("7"));
    EXPECT_EQ(control<QLineEdit>(&dialog, 1108)->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(control<QCheckBox>(&dialog, 1167)->isChecked());
    // The end check box is off afterwards and its fields are disabled, so the transforms are
    // exchanged and not copied.
    EXPECT_FALSE(control<QCheckBox>(&dialog, 1168)->isChecked());
    EXPECT_EQ(control<QLineEdit>(&dialog, 1110)->text(), QStringLiteral("3"));
    EXPECT_EQ(control<QLineEdit>(&dialog, 1118)->text(), QStringLiteral("-45"));
    EXPECT_TRUE(control(&dialog, 1110)->isEnabled());
    EXPECT_FALSE(control(&dialog, 1114)->isEnabled());

    struct Refusal
    {
        int id;
        const char16_t* text;
        const char16_t* message;
    };
    // The cases build on the start time of 7 left by the exchange: 7.0001 differs from it by too
    // little to count as another time. The last one is a field of the start transform, which is
    // enabled by now, holding text that is not a number.
    const Refusal refusals[] = {
        {1107, u"7.0001", u"Start time and end time must be different"},
        {1107, u"-1", u"Start time and end time must not be negative"},
        {1109, u"0.0005", u"Start speed and end speed must be at least 0.001"},
        {1112, u"x", u"Please enter a number."},
    };
    for (const Refusal& refusal : refusals) {
        auto* field = control<QLineEdit>(&dialog, refusal.id);
        const QString kept = field->text();
        field->setText(QString::fromUtf16(refusal.text));
        UserPrompts::setNextAnswer(QMessageBox::Ok);
        click(&dialog, 1);
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << refusal.id;
        EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\n") + QString::fromUtf16(refusal.message));
        // Restoring the text leaves the next case with only its own mistake.
        field->setText(kept);
    }

    // Beyond the captured video: No keeps the dialog, Yes takes the clip.
    control<QLineEdit>(&dialog, 1106)->setText(QStringLiteral("9"));
    UserPrompts::setNextAnswer(QMessageBox::No);
    click(&dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(UserPrompts::lastMessage(), QStringLiteral("Quillon Ruvaz Event Editor\nStart time should not be longer than "
                                                         "the duration of the video (8 secs).\n\nDo you want to accept the "
                                                         "accept the setting?"));
    UserPrompts::setNextAnswer(QMessageBox::Yes);
    click(&dialog, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    CVideoEditListItem expected = clip(9, 1, 1.5, 0.5);
    expected.startXform = true;
    expected.startXformX = 3;
    expected.startXformRotation = -45;
    EXPECT_EQ(dialog.Clip(), expected);
}
