/*
 * Runs the touchscreen editor window: it lays out the controls, turns mouse, keyboard and menu
 * input into calls on m_editor, and repaints from the editor's state. Keys and context menu
 * entries both become command numbers that end in RunCommand(). Changing the selected screen goes
 * through OnSelchangeScreenList(), which also serves to load the current screen again. The element
 * dialogs work on copies of an action's values, which are written back only after they are
 * accepted.
 */
#include "ui/touchscreen/TouchscreenDialog.h"

#include "ui/survey/AddSurveyDialog.h"
#include "ui/touchscreen/AddChechboxDialog.h"
#include "ui/touchscreen/AddRadioBtnDialog.h"
#include "ui/touchscreen/AddTextInputDialog.h"
#include "ui/touchscreen/AddTouchscreenActionDialog.h"
#include "ui/touchscreen/EditTouchscreenActionDialog.h"
#include "ui/touchscreen/KeyboardActionDialog.h"

#include "image/BitmapOps.h"
#include "process/RunCommand.h"
#include "touchscreen/KeyboardItems.h"
#include "touchscreen/LastImageFolder.h"
#include "touchscreen/OutsideCommands.h"
#include "touchscreen/SelectionText.h"
#include "touchscreen/TouchscreenCommands.h"
#include "ui/DisplayName.h"
#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

namespace C = TouchscreenCommand;

constexpr int Margin = 10;
constexpr int ListWidth = 270;
// Help is handled in eventFilter() and is not passed to RunCommand(). It can't be 0, as that
// stands for a key without a command.
constexpr int HelpCommand = -1;

// The editor's accelerator table: 0 for keys it leaves to the controls.
int commandForKey(const QKeyEvent* event)
{
    // Qt sets the keypad flag for the numeric pad, and on macOS for the ordinary arrow keys too,
    // so it must be masked out before the modifiers are compared.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // These are exact comparisons: Ctrl+Shift+Up matches neither and returns 0 below, which leaves
    // the key to the control.
    const bool shift = modifiers == Qt::ShiftModifier;
    const bool control = modifiers == Qt::ControlModifier;
    if (modifiers != Qt::NoModifier && !shift && !control)
        return 0;
    switch (event->key()) {
    case Qt::Key_Up:
        return shift ? C::ShiftUp : control ? C::ShorterUp : C::Up;
    case Qt::Key_Down:
        return shift ? C::ShiftDown : control ? C::TallerDown : C::Down;
    case Qt::Key_Left:
        return shift ? C::ShiftLeft : control ? C::NarrowerLeft : C::Left;
    case Qt::Key_Right:
        return shift ? C::ShiftRight : control ? C::WiderRight : C::Right;
    case Qt::Key_Space:
        return modifiers == Qt::NoModifier ? int(C::ToggleCaptions) : 0;
    case Qt::Key_F1:
        return modifiers == Qt::NoModifier ? HelpCommand : 0;
    default:
        return 0;
    }
}

// Shows the entries as a popup at the mouse pointer and waits for a choice. Each action carries
// its command number as data, and closing the menu without a choice returns 0.
int showMenu(QWidget* parent, const QList<MenuEntry>& entries)
{
    QMenu menu(parent);
    for (const MenuEntry& entry : entries) {
        if (entry.isSeparator())
            menu.addSeparator();
        else
            menu.addAction(entry.text)->setData(entry.command);
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace

CTouchscreenDialog::CTouchscreenDialog(QWidget* parent, const CPhotoboothSettings& settings)
    : QDialog(parent)
    , m_editor(settings)
{
    setWindowTitle(m_editor.WindowTitle());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Without tracking, move events arrive only while a button is held, and the cursor could not
    // follow the areas under the mouse.
    setMouseTracking(true);
    // The controls must exist before FillScreenList() writes to the list and before a resize lays
    // them out.
    CreateControls();
    m_editor.Open();
    FillScreenList();
    m_changeWatch = new QTimer(this);
    // Checks for changed screen files every three seconds.
    m_changeWatch->setInterval(3000);
    connect(m_changeWatch, &QTimer::timeout, this, &CTouchscreenDialog::CheckForChangedFiles);
    m_changeWatch->start();
    // The filter sits on the application so that it sees a key before the focused control does. It
    // therefore gets the events of other windows too, and eventFilter() has to sort those out.
    qApp->installEventFilter(this);
    // The window opens maximized; this is the size for its normal state.
    resize(1600, 1000);
    setWindowState(Qt::WindowMaximized);
}

CTouchscreenDialog::~CTouchscreenDialog() = default;

// Runs the editor modally. The caller's settings are assigned only after the dialog was accepted,
// and the return value tells whether that happened.
bool CTouchscreenDialog::EditTouchscreen(QWidget* parent, CPhotoboothSettings& settings,
                                         const QString& imageEditorCommandLine)
{
    CTouchscreenDialog dialog(parent, settings);
    dialog.SetImageEditorCommandLine(imageEditorCommandLine);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.Settings();
    return true;
}

void CTouchscreenDialog::CreateControls()
{
    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("1093"));
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_selection = new QLabel(NothingSelectedText, this);
    m_selection->setObjectName(QStringLiteral("1094"));
    m_selection->setWordWrap(true);
    m_selection->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_screenList = new QListWidget(this);
    m_screenList->setObjectName(QStringLiteral("1043"));
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("1"));
    m_save->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("2"));
    m_help = new QPushButton(QStringLiteral("Help"), this);
    m_help->setObjectName(QStringLiteral("1119"));
    m_folder = new QPushButton(QStringLiteral("Screen folder..."), this);
    m_folder->setObjectName(QStringLiteral("1000"));
    m_showCaptions = new QCheckBox(QStringLiteral("Show captions"), this);
    m_showCaptions->setObjectName(QStringLiteral("1107"));
    m_showCaptions->setChecked(true);
    m_showBackground = new QCheckBox(QStringLiteral("Show background"), this);
    m_showBackground->setObjectName(QStringLiteral("1108"));
    m_showBackground->setChecked(true);
    for (QPushButton* button : {m_cancel, m_help, m_folder})
        button->setAutoDefault(false);

    // The connections come after both boxes have been checked, so those initial values don't
    // trigger the handlers while the window is still being built.
    connect(m_screenList, &QListWidget::itemSelectionChanged, this, &CTouchscreenDialog::OnSelchangeScreenList);
    connect(m_save, &QPushButton::clicked, this, &CTouchscreenDialog::OnSave);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, &CTouchscreenDialog::OnHelp);
    connect(m_folder, &QPushButton::clicked, this, &CTouchscreenDialog::OnScreenFolder);
    connect(m_showCaptions, &QCheckBox::toggled, this, [this](bool on) {
        m_editor.setShowCaptions(on);
        Redraw();
    });
    connect(m_showBackground, &QCheckBox::toggled, this, [this](bool on) {
        m_editor.setShowBackground(on);
        // A plain redraw is enough for the captions, but a background change goes through
        // SelectScreen() again.
        OnSelchangeScreenList();
    });
}

// Places the controls by hand in a left column: the labels from the top down, the buttons from the
// bottom up, and the list in the space between. The rest of the window goes to the screen display.
void CTouchscreenDialog::LayoutTouchscreenWindow()
{
    const int m = Margin;
    const QSize client = size();
    m_description->setGeometry(m, m, ListWidth, 44);
    m_selection->setGeometry(m, m + 48, ListWidth, 84);

    const QSize button = m_save->sizeHint().expandedTo({84, 28});
    const int rowTop = client.height() - button.height() - m;
    m_save->setGeometry(m, rowTop, button.width(), button.height());
    m_cancel->setGeometry(button.width() + 2 * m, rowTop, button.width(), button.height());
    m_help->setGeometry(2 * button.width() + 3 * m, rowTop, button.width(), button.height());

    const QSize folder = m_folder->sizeHint();
    const int folderTop = rowTop - m / 2 - folder.height();
    m_folder->setGeometry(m, folderTop, folder.width(), folder.height());
    const QSize check = m_showCaptions->sizeHint().expandedTo(m_showBackground->sizeHint());
    const int checkLeft = m + folder.width() + m;
    // The two boxes are aligned to the bottom of the folder button. With rowTop 962 and a folder
    // button 28 high, folderTop is 962 - 5 - 28 = 929, and boxes 20 high start at 929 + 28 - 40 =
    // 917.
    const int captionsTop = folderTop + folder.height() - 2 * check.height();
    m_showCaptions->setGeometry(checkLeft, captionsTop, check.width(), check.height());
    m_showBackground->setGeometry(checkLeft, captionsTop + check.height() + m / 4, check.width(), check.height());

    const int listTop = m + 136;
    // The list keeps at least 40 pixels in a low window. With captionsTop at 917 and listTop at
    // 146 it gets 917 - 5 - 146 = 766.
    m_screenList->setGeometry(m, listTop, ListWidth, std::max(captionsTop - m / 2 - listTop, 40));
    // QRect::right() is the last column inside the rectangle, here 10 + 270 - 1 = 279, hence the +
    // 1. The display area starts one margin further on, at 290.
    m_editor.setDisplayRect(DisplayRectFor(client, m + m_screenList->geometry().right() + 1, m_editor.canvasSize()));
}

void CTouchscreenDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutTouchscreenWindow();
    update();
}

void CTouchscreenDialog::paintEvent(QPaintEvent*)
{
    // The first frame chooses a screen when none is chosen yet.
    if (m_screenList->selectedItems().isEmpty() && m_screenList->count() > 0)
        SelectListEntry(m_editor.DefaultScreen());
    // The screen is chosen before the painter starts, so this frame already shows it. The
    // selection handler calls update(), which only schedules another paint and doesn't recurse
    // into this one.
    QPainter painter(this);
    // DrawScreen() paints and also returns the text for the selection label. The label is set only
    // when that text differs, so an ordinary repaint leaves it alone.
    const QString selection = m_editor.DrawScreen(painter);
    if (m_selection->text() != selection)
        m_selection->setText(selection);
}

void CTouchscreenDialog::Redraw()
{
    update();
}

// Rebuilds the list and keeps the selected screen by name, as its row may have moved. If that name
// is gone, nothing is selected and the next paint picks the default screen.
void CTouchscreenDialog::FillScreenList()
{
    const QList<QListWidgetItem*> selected = m_screenList->selectedItems();
    const QString current = selected.isEmpty() ? QString() : selected.first()->text();
    // Clearing and refilling would otherwise send selection changes for half-built lists. As the
    // final selection is silent too, a caller that needs the screen loaded calls
    // OnSelchangeScreenList() itself.
    const QSignalBlocker blocker(m_screenList);
    m_screenList->clear();
    m_screenList->addItems(m_editor.screens());
    const int row = int(m_editor.screens().indexOf(current));
    if (!current.isEmpty() && row >= 0)
        m_screenList->setCurrentRow(row);
}

void CTouchscreenDialog::SelectListEntry(const QString& name)
{
    // The index is used as a row number, which holds because FillScreenList() adds the names in
    // the order of screens(). An unknown name leaves the selection as it is.
    const int row = int(m_editor.screens().indexOf(name));
    if (row >= 0)
        m_screenList->setCurrentRow(row);
}

void CTouchscreenDialog::OnSelchangeScreenList()
{
    const QList<QListWidgetItem*> selected = m_screenList->selectedItems();
    // With nothing selected the editor gets an empty name, while the description label keeps its
    // last text.
    m_editor.SelectScreen(selected.isEmpty() ? QString() : selected.first()->text());
    if (!selected.isEmpty())
        m_description->setText(m_editor.view().CaptionLine());
    Redraw();
}

void CTouchscreenDialog::CheckForChangedFiles()
{
    if (m_editor.ScreenFilesChanged())
        OnSelchangeScreenList();
}

// Copies the editor's cursor state to the window. It is called after editor calls that may change
// that state, as the editor doesn't touch the widget itself.
void CTouchscreenDialog::ApplyCursor()
{
    switch (m_editor.CurrentCursor()) {
    case CTouchscreenEditor::Cursor::Default:
        unsetCursor();
        break;
    case CTouchscreenEditor::Cursor::Arrow:
        setCursor(Qt::ArrowCursor);
        break;
    case CTouchscreenEditor::Cursor::OpenHand:
        setCursor(Qt::OpenHandCursor);
        break;
    case CTouchscreenEditor::Cursor::SizeAll:
        setCursor(Qt::SizeAllCursor);
        break;
    }
}

bool CTouchscreenDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The accelerator table comes before any control of this window, as the arrow keys and Space
    // belong to the touch areas even while the list or a button has the focus.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    const auto* widget = qobject_cast<QWidget*>(watched);
    // Keys for other windows pass through, so the arrows and Space still work in the dialogs
    // opened from here. Objects that are not widgets also pass.
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    const int command = commandForKey(static_cast<QKeyEvent*>(event));
    if (command == 0)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        if (command == HelpCommand)
            OnHelp();
        else
            RunCommand(command);
    }
    // The release is swallowed along with the press, so a focused control never sees one half of a
    // keystroke, such as Space on a button.
    return true;
}

void CTouchscreenDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_editor.MousePress(event->position().toPoint()))
            Redraw();
        ApplyCursor();
    }
    QDialog::mousePressEvent(event);
}

void CTouchscreenDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_editor.MouseMove(event->position().toPoint()))
        Redraw();
    ApplyCursor();
    QDialog::mouseMoveEvent(event);
}

void CTouchscreenDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_editor.MouseRelease();
        ApplyCursor();
    } else if (event->button() == Qt::RightButton) {
        OpenContextMenu(event->position().toPoint());
    }
    QDialog::mouseReleaseEvent(event);
}

// The order matters: the area under the mouse is selected first because the menu entries depend on
// the selected text, and the command runs only after the menu state has been cleared.
void CTouchscreenDialog::OpenContextMenu(QPoint point)
{
    m_editor.setSelectedItem(m_editor.FindActionAtPoint(point));
    Redraw();
    // Kept for the add commands, which place the new area by the point where the menu was opened.
    m_clickPoint = point;
    // The menu runs its own event loop, during which this window can still get events. The flag
    // tells the editor that a menu is open for just that time.
    m_editor.setMenuOpen(true);
    ApplyCursor();
    const QList<MenuEntry> menu = TouchscreenContextMenu(m_editor.view().screen(), m_editor.view().IsKeyboardScreen(),
                                                         m_editor.SelectedText(), m_imageEditorCommandLine);
    // When m_menuChooser is set, it picks the command in place of the popup menu. Both return 0
    // for no choice.
    const int command = m_menuChooser ? m_menuChooser(menu) : showMenu(this, menu);
    m_editor.setMenuOpen(false);
    ApplyCursor();
    if (command != 0)
        RunCommand(command);
}

// Carries out a command from the keyboard or the context menu. Commands without a case of their
// own, such as the arrow keys for moving and sizing, go to ApplyToSelected() with the selected
// area as target.
void CTouchscreenDialog::RunCommand(int command)
{
    switch (command) {
    case C::AddAction:
        OnAddAction();
        return;
    case C::AddKeyAction:
    case C::AddCheckbox:
    case C::AddRadioButton:
    case C::AddTextInput:
        OnAddKeyboardItem(command);
        return;
    case C::EditItem:
        OnEdit();
        return;
    case C::DeleteItem:
        if (m_editor.DeleteSelected()) {
            ApplyCursor();
            Redraw();
        }
        return;
    case C::Unselect:
        m_editor.Unselect();
        Redraw();
        return;
    case C::ToggleCaptions:
        // Only the box is toggled. Its toggled handler updates the editor and redraws, which keeps
        // the box and the editor in step for both keyboard and mouse.
        m_showCaptions->setChecked(!m_showCaptions->isChecked());
        return;
    case C::ReplaceDefaultBackground:
        OnReplaceDefaultBackground();
        return;
    case C::EditInImageEditor:
        OnEditInImageEditor();
        return;
    case C::AddSurveyScreen:
        OnAddSurveyScreen();
        return;
    default:
        if (m_editor.ApplyToSelected(command))
            Redraw();
        return;
    }
}

void CTouchscreenDialog::OnSave()
{
    // Yes stops the save and shows the first screen of the keyboard concerned; No goes on to the
    // next warning. Nothing reaches FinishSave() until every warning has been answered with No.
    for (const CTouchscreenEditor::Warning& warning : m_editor.CompletenessWarnings()) {
        if (UserPrompts::message(this, QMessageBox::Critical, kEditorDisplayName, warning.text,
                                 QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes) {
            SelectListEntry(m_editor.FirstScreenOf(warning.keyboard));
            // Selecting a row that is already current sends no signal, so the screen is loaded
            // explicitly.
            OnSelchangeScreenList();
            return;
        }
    }
    // Each path returned here is reported in a message of its own, after which the dialog closes
    // as accepted.
    for (const QString& path : m_editor.FinishSave()) {
        UserPrompts::message(this, QMessageBox::Critical, kEditorDisplayName,
                             QStringLiteral("Error saving keyboard settings to:\n") + path);
    }
    accept();
}

void CTouchscreenDialog::OnHelp()
{
    OpenOnlineHelp(QStringLiteral("touchscreen_editor.htm"));
}

void CTouchscreenDialog::OnScreenFolder()
{
    const QString settingsPath = m_editor.settings().settingsPath;
    if (settingsPath.isEmpty())
        return;
    // The operator is not told when no file manager starts.
    RunCommandCapture(FileManagerCommand(QFileInfo(QString(settingsPath).replace(u'\\', u'/')).absolutePath()), false);
}

void CTouchscreenDialog::OnAddAction()
{
    CAddTouchscreenActionDialog dialog(this, m_editor.ActionChoices());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (m_editor.AddChosenAction(dialog.chosen, m_clickPoint))
        Redraw();
}

// Each branch gives its dialog the proposed rectangle, and after OK turns the entered values into
// the item text that serves as the action's name. The last branch is the text input, as
// RunCommand() passes just four commands here.
void CTouchscreenDialog::OnAddKeyboardItem(int command)
{
    if (!m_editor.view().IsKeyboardScreen())
        return;
    const QString screen = m_editor.view().screen();
    const CGRect rect = m_editor.NewKeyboardItemRect(command, m_clickPoint);
    QString item;
    CGRect chosen;
    if (command == C::AddKeyAction) {
        CKeyboardActionDialog dialog(this);
        dialog.rect = rect;
        if (dialog.exec() != QDialog::Accepted)
            return;
        item = MakeKeyItem(screen, dialog.lowercaseAction, dialog.uppercaseAction);
        chosen = dialog.rect;
    } else if (command == C::AddCheckbox) {
        CAddChechboxDialog dialog(this);
        dialog.rect = rect;
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The values in braces are matched by position, so their order must follow the fields of
        // the item type. The same holds for the radio button and the text input.
        item = MakeCheckboxItem(screen, {dialog.mandatory, dialog.expression, dialog.id});
        chosen = dialog.rect;
    } else if (command == C::AddRadioButton) {
        CAddRadioBtnDialog dialog(this);
        dialog.rect = rect;
        if (dialog.exec() != QDialog::Accepted)
            return;
        item = MakeRadioItem(screen, {dialog.expression, dialog.group, dialog.id});
        chosen = dialog.rect;
    } else {
        CAddTextInputDialog dialog(this);
        dialog.rect = rect;
        if (dialog.exec() != QDialog::Accepted)
            return;
        item = MakeTextInputItem(screen, {dialog.color, dialog.textSize, dialog.id, dialog.initialValue,
                                          dialog.alignment, dialog.regex, dialog.maxChars, dialog.mandatory});
        chosen = dialog.rect;
    }
    // An empty item text means that there is nothing to store, so no area is added.
    if (item.isEmpty())
        return;
    m_editor.AddItem(chosen, item);
    Redraw();
}

void CTouchscreenDialog::OnEdit()
{
    const int selected = m_editor.selectedItem();
    // The selected index may be negative when nothing is selected. This check also covers
    // OnEditKeyboardItem(), which uses the index without testing it again.
    if (selected < 0 || selected >= m_editor.actions().size())
        return;
    if (m_editor.view().IsKeyboardScreen()) {
        OnEditKeyboardItem();
        return;
    }
    CTouchscreenAction& action = m_editor.actions()[selected];
    CEditTouchscreenActionDialog dialog(this, m_editor.ActionChoices(), action.name);
    dialog.rect = action.rect;
    if (dialog.exec() != QDialog::Accepted)
        return;
    action.name = dialog.actionName;
    action.rect = dialog.rect;
    Redraw();
}

// Finds the kind of item from the action's name, splits the name into fields, and builds a new
// name from the edited values. A text that can't be parsed ends the edit before a dialog opens.
// Whatever is not a checkbox, radio button or text input is tried as a key.
void CTouchscreenDialog::OnEditKeyboardItem()
{
    CTouchscreenAction& action = m_editor.actions()[m_editor.selectedItem()];
    const QString screen = m_editor.view().screen();
    QString item;
    CGRect chosen;
    if (IsCheckboxItem(action.name)) {
        CheckboxItem fields;
        if (!ParseCheckboxItem(action.name, fields))
            return;
        CAddChechboxDialog dialog(this);
        // Replaces the dialog's caption when it opens, so one class serves both adding and
        // editing.
        dialog.captionOverride = QStringLiteral("Edit Checkbox");
        dialog.rect = action.rect;
        dialog.id = fields.id;
        dialog.mandatory = fields.mandatory;
        dialog.expression = fields.set;
        if (dialog.exec() != QDialog::Accepted)
            return;
        item = MakeCheckboxItem(screen, {dialog.mandatory, dialog.expression, dialog.id});
        chosen = dialog.rect;
    } else if (IsRadioItem(action.name)) {
        RadioItem fields;
        if (!ParseRadioItem(action.name, fields))
            return;
        CAddRadioBtnDialog dialog(this);
        dialog.captionOverride = QStringLiteral("Edit Radio Btn");
        dialog.rect = action.rect;
        dialog.id = fields.id;
        dialog.group = fields.group;
        dialog.expression = fields.set;
        if (dialog.exec() != QDialog::Accepted)
            return;
        item = MakeRadioItem(screen, {dialog.expression, dialog.group, dialog.id});
        chosen = dialog.rect;
    } else if (IsTextInputItem(action.name)) {
        TextInputItem fields;
        if (!ParseTextInputItem(action.name, fields))
            return;
        CAddTextInputDialog dialog(this);
        dialog.captionOverride = QStringLiteral("Edit Text Input");
        dialog.rect = action.rect;
        dialog.color = fields.fontColor;
        dialog.id = fields.id;
        dialog.textSize = fields.fontHeight;
        dialog.mandatory = fields.mandatory;
        dialog.alignment = fields.alignment;
        dialog.regex = fields.regex;
        dialog.maxChars = fields.maxChars;
        dialog.initialValue = fields.value;
        if (dialog.exec() != QDialog::Accepted)
            return;
        item = MakeTextInputItem(screen, {dialog.color, dialog.textSize, dialog.id, dialog.initialValue,
                                          dialog.alignment, dialog.regex, dialog.maxChars, dialog.mandatory});
        chosen = dialog.rect;
    } else {
        KeyItem fields;
        if (!ParseKeyItem(action.name, fields))
            return;
        CKeyboardActionDialog dialog(this);
        dialog.rect = action.rect;
        // These must be set before exec(), because the first show event copies them into the text
        // fields.
        dialog.lowercaseAction = fields.lowercase;
        dialog.uppercaseAction = fields.uppercase;
        if (dialog.exec() != QDialog::Accepted)
            return;
        item = MakeKeyItem(screen, dialog.lowercaseAction, dialog.uppercaseAction);
        chosen = dialog.rect;
    }
    // The action keeps its old name and rectangle when no item text could be made.
    if (item.isEmpty())
        return;
    action.name = item;
    action.rect = chosen;
    Redraw();
}

void CTouchscreenDialog::OnReplaceDefaultBackground()
{
    const QString path = UserPrompts::openFileName(this, QStringLiteral("Select JPEG background image"),
                                                   LastImageFolder(), QStringLiteral("JPEG files (*.jpg)"));
    if (path.isEmpty())
        return;
    // Remembered as soon as a file is picked, so the next selection starts there even if this
    // image is refused.
    LastImageFolder() = QFileInfo(path).absolutePath() + u'/';
    int orientation = 1;
    QImage image = LoadBitmapFile(path, &orientation);
    // The image is turned before its size is compared, since a quarter turn swaps the sides: a
    // photo stored as 1024 x 768 may really be 768 x 1024 and fit a portrait screen without
    // resizing.
    ApplyExifOrientation(image, orientation);
    // An image that failed to load is null and has a size of 0 x 0.
    if (image.width() == 0 || image.height() == 0) {
        UserPrompts::message(this, QMessageBox::NoIcon, kEditorDisplayName, QStringLiteral("Error reading image: ") + path);
        return;
    }
    const QSize screen = m_editor.canvasSize();
    const bool resize = image.size() != screen;
    if (resize) {
        const QString question = QStringLiteral("Image size (%1 x %2) does not match iPad screen size (%3 x %4)\n\n"
                                                "Do you want to resize and crop it to fit?")
                                     .arg(image.width())
                                     .arg(image.height())
                                     .arg(screen.width())
                                     .arg(screen.height());
        // Any answer but Yes leaves the background as it is.
        if (UserPrompts::message(this, QMessageBox::NoIcon, kEditorDisplayName, question,
                                 QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
    }
    // The result is an error text, empty on success. The window is redrawn in both cases.
    const QString error = m_editor.ReplaceDefaultBackground(path, image, orientation, resize);
    if (!error.isEmpty())
        UserPrompts::message(this, QMessageBox::NoIcon, kEditorDisplayName, error);
    Redraw();
}

void CTouchscreenDialog::OnEditInImageEditor()
{
    const CommandLine command = ImageEditorCommand(m_imageEditorCommandLine, m_editor.ScreenPath());
    // An empty command means that there is no image editor to start, and nothing happens.
    if (!command.isEmpty())
        RunCommandCapture(command, false);
}

void CTouchscreenDialog::OnAddSurveyScreen()
{
    if (!CAddSurveyDialog::AddSurvey(this, m_editor.settings()))
        return;
    // The screens are loaded again before the list is filled from them. The last call is needed
    // because FillScreenList() restores the selection without a signal.
    m_editor.LoadScreens();
    FillScreenList();
    OnSelchangeScreenList();
}
