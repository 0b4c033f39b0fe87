/*
 * Fits props to a sample face with two sliders and renames the prop files when the user saves.
 * Choosing a list row loads that entry's size code into the sliders; moving a slider builds a new
 * code, composes the preview from it and hands it to m_editor, whose entry names are then copied
 * back into the list. OnSave() and reject() are the two ways out, and reject() can turn into a
 * save. The picture's place is worked out both in LayoutPropWindow() and in paintEvent(), and the
 * two must agree.
 */
#include "ui/props/PropEditorDialog.h"

#include "model/PhotoboothSettings.h"
#include "props/SamplePortrait.h"
#include "ui/DisplayName.h"
#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace {

constexpr int kMargin = 10;
constexpr int kListWidth = 300;
constexpr int kSliderThickness = 28;

// The parent owns the button, so no caller deletes it.
QPushButton* button(QWidget* parent, const char* id, const char* text)
{
    auto* created = new QPushButton(QLatin1String(text), parent);
    created->setObjectName(QLatin1String(id));
    return created;
}

} // namespace

CPropEditorDialog::CPropEditorDialog(QWidget* parent, const QString& propsFolder)
    : QDialog(parent)
    , m_editor(propsFolder)
    , m_portrait(SamplePortrait())
    , m_preview(m_portrait)
{
    setWindowTitle(QStringLiteral("Virtual Prop Size/Position Editor"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1081"));
    m_height = new QSlider(Qt::Vertical, this);
    m_height->setObjectName(QStringLiteral("1114"));
    m_height->setRange(0, 100);
    // The top is 0, as the prop moves down when the value grows.
    m_height->setInvertedAppearance(true);
    m_size = new QSlider(Qt::Horizontal, this);
    m_size->setObjectName(QStringLiteral("1113"));
    m_size->setRange(5, 100);
    m_save = button(this, "1", "Save");
    m_save->setDefault(true);
    m_cancel = button(this, "2", "Cancel");
    // With autoDefault off, Cancel and Help do not become the default button when they get the
    // focus, so Enter still saves.
    m_cancel->setAutoDefault(false);
    m_help = button(this, "1119", "Help");
    m_help->setAutoDefault(false);

    for (const CPropEditor::Entry& entry : m_editor.entries())
        m_list->addItem(entry.name);
    // The rows are added before this connection and the first one is selected after it, so
    // setCurrentRow(0) runs OnSelchangePropList() and fills the sliders and the preview. With no
    // entries, the dialog opens on the bare portrait.
    connect(m_list, &QListWidget::currentRowChanged, this, &CPropEditorDialog::OnSelchangePropList);
    connect(m_height, &QSlider::valueChanged, this, &CPropEditorDialog::DrawPropPreview);
    connect(m_size, &QSlider::valueChanged, this, &CPropEditorDialog::DrawPropPreview);
    connect(m_save, &QPushButton::clicked, this, &CPropEditorDialog::OnSave);
    connect(m_cancel, &QPushButton::clicked, this, &CPropEditorDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [] { OpenOnlineHelp(QStringLiteral("virtual_prop_editor.htm")); });
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);

    // This gives 620 x 465. At that width the preview area still has 620 - 358 - 10 = 252 pixels.
    setMinimumSize(2 * (kMargin + kListWidth), 3 * (kMargin + kListWidth) / 2);
    resize(1400, 900);
    setWindowState(Qt::WindowMaximized);
}

void CPropEditorDialog::EditProps(QWidget* parent, const CPhotoboothSettings& settings)
{
    // Outside Windows, QFileInfo does not take a backslash as a separator, so
    // C:\event\settings.xml becomes C:/event/settings.xml before the folder is cut from it.
    const QString path = QString(settings.settingsPath).replace(u'\\', u'/');
    CPropEditorDialog dialog(parent, path.isEmpty() ? QString() : QFileInfo(path).absolutePath());
    dialog.exec();
}

void CPropEditorDialog::LayoutPropWindow()
{
    const QSize client = size();
    const QSize buttonSize = m_save->sizeHint().expandedTo({84, 28});
    // In a 1400 x 900 window with buttons of 84 x 28 the row starts at 862 and the buttons end at
    // x = 282. The size slider shares part of that height but starts at x = 358 or further right,
    // so they do not meet.
    const int rowTop = client.height() - kMargin - buttonSize.height();
    int left = kMargin;
    for (QPushButton* b : {m_save, m_cancel, m_help}) {
        b->setGeometry(left, rowTop, buttonSize.width(), buttonSize.height());
        left += buttonSize.width() + kMargin;
    }
    m_list->setGeometry(kMargin, kMargin, kListWidth, std::max(rowTop - 2 * kMargin, 40));
    const QRect area = PreviewArea();
    // The sliders follow the scaled picture and not the whole area, so each is as long as the side
    // it runs along. The same scaling and centring stand in paintEvent(); change both together.
    const QSize shown = m_preview.size().scaled(area.size(), Qt::KeepAspectRatio);
    const int previewTop = area.top() + (area.height() - shown.height()) / 2;
    const int previewLeft = area.left() + (area.width() - shown.width()) / 2;
    m_height->setGeometry(m_list->geometry().right() + 1 + kMargin, previewTop, kSliderThickness, shown.height());
    m_size->setGeometry(previewLeft, area.bottom() + 1 + kMargin / 2, shown.width(), kSliderThickness);
}

// Leaves room for the list and the height slider on the left and for the size slider below: 1400 x
// 900 gives an area of 1032 x 842 at (358, 10). The lower limit of 1 keeps the rectangle from
// becoming empty in a tiny window.
QRect CPropEditorDialog::PreviewArea() const
{
    const int left = kMargin + kListWidth + kMargin + kSliderThickness + kMargin;
    const int bottom = height() - kMargin - kSliderThickness - kMargin;
    return {left, kMargin, std::max(width() - left - kMargin, 1), std::max(bottom - kMargin, 1)};
}

void CPropEditorDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutPropWindow();
    update();
}

void CPropEditorDialog::paintEvent(QPaintEvent*)
{
    const QRect area = PreviewArea();
    const QSize shown = m_preview.size().scaled(area.size(), Qt::KeepAspectRatio);
    const QRect target(area.left() + (area.width() - shown.width()) / 2, area.top() + (area.height() - shown.height()) / 2,
                       shown.width(), shown.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_preview);
}

void CPropEditorDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OpenOnlineHelp(QStringLiteral("virtual_prop_editor.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}

// If the sliders were not blocked, setting the height would run DrawPropPreview() with the new
// height and the previous entry's size, and that mixed code would be applied to the entry just
// selected.
void CPropEditorDialog::OnSelchangePropList()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    const PropNames::SizeCode code = m_editor.Select(row);
    {
        // Both sliders take the entry's code before the preview is drawn once.
        const QSignalBlocker heightBlocker(m_height);
        const QSignalBlocker sizeBlocker(m_size);
        m_height->setValue(CPropEditor::HeightPosition(code));
        m_size->setValue(CPropEditor::SizePosition(code));
    }
    // Needed because the blocked sliders announced nothing.
    DrawPropPreview();
}

void CPropEditorDialog::DrawPropPreview()
{
    // The code is read from both sliders each time, so one slot serves either of them.
    const PropNames::SizeCode code = CPropEditor::CodeOf(m_height->value(), m_size->value());
    m_preview = m_editor.Preview(m_portrait, code);
    if (m_editor.ApplyCode(code)) {
        const QSignalBlocker blocker(m_list);
        // Rewrites just the rows whose text differs. The blocker silences the list widget but not
        // its model, so the view still repaints.
        for (int row = 0; row < m_list->count(); ++row) {
            if (m_list->item(row)->text() != m_editor.entries()[row].name)
                m_list->item(row)->setText(m_editor.entries()[row].name);
        }
    }
    update();
}

void CPropEditorDialog::OnSave()
{
    // A file that could not be renamed keeps its name; the operator sees the list as it was.
    m_editor.Save();
    accept();
}

// Escape and the window's close button arrive here as well as Cancel. Returning without calling
// the base class keeps the dialog open, which is how an answer other than Yes or No leaves the
// user in the editor.
void CPropEditorDialog::reject()
{
    if (m_editor.HasChanges()) {
        const QMessageBox::StandardButton answer =
            UserPrompts::message(this, QMessageBox::NoIcon, kEditorDisplayName, QStringLiteral("Save changes?"),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) {
            OnSave();
            return;
        }
        if (answer != QMessageBox::No)
            return;
    }
    QDialog::reject();
}
