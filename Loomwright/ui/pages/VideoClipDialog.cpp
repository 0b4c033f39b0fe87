/*
 * Edits one clip through a working copy, m_clip, that fills the fields and supplies the fallback
 * for fields that hold no number. The fields are read in two ways: TypedClip() tolerates
 * unfinished input and feeds the enabling rule, the duration label and the swap buttons, while
 * ReadControls() validates and is used only by accept(). A swap updates m_clip and reloads the
 * fields from it, so m_clip can change before OK. Clip() is therefore meaningful only once the
 * dialog has been accepted.
 */
#include "ui/pages/VideoClipDialog.h"

#include "pages/EditListClips.h"
#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"
#include "ui/pages/PageFields.h"
#include "ui/sheet/FieldValidator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PageFields;

// Copies the clip, so the caller's object is never written to. CreateControls() has to run before
// LoadControls(), which dereferences every field.
CVideoClipDialog::CVideoClipDialog(QWidget* parent, const CVideoEditListItem& clip, int videoDuration)
    : QDialog(parent)
    , m_clip(clip)
    , m_videoDuration(videoDuration)
{
    setObjectName(QStringLiteral("200"));
    setWindowTitle(QStringLiteral("Video Clip"));
    CreateControls();
    LoadControls();
}

void CVideoClipDialog::CreateControls()
{
    // Qt's default Tab order follows the order in which the controls are created, not their place
    // in the grid. Tab thus runs through the start transform and its five fields before it reaches
    // the swap button and the end transform. Moving a line here changes the keyboard order.
    m_startTime = numberEdit(this, "1106");
    QPushButton* swapTimes = button(this, "1016", QStringLiteral("<-Swap->"));
    m_endTime = numberEdit(this, "1107");
    m_startSpeed = numberEdit(this, "1108");
    QPushButton* swapSpeeds = button(this, "1017", QStringLiteral("<-Swap->"));
    m_endSpeed = numberEdit(this, "1109");
    m_startTransform = checkBox(this, "1167", QStringLiteral("Start transform"));
    m_startX = numberEdit(this, "1110");
    m_startY = numberEdit(this, "1111");
    m_startScaleX = numberEdit(this, "1112");
    m_startScaleY = numberEdit(this, "1113");
    m_startRotation = numberEdit(this, "1118");
    QPushButton* swapTransforms = button(this, "1060", QStringLiteral("<- Swap ->"));
    m_endTransform = checkBox(this, "1168", QStringLiteral("End transform"));
    m_endX = numberEdit(this, "1114");
    m_endY = numberEdit(this, "1115");
    m_endScaleX = numberEdit(this, "1116");
    m_endScaleY = numberEdit(this, "1117");
    m_endRotation = numberEdit(this, "1119");
    m_duration = new QLabel(this);
    m_duration->setObjectName(QStringLiteral("1202"));

    // Start on the left, end on the right, the swap buttons between them.
    auto* grid = new QGridLayout;
    // Puts two labelled fields side by side in one grid cell. The calls below give no text for the
    // first label because the "x=" already stands in the grid column to the left.
    const auto pair = [this](const QString& x, QLineEdit* first, const QString& y, QLineEdit* second) {
        auto* row = new QHBoxLayout;
        row->addWidget(label(this, x, first));
        row->addWidget(first);
        row->addWidget(label(this, y, second));
        row->addWidget(second);
        row->addStretch();
        return row;
    };
    grid->addWidget(label(this, QStringLiteral("Start time (secs):"), m_startTime), 0, 0);
    grid->addWidget(m_startTime, 0, 1);
    grid->addWidget(swapTimes, 0, 2);
    grid->addWidget(label(this, QStringLiteral("End time (secs):"), m_endTime), 0, 3);
    grid->addWidget(m_endTime, 0, 4);
    grid->addWidget(label(this, QStringLiteral("Start speed:"), m_startSpeed), 1, 0);
    grid->addWidget(m_startSpeed, 1, 1);
    grid->addWidget(swapSpeeds, 1, 2);
    grid->addWidget(label(this, QStringLiteral("End speed:"), m_endSpeed), 1, 3);
    grid->addWidget(m_endSpeed, 1, 4);
    grid->addWidget(m_startTransform, 2, 0, 1, 2);
    grid->addWidget(swapTransforms, 2, 2);
    grid->addWidget(m_endTransform, 2, 3, 1, 2);
    grid->addWidget(label(this, QStringLiteral("Start position: x="), m_startX), 3, 0);
    grid->addLayout(pair(QString(), m_startX, QStringLiteral("y="), m_startY), 3, 1);
    grid->addWidget(label(this, QStringLiteral("End position: x="), m_endX), 3, 3);
    grid->addLayout(pair(QString(), m_endX, QStringLiteral("y="), m_endY), 3, 4);
    grid->addWidget(label(this, QStringLiteral("Start scale:     x="), m_startScaleX), 4, 0);
    grid->addLayout(pair(QString(), m_startScaleX, QStringLiteral("y="), m_startScaleY), 4, 1);
    grid->addWidget(label(this, QStringLiteral("End scale:     x="), m_endScaleX), 4, 3);
    grid->addLayout(pair(QString(), m_endScaleX, QStringLiteral("y="), m_endScaleY), 4, 4);
    grid->addWidget(label(this, QStringLiteral("Start rotation:"), m_startRotation), 5, 0);
    grid->addWidget(m_startRotation, 5, 1, Qt::AlignLeft);
    grid->addWidget(label(this, QStringLiteral("End rotation:"), m_endRotation), 5, 3);
    grid->addWidget(m_endRotation, 5, 4, Qt::AlignLeft);
    // The rows below the check boxes have no swap button, and this width keeps the start and end
    // halves apart even if the buttons become narrow.
    grid->setColumnMinimumWidth(2, 24);

    auto* notes = new QLabel(QStringLiteral("The speed changes evenly from the start speed to the end speed: below 1 "
                                            "the clip plays slower, above 1 faster.\nA transform moves, scales and "
                                            "turns the video at that end of the clip. Positions are relative to the "
                                            "centre of the video; a negative scale mirrors it."),
                             this);
    notes->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_duration);
    layout->addWidget(notes);
    layout->addWidget(okCancel(this));

    // The three buttons share one path and differ only in the function that exchanges the values
    // in the clip.
    connect(swapTimes, &QPushButton::clicked, this, [this] { Swap(&SwapClipTimes); });
    connect(swapSpeeds, &QPushButton::clicked, this, [this] { Swap(&SwapClipSpeeds); });
    connect(swapTransforms, &QPushButton::clicked, this, [this] { Swap(&SwapClipTransforms); });
    // clicked is emitted for the user's clicks but not for setChecked(), so LoadControls() can set
    // the boxes without running the rule on half-filled fields. It calls ApplyRule() itself at the
    // end.
    for (QCheckBox* box : {m_startTransform, m_endTransform})
        connect(box, &QCheckBox::clicked, this, &CVideoClipDialog::ApplyRule);
    // editingFinished comes on Return or when the field loses focus, not on each keystroke and not
    // after setText(). The duration therefore stays as it was while a number is being typed, and
    // code that fills the fields has to call ShowDuration() itself.
    for (QLineEdit* field : {m_startTime, m_endTime, m_startSpeed, m_endSpeed})
        connect(field, &QLineEdit::editingFinished, this, &CVideoClipDialog::ShowDuration);
}

void CVideoClipDialog::LoadControls()
{
    showNumber(m_startTime, m_clip.startTime);
    showNumber(m_endTime, m_clip.endTime);
    showNumber(m_startSpeed, m_clip.startSpeed);
    showNumber(m_endSpeed, m_clip.endSpeed);
    m_startTransform->setChecked(m_clip.startXform);
    showNumber(m_startX, m_clip.startXformX);
    showNumber(m_startY, m_clip.startXformY);
    showNumber(m_startScaleX, m_clip.startXformSX);
    showNumber(m_startScaleY, m_clip.startXformSY);
    showNumber(m_startRotation, m_clip.startXformRotation);
    m_endTransform->setChecked(m_clip.endXform);
    showNumber(m_endX, m_clip.endXformX);
    showNumber(m_endY, m_clip.endXformY);
    showNumber(m_endScaleX, m_clip.endXformSX);
    showNumber(m_endScaleY, m_clip.endXformSY);
    showNumber(m_endRotation, m_clip.endXformRotation);
    // Both calls read the fields back through TypedClip(), so they come after every field and
    // check box has been filled.
    ApplyRule();
    ShowDuration();
}

// The strict reading for OK. The && chain stops at the first refused field, so the user deals with
// one field at a time, in the order written here. On false the clip may be partly filled, which is
// why accept() passes a local copy and drops it.
bool CVideoClipDialog::ReadControls(FieldValidator& check, CVideoEditListItem& clip) const
{
    clip.startXform = m_startTransform->isChecked();
    clip.endXform = m_endTransform->isChecked();
    return take(anyReal(check, m_startTime), clip.startTime) && take(anyReal(check, m_endTime), clip.endTime)
        && take(anyReal(check, m_startSpeed), clip.startSpeed) && take(anyReal(check, m_endSpeed), clip.endSpeed)
        && take(anyReal(check, m_startX), clip.startXformX) && take(anyReal(check, m_startY), clip.startXformY)
        && take(anyReal(check, m_startScaleX), clip.startXformSX) && take(anyReal(check, m_startScaleY), clip.startXformSY)
        && take(anyReal(check, m_startRotation), clip.startXformRotation) && take(anyReal(check, m_endX), clip.endXformX)
        && take(anyReal(check, m_endY), clip.endXformY) && take(anyReal(check, m_endScaleX), clip.endXformSX)
        && take(anyReal(check, m_endScaleY), clip.endXformSY) && take(anyReal(check, m_endRotation), clip.endXformRotation);
}

// Starts from m_clip, so whatever the dialog has no field for is carried along unchanged. It
// reports nothing to the user and can be called at any moment, even with a field half typed.
CVideoEditListItem CVideoClipDialog::TypedClip() const
{
    CVideoEditListItem clip = m_clip;
    // Pairs each field with the member it fills in the local copy, leaving m_clip untouched. A new
    // numeric field needs an entry here as well as in LoadControls() and ReadControls(); without
    // one, a swap would put its old value back over the typed one.
    const std::pair<QLineEdit*, double*> fields[] = {
        {m_startTime, &clip.startTime},      {m_endTime, &clip.endTime},        {m_startSpeed, &clip.startSpeed},
        {m_endSpeed, &clip.endSpeed},        {m_startX, &clip.startXformX},     {m_startY, &clip.startXformY},
        {m_startScaleX, &clip.startXformSX}, {m_startScaleY, &clip.startXformSY}, {m_startRotation, &clip.startXformRotation},
        {m_endX, &clip.endXformX},           {m_endY, &clip.endXformY},         {m_endScaleX, &clip.endXformSX},
        {m_endScaleY, &clip.endXformSY},     {m_endRotation, &clip.endXformRotation},
    };
    // The member's present value serves as the fallback: with a start time of 2.5 in m_clip,
    // typing "abc" yields 2.5 and typing 4 yields 4.
    for (const auto& [field, value] : fields)
        *value = typedReal(field, *value);
    clip.startXform = m_startTransform->isChecked();
    clip.endXform = m_endTransform->isChecked();
    return clip;
}

// Works from the controls as they stand rather than from m_clip, so a check box that was just
// clicked already counts.
void CVideoClipDialog::ApplyRule()
{
    apply(this, VideoClipRule(TypedClip()));
}

void CVideoClipDialog::ShowDuration()
{
    m_duration->setText(ClipDurationText(TypedClip()));
}

// Takes the typed values into m_clip first, so edits not yet confirmed take part in the swap
// instead of being overwritten by the reload. If 3 was typed over a loaded 2, the function works
// on 3. A field that holds no number gets its earlier value back on screen. LoadControls() then
// refreshes the enabling rule and the duration too.
void CVideoClipDialog::Swap(void (*swap)(CVideoEditListItem&))
{
    m_clip = TypedClip();
    swap(m_clip);
    LoadControls();
}

// Checks in three stages: each field on its own, then the clip as a whole, then its times against
// the video length. Each early return leaves the dialog open and m_clip as it was.
void CVideoClipDialog::accept()
{
    CVideoEditListItem clip = m_clip;
    FieldValidator check(this);
    if (!ReadControls(check, clip))
        return;
    // An empty optional means there is no objection. A refusal cannot be overridden, so it comes
    // before the question, which the user may answer with Yes.
    if (const std::optional<QString> refusal = ClipRefusal(clip)) {
        UserPrompts::message(this, QMessageBox::Critical, kEditorDisplayName, *refusal);
        return;
    }
    if (const std::optional<QString> question = ClipBeyondVideoQuestion(clip, m_videoDuration)) {
        if (UserPrompts::message(this, QMessageBox::Question, kEditorDisplayName, *question,
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
    }
    // The only place where validated values reach m_clip. It comes before QDialog::accept() so
    // that Clip() is already right when the accepted signal is emitted.
    m_clip = clip;
    QDialog::accept();
}
