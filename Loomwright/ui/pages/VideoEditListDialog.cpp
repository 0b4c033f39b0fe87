/*
 * Edits the video clip list on a private copy of the settings. Every change goes into
 * m_settings.videoEditList first, and RefreshRows then brings the tree and the total into line, so
 * a row's index is also its clip's index. SelectedClip and SelectClip translate between the tree's
 * selection and that index. A clip is edited on a local copy that enters the list only after OK in
 * the clip dialog. On its own OK the dialog checks the clips one by one and lets the user keep
 * those with problems.
 */
#include "ui/pages/VideoEditListDialog.h"

#include "pages/EditListClips.h"
#include "pages/EditListFile.h"
#include "pages/ExportFileName.h"
#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"
#include "ui/pages/PageFields.h"
#include "ui/pages/VideoClipDialog.h"
#include "ui/sheet/ModalRun.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace PageFields;

namespace {

const QString kFilter = QStringLiteral("Video edit list (*.xml)");

void showError(QWidget* parent, const QString& text)
{
    UserPrompts::message(parent, QMessageBox::Critical, kEditorDisplayName, text);
}

// Runs the clip dialog on a clip; true with the clip changed after OK.
bool editClip(QWidget* parent, CVideoEditListItem& clip, int videoDuration)
{
    CVideoClipDialog dialog(parent, clip, videoDuration);
    if (ModalRun::exec(dialog) != QDialog::Accepted)
        return false;
    // Clip() refers into the dialog, which dies at the end of this function, so the clip is copied
    // out here. After Cancel the caller's clip is untouched.
    clip = dialog.Clip();
    return true;
}

} // namespace

CVideoEditListDialog::CVideoEditListDialog(QWidget* parent, const CPhotoboothSettings& settings)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("199"));
    setWindowTitle(QStringLiteral("Video Edit List"));
    // The controls must exist before RefreshRows, which writes to m_list and m_total.
    CreateControls();
    CreateMenu();
    RefreshRows();
}

void CVideoEditListDialog::CreateControls()
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("1081"));
    m_list->setHeaderLabels({QStringLiteral("Start time"), QStringLiteral("End time"), QStringLiteral("Start speed"),
                             QStringLiteral("End speed"), QStringLiteral("Duration")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setMinimumSize(760, 220);

    QPushButton* add = button(this, "1060", QStringLiteral("Add clip..."));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("1202"));
    QPushButton* import = button(this, "1206", QStringLiteral("Import..."));
    QPushButton* exportButton = button(this, "1017", QStringLiteral("Export..."));
    auto* note = new QLabel(QStringLiteral("Right click on a clip to edit, move or delete or double click clip to edit.\n"
                                           "Clips can be played backwards by setting the start time after the end "
                                           "time e.g. start=3, end=0."),
                            this);
    note->setWordWrap(true);

    auto* actions = new QHBoxLayout;
    actions->addWidget(add);
    actions->addSpacing(12);
    actions->addWidget(m_total, 1);
    actions->addWidget(import);
    actions->addWidget(exportButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(actions);
    layout->addWidget(note);
    layout->addWidget(okCancel(this));

    connect(add, &QPushButton::clicked, this, &CVideoEditListDialog::OnAdd);
    connect(import, &QPushButton::clicked, this, &CVideoEditListDialog::OnImport);
    connect(exportButton, &QPushButton::clicked, this, &CVideoEditListDialog::OnExport);
    // The signal's item and column are dropped. OnEdit takes the selected row, which the first
    // press of the double click has set.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CVideoEditListDialog::OnEdit);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The position is in viewport coordinates, as itemAt expects, and is null below the last
        // row. The menu's actions work on the selection and not on the clicked point, so the menu
        // opens only when the two are the same row.
        QTreeWidgetItem* item = m_list->itemAt(at);
        if (item && item->isSelected())
            m_menu->exec(m_list->viewport()->mapToGlobal(at));
    });
}

void CVideoEditListDialog::CreateMenu()
{
    m_menu = new QMenu(this);
    // The name becomes the action's object name, the key by which MenuAction finds it. Each slot
    // is a lambda without parameters, so the checked flag of triggered is dropped.
    const auto add = [this](const char* name, const QString& text, auto slot) {
        QAction* action = m_menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
    };
    add("edit", QStringLiteral("Edit clip..."), [this] { OnEdit(); });
    m_menu->addSeparator();
    add("insertAbove", QStringLiteral("Insert clip above..."), [this] { OnInsert(Insert::Above); });
    add("insertBelow", QStringLiteral("Insert clip below..."), [this] { OnInsert(Insert::Below); });
    m_menu->addSeparator();
    // The move travels as an int, and OnMove casts it back to ClipMove.
    add("toTop", QStringLiteral("Move clip to top"), [this] { OnMove(int(ClipMove::ToTop)); });
    add("up", QStringLiteral("Move clip up"), [this] { OnMove(int(ClipMove::Up)); });
    add("down", QStringLiteral("Move clip down"), [this] { OnMove(int(ClipMove::Down)); });
    add("toBottom", QStringLiteral("Move clip to bottom"), [this] { OnMove(int(ClipMove::ToBottom)); });
    m_menu->addSeparator();
    add("delete", QStringLiteral("Delete clip"), [this] { OnDelete(); });
}

QAction* CVideoEditListDialog::MenuAction(const QString& name) const
{
    // Null for a name that CreateMenu has not given to an action.
    return m_menu->findChild<QAction*>(name);
}

void CVideoEditListDialog::RefreshRows()
{
    const QList<CVideoEditListItem>& clips = m_settings.videoEditList;
    // Rows are reused: surplus ones go from the end, missing ones are added, and then all texts
    // are rewritten. With 5 rows and 3 clips the last two rows are deleted. takeTopLevelItem hands
    // over ownership, hence the delete.
    while (m_list->topLevelItemCount() > clips.size())
        delete m_list->takeTopLevelItem(m_list->topLevelItemCount() - 1);
    while (m_list->topLevelItemCount() < clips.size())
        m_list->addTopLevelItem(new QTreeWidgetItem);
    for (int index = 0; index < clips.size(); ++index) {
        const QStringList row = EditListRow(clips.at(index));
        QTreeWidgetItem* item = m_list->topLevelItem(index);
        for (int column = 0; column < row.size(); ++column)
            item->setText(column, row.at(column));
    }
    m_total->setText(EditListTotal(clips, m_settings.videoDuration));
}

int CVideoEditListDialog::SelectedClip() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // The list allows a single selection, so the first item is the only one. -1 means that nothing
    // is selected, and the callers then do nothing.
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

void CVideoEditListDialog::SelectClip(int index)
{
    // The tree gives null for an index outside its rows, so a bad index leaves the selection as it
    // is. Call this after RefreshRows, or a newly added clip has no row yet.
    QTreeWidgetItem* item = m_list->topLevelItem(index);
    if (!item)
        return;
    m_list->setCurrentItem(item);
    item->setSelected(true);
    m_list->scrollToItem(item);
}

void CVideoEditListDialog::SizeColumns()
{
    // The shares add up to 100 and each width is rounded down, so the columns never exceed the
    // viewport less 4 pixels. A viewport of 760 leaves 756: 249, 249, 90, 90 and 75, together 753.
    static const int kPercent[] = {33, 33, 12, 12, 10};
    const int width = m_list->viewport()->width() - 4;
    for (int column = 0; column < 5; ++column)
        m_list->setColumnWidth(column, width * kPercent[column] / 100);
}

void CVideoEditListDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    SizeColumns();
}

void CVideoEditListDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The columns are sized on show as well, since the viewport may not have its final width
    // before that.
    SizeColumns();
}

void CVideoEditListDialog::OnAdd()
{
    CVideoEditListItem clip = NewClipAfter(m_settings.videoEditList, m_settings.videoDuration);
    if (!editClip(this, clip, m_settings.videoDuration))
        return;
    // Reached only after OK, so a cancelled new clip leaves no trace in the list.
    m_settings.videoEditList.append(clip);
    RefreshRows();
    SelectClip(int(m_settings.videoEditList.size()) - 1);
    m_list->setFocus();
}

void CVideoEditListDialog::OnEdit()
{
    const int index = SelectedClip();
    if (index < 0)
        return;
    CVideoEditListItem clip = m_settings.videoEditList.at(index);
    if (!editClip(this, clip, m_settings.videoDuration))
        return;
    m_settings.videoEditList[index] = clip;
    RefreshRows();
    SelectClip(index);
}

void CVideoEditListDialog::OnInsert(Insert where)
{
    const int index = SelectedClip();
    if (index < 0)
        return;
    // The new clip starts as a copy of the selected one, and the user changes it from there.
    CVideoEditListItem clip = m_settings.videoEditList.at(index);
    if (!editClip(this, clip, m_settings.videoDuration))
        return;
    // With clip 2 selected, Above inserts at 2 and pushes the selected clip to 3, while Below
    // inserts at 3. Either way the new clip ends up selected.
    const int at = where == Insert::Below ? index + 1 : index;
    m_settings.videoEditList.insert(at, clip);
    RefreshRows();
    SelectClip(at);
}

void CVideoEditListDialog::OnMove(int move)
{
    const int index = SelectedClip();
    if (index < 0)
        return;
    // The selection goes to the index MoveClip returns, not to the old one, as the clip may have
    // changed places.
    const int moved = MoveClip(m_settings.videoEditList, index, ClipMove(move));
    RefreshRows();
    SelectClip(moved);
}

void CVideoEditListDialog::OnDelete()
{
    const int index = SelectedClip();
    if (index < 0)
        return;
    m_settings.videoEditList.removeAt(index);
    RefreshRows();
}

void CVideoEditListDialog::OnExport()
{
    const QString chosen = UserPrompts::saveFileName(this, QStringLiteral("Save Video Edit List"), QString(), kFilter);
    if (chosen.isEmpty())
        return;
    // The name can change here, so the path used for saving and in the error text is this one and
    // not the one chosen.
    const QString path = WithXmlExtension(chosen);
    if (!ExportVideoEditList(m_settings, path))
        showError(this, QStringLiteral("Error saving video edit list to file:\n") + path);
}

void CVideoEditListDialog::OnImport()
{
    const QString path = UserPrompts::openFileName(this, QStringLiteral("Load Video Edit List"), QString(), kFilter);
    if (path.isEmpty())
        return;
    if (const std::optional<QString> error = ImportVideoEditList(m_settings, path))
        showError(this, *error);
    // The rows are refreshed after an error too, so that they show whatever the list holds by
    // then.
    RefreshRows();
}

void CVideoEditListDialog::accept()
{
    const QList<CVideoEditListItem>& clips = m_settings.videoEditList;
    // Problems are asked about one clip at a time, in list order. Yes goes on to the next clip, so
    // several questions may follow each other. An empty list is accepted without a question.
    for (int index = 0; index < clips.size(); ++index) {
        const QString problems = EditListClipProblems(clips.at(index), m_settings.videoDuration);
        if (problems.isEmpty())
            continue;
        // Items are counted from 1 for the user: the clip at index 0 is item 1.
        const QString question = QStringLiteral("Error with item %1:\n").arg(index + 1) + problems
            + QStringLiteral("\nDo you want to accept these settings?");
        // Any answer but Yes keeps the dialog open, with the clip in question selected and the
        // list focused.
        if (UserPrompts::message(this, QMessageBox::Question, kEditorDisplayName, question,
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
            SelectClip(index);
            m_list->setFocus();
            return;
        }
    }
    QDialog::accept();
}
