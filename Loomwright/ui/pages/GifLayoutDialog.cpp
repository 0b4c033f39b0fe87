/*
 * Edits the layout of an animated GIF, its size, the photo's bounding box and the cropping, beside
 * a preview of its frames. The dialog works on its own copy of the settings, and the mode selects
 * which GIF's values in that copy are shown and changed. RefreshGifPreview reads the fields, scans
 * for the frames and gives the resulting plan to both the list and the composer. From then on the
 * list's current row drives the preview: a click, a refresh and a tick of the playback timer all
 * change the row, and that change draws the frame.
 */
#include "ui/pages/GifLayoutDialog.h"

#include "gif/GifFrameListModel.h"
#include "platform/KnownFolders.h"
#include "touchscreen/ScreenFolder.h"
#include "ui/OnlineHelp.h"
#include "ui/pages/GifPreviewWidget.h"
#include "ui/pages/PageFields.h"
#include "ui/sheet/FieldValidator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

using namespace PageFields;

namespace {

// A number kept with its fraction whose whole part must lie in the range.
bool readWholePart(FieldValidator& check, QLineEdit* field, double minimum, double maximum, double& target)
{
    // The number is written to the target before its range is checked, so the target holds it even
    // when false is returned. The fraction is cut off for the check alone: for a width from 10 to
    // 10000, 10000.7 passes and is kept as 10000.7, while 9.9 counts as 9 and is refused.
    if (!take(anyReal(check, field), target))
        return false;
    const double whole = std::trunc(target);
    return check.require(whole >= minimum && whole <= maximum, field,
                         QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum));
}

QString silhouettePath()
{
    return KnownFolders::programFolder(QStringLiteral("loomwright")) + QStringLiteral("/silhouette.png");
}

} // namespace

CGifLayoutDialog::CGifLayoutDialog(QWidget* parent, const CPhotoboothSettings& settings, GifLayoutMode mode)
    : QDialog(parent)
    , m_settings(settings)
    , m_mode(mode)
    , m_screenFolder(ScreenFolderOf(settings))
{
    setObjectName(QStringLiteral("145"));
    setWindowTitle(GifLayoutTitle(mode, m_screenFolder));
    setWindowState(Qt::WindowMaximized);
    // The values are limited before anything reads them, so the timer, the fields and the first
    // preview start from the same limited copy.
    LimitGifLayoutSettings(m_settings, m_mode);
    CreateControls();
    // Seconds become whole milliseconds: 0.25 gives 250, and 0.0005 gives 0, which is raised to 1.
    // The upper limit keeps the conversion to int in range. The timer comes from CreateControls,
    // so this cannot move above that call.
    const double interval = std::floor(GifPlaybackIntervalOf(m_settings, m_mode) * 1000);
    m_timer->setInterval(int(std::clamp(interval, 1.0, double(INT_MAX))));
    LoadControls();
    // Comes last because it reads the fields that LoadControls has just filled.
    RefreshGifPreview();
}

CGifLayoutDialog::~CGifLayoutDialog() = default;

void CGifLayoutDialog::CreateControls()
{
    QFormLayout* form = formLayout();
    m_width = numberEdit(this, "1051");
    form->addRow(QStringLiteral("GIF width in pixels:"), m_width);
    m_height = numberEdit(this, "1052");
    form->addRow(QStringLiteral("GIF height in pixels:"), m_height);
    m_boxLeft = numberEdit(this, "1053");
    form->addRow(QStringLiteral("Photo bounding box left:"), m_boxLeft);
    m_boxTop = numberEdit(this, "1054");
    form->addRow(QStringLiteral("Photo bounding box top:"), m_boxTop);
    m_boxWidth = numberEdit(this, "1055");
    form->addRow(QStringLiteral("Photo bounding box width:"), m_boxWidth);
    m_boxHeight = numberEdit(this, "1056");
    form->addRow(QStringLiteral("Photo bounding box height:"), m_boxHeight);
    m_cropToFit = checkBox(this, "1108", QStringLiteral("Crop photo to bounding box"));
    form->addRow(m_cropToFit);

    m_frames = new GifFrameListModel(this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("1059"));
    m_list->setModel(m_frames);
    // Equal row heights let the view measure one item instead of all of them.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    QLabel* listLabel = label(this, QStringLiteral("Overlays and backgrounds:"), m_list);

    QPushButton* refresh = button(this, "1016", QStringLiteral("Refresh"));
    m_play = button(this, "1060", QStringLiteral("Play"));
    auto* actions = new QHBoxLayout;
    actions->addWidget(refresh);
    actions->addWidget(m_play);
    actions->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("1119"));

    auto* side = new QVBoxLayout;
    side->addLayout(form);
    side->addWidget(listLabel);
    // The list takes the spare height of the side column; the fields and buttons keep theirs.
    side->addWidget(m_list, 1);
    side->addLayout(actions);
    side->addWidget(buttons);

    m_preview = new GifPreviewWidget(this);
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addWidget(m_preview, 1);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CGifLayoutDialog::OnTick);
    // The one link from the list to the preview. It passes -1 when no row is current.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { ShowGifFrame(current.isValid() ? current.row() : -1); });
    connect(refresh, &QPushButton::clicked, this, &CGifLayoutDialog::RefreshGifPreview);
    connect(m_play, &QPushButton::clicked, this, &CGifLayoutDialog::OnPlay);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGifLayoutDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGifLayoutDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { OpenOnlineHelp(QStringLiteral("gif_layout_editor.htm")); });
}

void CGifLayoutDialog::LoadControls()
{
    // The mode picks the size and box; ReadControls writes to the same places.
    const CGSize& size = GifFrameSizeOf(m_settings, m_mode);
    const CGRect& box = GifPhotoRectOf(m_settings, m_mode);
    showNumber(m_width, size.w);
    showNumber(m_height, size.h);
    showNumber(m_boxLeft, box.x);
    showNumber(m_boxTop, box.y);
    showNumber(m_boxWidth, box.w);
    showNumber(m_boxHeight, box.h);
    m_cropToFit->setChecked(GifPhotoCropToFitOf(m_settings, m_mode));
}

bool CGifLayoutDialog::ReadControls(FieldValidator& check)
{
    // These are references into the dialog's copy, so each accepted number is in m_settings at
    // once. Reading stops at the first refused field, and the cropping is taken over only after
    // all six numbers have passed.
    CGSize& size = GifFrameSizeOf(m_settings, m_mode);
    CGRect& box = GifPhotoRectOf(m_settings, m_mode);
    if (!(readWholePart(check, m_width, 10, 10000, size.w) && readWholePart(check, m_height, 10, 10000, size.h)
          && readWholePart(check, m_boxLeft, 0, 10000, box.x) && readWholePart(check, m_boxTop, 0, 10000, box.y)
          && readWholePart(check, m_boxWidth, 0, 10000, box.w) && readWholePart(check, m_boxHeight, 0, 10000, box.h)))
        return false;
    GifPhotoCropToFitOf(m_settings, m_mode) = m_cropToFit->isChecked();
    return true;
}

void CGifLayoutDialog::RefreshGifPreview()
{
    // The row is noted before the list gets its new plan, so the same frame can be chosen again;
    // with no current row the first frame is used.
    const int selected = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : 0;
    FieldValidator check(this);
    // The typed numbers must reach m_settings before the scan, which works from those settings.
    ReadControls(check);
    const GifFramePlan plan = GifFramePlan::Scan(m_settings, m_mode, m_screenFolder, silhouettePath());
    // Composer and list get the same plan, so a row number in the list is also the frame number
    // for Compose.
    m_composer = std::make_unique<GifFrameComposer>(plan);
    m_frames->SetPlan(plan);
    // Selecting the frame shows it.
    if (selected < m_frames->rowCount())
        m_list->setCurrentIndex(m_frames->index(selected));
    else
        ShowGifFrame(-1);
}

QImage CGifLayoutDialog::ShownFrame() const
{
    return m_preview->Frame();
}

void CGifLayoutDialog::ShowGifFrame(int index)
{
    // Until the first refresh has made a composer, the preview gets an empty image.
    m_preview->SetFrame(m_composer ? m_composer->Compose(index) : QImage());
}

void CGifLayoutDialog::OnPlay()
{
    // The timer's state is the only record of whether playback runs, and the button text follows
    // it.
    if (m_timer->isActive()) {
        m_timer->stop();
        m_play->setText(QStringLiteral("Play"));
        return;
    }
    m_timer->start();
    m_play->setText(QStringLiteral("Stop"));
}

void CGifLayoutDialog::OnTick()
{
    const int count = m_frames->rowCount();
    // Also keeps the remainder below from dividing by zero.
    if (count == 0)
        return;
    // With no current row the count starts at -1, so the next frame is 0. After the last frame it
    // wraps round: with five frames, row 4 is followed by (4 + 1) % 5 = 0.
    const int current = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
    const QModelIndex next = m_frames->index((current + 1) % count);
    m_list->setCurrentIndex(next);
    m_list->scrollTo(next);
}

void CGifLayoutDialog::accept()
{
    FieldValidator check(this);
    // A refused number keeps the dialog open, and a running playback goes on.
    if (!ReadControls(check))
        return;
    m_timer->stop();
    QDialog::accept();
}

void CGifLayoutDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenOnlineHelp(QStringLiteral("gif_layout_editor.htm"));
        return;
    }
    QDialog::keyPressEvent(event);
}
