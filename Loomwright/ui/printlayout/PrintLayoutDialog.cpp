/*
 * Runs the print layout editor's window: a fixed column of buttons on the left and the page beside
 * it. Mouse input, menu commands and button clicks go to m_editor, which holds the working
 * settings, the undo history and the page geometry; the dialog then refreshes itself through
 * Redraw and ApplyCursor. Item dialogs edit a copy that is handed back to the editor after OK.
 * EditPrintLayout wraps the whole session and copies the settings out when the user saves.
 */
#include "ui/printlayout/PrintLayoutDialog.h"

#include "ui/printlayout/EditCaptionDlg.h"
#include "ui/printlayout/EditQRCodeDialog.h"
#include "ui/printlayout/LayoutCursors.h"
#include "ui/printlayout/LayoutFields.h"
#include "ui/printlayout/PhotoPosEffectsDialog.h"

#include "printlayout/LayoutCommands.h"
#include "printlayout/LayoutFiles.h"
#include "printlayout/PrintLayoutCommands.h"
#include "settings/EditorRegistryValues.h"
#include "touchscreen/LastImageFolder.h"
#include "ui/DisplayName.h"
#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace C = PrintLayoutCommand;

namespace {

constexpr int kMargin = 10;
constexpr int kColumnWidth = 250;

// Turns auto-default off so that a focused button does not take the Enter key from Save, which is
// made the default button explicitly.
QPushButton* button(QWidget* parent, const char* id, const char* text)
{
    auto* created = new QPushButton(QLatin1String(text), parent);
    created->setObjectName(QLatin1String(id));
    created->setAutoDefault(false);
    return created;
}

// The layout comes back without a parent; the caller must add it to another layout, which then
// owns it.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets)
{
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return layout;
}

// Builds the menu recursively. Entries with children are tested first and become submenus, whose
// own command is not used; plain entries carry their command number in the action's data, where
// showMenu picks it up.
void fillMenu(QMenu* menu, const QList<LayoutMenuEntry>& entries)
{
    for (const LayoutMenuEntry& entry : entries) {
        if (!entry.subMenu.isEmpty()) {
            fillMenu(menu->addMenu(entry.text), entry.subMenu);
        } else if (entry.isSeparator()) {
            menu->addSeparator();
        } else {
            QAction* action = menu->addAction(entry.text);
            action->setData(entry.command);
            // Checkable only when ticked, so an entry that is not ticked appears as a plain
            // command.
            action->setCheckable(entry.checked);
            action->setChecked(entry.checked);
        }
    }
}

// Blocks until the menu closes and returns the chosen command, from a submenu too, or 0 when it
// was dismissed. No real command may therefore have the number 0.
int showMenu(QWidget* parent, const QList<LayoutMenuEntry>& entries)
{
    QMenu menu(parent);
    fillMenu(&menu, entries);
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}

QColor rgbOf(const CColorRGBA& colour)
{
    const quint32 rgb = colour.ToColorref();
    // Red is the lowest byte of the packed value: 0x000080ff gives red 255, green 128 and blue 0.
    return QColor(int(rgb & 0xff), int(rgb >> 8 & 0xff), int(rgb >> 16 & 0xff));
}

} // namespace

CPrintLayoutDialog::CPrintLayoutDialog(QWidget* parent, const CPhotoboothSettings& settings)
    : QDialog(parent)
    , m_editor(settings)
{
    setWindowTitle(m_editor.WindowTitle());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Without tracking, move events would arrive only while a button is held, and the cursor could
    // not follow what lies under the mouse.
    setMouseTracking(true);
    CreateControls();
    ShowPageFields();
    PaintPageColour();
    // The window opens maximized; this is the size it takes when the user restores it.
    resize(1400, 900);
    setWindowState(Qt::WindowMaximized);
}

// Runs one editing session and returns whether it was saved. settings is overwritten only then, as
// the dialog works on its own editor state.
bool CPrintLayoutDialog::EditPrintLayout(QWidget* parent, CPhotoboothSettings& settings, EditorRegistryValues& values)
{
    CPrintLayoutDialog dialog(parent, settings);
    // Both registry values have to be in place before exec, since the session reads them while it
    // runs.
    dialog.SetQrCaption(values.qrCaption);
    dialog.SetTopLeftPhotoPos(values.TopLeftPhotoPos);
    const bool saved = dialog.exec() == QDialog::Accepted;
    // Taken back after Cancel as well, unlike the settings.
    values.qrCaption = dialog.QrCaption();
    if (saved)
        settings = dialog.Settings();
    return saved;
}

void CPrintLayoutDialog::CreateControls()
{
    // The column is not in a layout of the dialog itself; LayoutPrintLayoutWindow places it by
    // hand.
    m_column = new QWidget(this);
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);

    auto* page = new QFormLayout;
    m_pageWidth = LayoutFields::AddField(page, m_column, "1049", QStringLiteral("Print width in pixels:"));
    m_pageHeight = LayoutFields::AddField(page, m_column, "1050", QStringLiteral("Print height in pixels:"));
    column->addLayout(page);
    m_updatePageSize = button(m_column, "1016", "Update page size");
    m_aspectRatio = button(m_column, "1017", "Set photo aspect ratio");
    m_aspectRatio->setText(LayoutCommands::AspectRatioButtonText(m_editor.settings().aspectRatio));
    column->addWidget(m_updatePageSize);
    column->addWidget(m_aspectRatio);

    m_colourSample = new QLabel(m_column);
    m_colourSample->setObjectName(QStringLiteral("1082"));
    // Smaller than the 100 by 100 square that PaintColourSample puts in, so a part of that square
    // shows.
    m_colourSample->setFixedSize(48, 24);
    m_colourSample->setFrameShape(QFrame::Box);
    m_colourSample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPushButton* pageColour = button(m_column, "1083", "...");
    pageColour->setFixedWidth(40);
    auto* colourRow = row({new QLabel(QStringLiteral("Page color:"), m_column), m_colourSample, pageColour});
    colourRow->addStretch();
    column->addLayout(colourRow);

    m_doubleStrip = new QCheckBox(QStringLiteral("Print as double strip"), m_column);
    m_doubleStrip->setObjectName(QStringLiteral("1108"));
    // Set before the toggled connection below, so opening the dialog does not write to the live
    // settings.
    m_doubleStrip->setChecked(m_editor.settings().printAsDoubleStrip);
    column->addWidget(m_doubleStrip);
    column->addSpacing(kMargin);

    m_importBackground = button(m_column, "1060", "Import background...");
    QPushButton* deleteBackground = button(m_column, "1061", "Delete");
    m_importOverlay = button(m_column, "1062", "Import overlay...");
    QPushButton* deleteOverlay = button(m_column, "1063", "Delete");
    m_importLogo = button(m_column, "1064", "Import logo/photo...");
    column->addLayout(row({m_importBackground, deleteBackground}));
    column->addLayout(row({m_importOverlay, deleteOverlay}));
    column->addWidget(m_importLogo);
    // Without an images folder inside the settings folder there is nowhere to put pictures.
    for (QPushButton* import : {m_importBackground, deleteBackground, m_importOverlay, deleteOverlay, m_importLogo})
        import->setEnabled(!m_editor.imagesFolder().isEmpty());
    column->addSpacing(kMargin);

    m_showEffects = new QCheckBox(QStringLiteral("Show effects"), m_column);
    m_showEffects->setObjectName(QStringLiteral("1167"));
    m_showEffects->setChecked(ShowEffects());
    column->addWidget(m_showEffects);
    m_undo = button(m_column, "1086", "Undo");
    m_redo = button(m_column, "1087", "Redo");
    column->addLayout(row({m_undo, m_redo}));
    column->addStretch();

    QPushButton* save = button(m_column, "1", "Save");
    // As the other buttons are not auto-default, Enter goes to Save.
    save->setDefault(true);
    QPushButton* cancel = button(m_column, "2", "Cancel");
    QPushButton* help = button(m_column, "1119", "Help");
    column->addLayout(row({save, cancel, help}));

    connect(m_updatePageSize, &QPushButton::clicked, this, &CPrintLayoutDialog::OnUpdatePageSize);
    connect(m_aspectRatio, &QPushButton::clicked, this, [this] {
        m_editor.SetPhotoAspectRatio();
        Redraw();
    });
    connect(pageColour, &QPushButton::clicked, this, &CPrintLayoutDialog::OnPageColour);
    // Goes straight into the live settings and needs no repaint. The undo and redo paths set this
    // box again in FollowRestore.
    connect(m_doubleStrip, &QCheckBox::toggled, this, [this](bool on) { m_editor.live().settings.printAsDoubleStrip = on; });
    connect(m_importBackground, &QPushButton::clicked, this, [this] { OnImport(ImageKind::Background); });
    connect(deleteBackground, &QPushButton::clicked, this, [this] { OnDelete(ImageKind::Background); });
    connect(m_importOverlay, &QPushButton::clicked, this, [this] { OnImport(ImageKind::Overlay); });
    connect(deleteOverlay, &QPushButton::clicked, this, [this] { OnDelete(ImageKind::Overlay); });
    connect(m_importLogo, &QPushButton::clicked, this, [this] { OnImport(ImageKind::Logo); });
    connect(m_showEffects, &QCheckBox::toggled, this, [this](bool on) {
        ShowEffects() = on;
        Redraw();
    });
    connect(m_undo, &QPushButton::clicked, this, [this] { FollowRestore(m_editor.Undo()); });
    connect(m_redo, &QPushButton::clicked, this, [this] { FollowRestore(m_editor.Redo()); });
    connect(save, &QPushButton::clicked, this, &CPrintLayoutDialog::OnSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &CPrintLayoutDialog::OnHelp);
    // Gives Undo and Redo their first enabled state, so it must come after both buttons are
    // created.
    Redraw();
}

// Depends on the window size and on the print size, so it runs after a resize, after a new page
// size and after an undo or redo that changed the page size.
void CPrintLayoutDialog::LayoutPrintLayoutWindow()
{
    // The lower bound keeps the height from going negative in a window under 20 pixels high; at
    // 900 the column is 880 high.
    m_column->setGeometry(kMargin, kMargin, kColumnWidth, std::max(height() - 2 * kMargin, 0));
    // The page starts right of the column of buttons, with the same margin on both sides.
    m_editor.LayoutPage(size(), kMargin + kColumnWidth + kMargin);
}

void CPrintLayoutDialog::ShowPageFields()
{
    LayoutFields::Show(m_pageWidth, m_editor.settings().printSize.w);
    LayoutFields::Show(m_pageHeight, m_editor.settings().printSize.h);
}

// Reads both fields before writing either result, so width and height keep their old values after
// a refusal.
bool CPrintLayoutDialog::ReadPageSize(int& width, int& height)
{
    double w = 0;
    double h = 0;
    if (!LayoutFields::ReadWholeInRange(m_pageWidth, 20, 10000, w) || !LayoutFields::ReadWholeInRange(m_pageHeight, 20, 10000, h))
        return false;
    // Drops the fraction, as the range check did: 1800.9 is accepted and becomes 1800, and the
    // result stays within 20 to 10000.
    width = int(w);
    height = int(h);
    return true;
}

void CPrintLayoutDialog::PaintPageColour()
{
    LayoutFields::PaintColourSample(m_colourSample, rgbOf(m_editor.settings().printBackgroundColor));
}

// Called after changes to the layout, because these can also change what can be undone or redone.
// update() merely schedules a paint, so several calls in a row cost one rendering in paintEvent.
void CPrintLayoutDialog::Redraw()
{
    m_undo->setEnabled(m_editor.history().CanUndo());
    m_redo->setEnabled(m_editor.history().CanRedo());
    update();
}

void CPrintLayoutDialog::ApplyCursor()
{
    ShowLayoutCursor(this, m_editor.CursorShown());
}

void CPrintLayoutDialog::FollowRestore(const std::optional<CPrintLayoutEditor::Restored>& restored)
{
    // Empty when there was nothing to undo or redo.
    if (!restored)
        return;
    if (restored->pageColour)
        PaintPageColour();
    // The restored print size changes the page's proportions, so the fields and the page rectangle
    // must both follow before the repaint.
    if (restored->pageSize) {
        ShowPageFields();
        LayoutPrintLayoutWindow();
    }
    // If this changes the box, its toggled handler writes the same value back into the live
    // settings.
    m_doubleStrip->setChecked(m_editor.settings().printAsDoubleStrip);
    Redraw();
}

void CPrintLayoutDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutPrintLayoutWindow();
    update();
}

void CPrintLayoutDialog::paintEvent(QPaintEvent*)
{
    const QRect page = m_editor.pageRect();
    // Skips rendering when the window leaves practically no room for the page beside the column.
    if (page.width() < 5)
        return;
    const QImage& canvas = m_editor.Render();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The canvas is scaled to the page rectangle, as the two sizes can differ.
    painter.drawImage(page, canvas);
    painter.setPen(QColor(96, 96, 96));
    // drawRect draws its right and bottom lines one pixel beyond the rectangle. For a page
    // covering x 270 to 869 the frame runs at 269 and 870, so it surrounds the picture without
    // covering its edge.
    painter.drawRect(page.adjusted(-1, -1, 0, 0));
}

void CPrintLayoutDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The editor reports whether the press changed anything to show; the cursor is refreshed
        // either way.
        if (m_editor.MousePress(event->position().toPoint(), event->modifiers() & Qt::ControlModifier))
            Redraw();
        ApplyCursor();
    }
    QDialog::mousePressEvent(event);
}

void CPrintLayoutDialog::mouseMoveEvent(QMouseEvent* event)
{
    // Arrives with and without a button held, so the repaint depends on the editor's answer. Shift
    // is passed on with each move and can be pressed or let go during a drag.
    if (m_editor.MouseMove(event->position().toPoint(), event->modifiers() & Qt::ShiftModifier))
        Redraw();
    ApplyCursor();
    QDialog::mouseMoveEvent(event);
}

void CPrintLayoutDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_editor.MouseRelease();
        // Unconditional, since the end of a drag can also change the state of the undo buttons.
        Redraw();
        ApplyCursor();
    } else if (event->button() == Qt::RightButton) {
        // The menu opens when the right button is released. This call returns after the menu and
        // any dialog it led to have closed.
        OpenContextMenu(event->position().toPoint());
    }
    QDialog::mouseReleaseEvent(event);
}

void CPrintLayoutDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OnHelp();
        return;
    }
    // Other keys keep their usual dialog meaning, such as Escape for Cancel.
    QDialog::keyPressEvent(event);
}

void CPrintLayoutDialog::OpenContextMenu(QPoint point)
{
    const QList<LayoutMenuEntry> menu = m_editor.OpenContextMenu(point);
    // Requests a repaint before the menu blocks, so that what the editor changed for this point
    // can be seen behind it.
    Redraw();
    // The menu runs its own event loop, so the flag must be set around it. It is cleared before
    // the command runs, because that may open another dialog.
    m_editor.setMenuOpen(true);
    ApplyCursor();
    // A chooser, if set, replaces the real menu and has to answer in the same way: a command
    // number, or 0 for none.
    const int command = m_menuChooser ? m_menuChooser(menu) : showMenu(this, menu);
    m_editor.setMenuOpen(false);
    ApplyCursor();
    if (command != 0)
        RunCommand(command);
}

// Handles the commands that need a dialog or a message here and passes the rest to the editor. The
// early returns matter: those handlers redraw for themselves, and the editor must not get the same
// command again.
void CPrintLayoutDialog::RunCommand(int command)
{
    switch (command) {
    case C::EditPhoto:
        OnEditPhoto();
        return;
    case C::EditCaption:
        OnEditCaption();
        return;
    case C::EditQRCode:
        OnEditQRCode();
        return;
    default:
        break;
    }
    // The add-logo commands form a table parallel to the editor's list of logo files: the third
    // command leads to OnAddLogo(2) and so to the file at index 2.
    for (int entry = 0; entry < int(std::size(C::kAddLogo)); ++entry) {
        if (command == C::kAddLogo[entry]) {
            OnAddLogo(entry);
            return;
        }
    }
    m_editor.RunCommand(command);
    Redraw();
    ApplyCursor();
}

void CPrintLayoutDialog::OnSave()
{
    m_editor.FinishSave();
    // The typed page size is checked but reaches the settings only through "Update page size".
    int width = 0;
    int height = 0;
    if (!ReadPageSize(width, height))
        return;
    // Makes exec return Accepted, on which EditPrintLayout copies the settings to its caller.
    accept();
}

void CPrintLayoutDialog::OnUpdatePageSize()
{
    int width = 0;
    int height = 0;
    if (!ReadPageSize(width, height))
        return;
    m_editor.UpdatePageSize(width, height);
    // The page rectangle has to be worked out again for the new proportions before the repaint.
    LayoutPrintLayoutWindow();
    Redraw();
}

void CPrintLayoutDialog::OnPageColour()
{
    const QColor chosen = UserPrompts::color(this, rgbOf(m_editor.settings().printBackgroundColor), QString());
    // The picker was cancelled.
    if (!chosen.isValid())
        return;
    m_editor.SetPageColour(chosen);
    PaintPageColour();
    Redraw();
}

void CPrintLayoutDialog::OnImport(ImageKind kind)
{
    // The texts for a logo or photo are the starting values; a background or an overlay replaces
    // both.
    QString title = QStringLiteral("Select photo or logo to import");
    QString filter = QStringLiteral("JPEG/PNG file (*.jpg *.png);;JPEG file (*.jpg);;PNG file (*.png)");
    if (kind == ImageKind::Background) {
        title = QStringLiteral("Select JPEG background image");
        filter = QStringLiteral("JPEG files (*.jpg)");
    } else if (kind == ImageKind::Overlay) {
        title = QStringLiteral("Select PNG overlay image");
        filter = QStringLiteral("PNG files (*.png)");
    }
    const QString source = UserPrompts::openFileName(this, title, LastImageFolder(), filter);
    if (source.isEmpty())
        return;
    // Remembered as soon as a file is picked, so it holds even if the user then declines to
    // overwrite. absolutePath has no slash at its end: /a/b/frame.png gives /a/b/.
    LastImageFolder() = QFileInfo(source).absolutePath() + u'/';
    const QString destination = m_editor.ImportDestination(kind, source);
    // Asks only if another file would be replaced. Picking the very file that is already in place
    // raises no question.
    if (QFileInfo::exists(destination) && !LayoutFiles::IsSameFile(source, destination)
        && UserPrompts::message(this, QMessageBox::Question, kEditorDisplayName,
                                destination + QStringLiteral(" exists.\n\nDo you want to overwrite it?"),
                                QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
        return;
    // An empty string means success; anything else is the text to show.
    const QString error = m_editor.Import(kind, source);
    if (!error.isEmpty())
        UserPrompts::message(this, QMessageBox::Warning, kEditorDisplayName, error);
    Redraw();
}

void CPrintLayoutDialog::OnDelete(ImageKind kind)
{
    // Reached for a background or an overlay, the kinds that have a Delete button; no source file
    // is involved, so none is passed.
    const QString path = m_editor.ImportDestination(kind, {});
    if (!QFileInfo::exists(path))
        return;
    const QString name = QFileInfo(path).fileName();
    // The question is explicit because the file itself is removed from disk, which Undo does not
    // bring back.
    if (UserPrompts::message(this, QMessageBox::Question, kEditorDisplayName,
                             QStringLiteral("Are you sure you want to delete the ") + name
                                 + QStringLiteral(" image?\n\nThis will permanently delete the file:\n") + path
                                 + QStringLiteral("\nand cannot be undone."),
                             QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!m_editor.DeletePageImage(kind))
        UserPrompts::message(this, QMessageBox::Warning, kEditorDisplayName, QStringLiteral("Error deleting file"));
    Redraw();
}

void CPrintLayoutDialog::OnEditPhoto()
{
    const int index = m_editor.EditedPhoto();
    // A negative index means that there is no photo to edit.
    if (index < 0)
        return;
    CPhotoPosEffectsDialog dialog(this, m_editor.settings().print_layout[index], m_topLeftPhotoPos);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // dialog.photo holds the centre again at this point, whichever position mode was used.
    m_editor.ApplyPhoto(index, dialog.photo);
    Redraw();
}

void CPrintLayoutDialog::OnEditCaption()
{
    const int index = m_editor.EditedCaption();
    if (index < 0)
        return;
    // The caption comes through CaptionForDialog and not straight from the settings, unlike the
    // photo and the QR code.
    CEditCaptionDlg dialog(this, m_editor.CaptionForDialog(index));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_editor.ApplyCaption(index, dialog.caption);
    Redraw();
}

void CPrintLayoutDialog::OnEditQRCode()
{
    const int index = m_editor.EditedQRCode();
    if (index < 0)
        return;
    // The dialog copies the element, so the settings do not change until ApplyQRCode.
    CEditQRCodeDialog dialog(this, m_editor.settings().print_QR_codes[index]);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_editor.ApplyQRCode(index, dialog.code);
    Redraw();
}

void CPrintLayoutDialog::OnAddLogo(int entry)
{
    // The command table has a fixed length, while the number of logo files varies, so a command
    // may have no file.
    if (entry >= m_editor.logoFiles().size())
        return;
    const QString error = m_editor.AddImageItem(m_editor.logoFiles()[entry], false);
    if (!error.isEmpty())
        UserPrompts::message(this, QMessageBox::Warning, kEditorDisplayName, error);
    Redraw();
}

// Shared by the Help button and the F1 key.
void CPrintLayoutDialog::OnHelp()
{
    OpenOnlineHelp(QStringLiteral("print_layout_editor.htm"));
}
