/*
 * Shows and stores the video options of the settings that the page is given. loadControls copies
 * them into the controls and storeControls checks the numbers and copies everything back.
 * StoreChoices, the part that needs no check, also serves ApplyRule, which builds a preview of the
 * settings from the unsaved controls and adapts the page to it. The clip list and the effect's
 * details are edited in dialogs of their own.
 */
#include "ui/pages/VideoSettingsDialog.h"

#include "pages/VideoPageRules.h"
#include "touchscreen/ScreenFolder.h"
#include "ui/OnlineHelp.h"
#include "ui/pages/PageFields.h"
#include "ui/pages/VideoEditListDialog.h"
#include "ui/pages/VideoEffectsSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace PageFields;

namespace {

// Makes a wrapping label without text, with the number as its object name.
QLabel* note(QWidget* parent, int id)
{
    auto* text = new QLabel(parent);
    text->setObjectName(QString::number(id));
    text->setWordWrap(true);
    return text;
}

} // namespace

CVideoSettingsDialog::CVideoSettingsDialog(CPhotoboothSettings& settings, QWidget* parent)
    : SettingsPage(QStringLiteral("Videos"), settings, parent)
{
    setObjectName(QStringLiteral("196"));
    // loadControls fills the controls and so must come second. Being virtual, it resolves to this
    // class's version while the constructor runs, even in a derived class.
    CreateControls();
    loadControls();
}

void CVideoSettingsDialog::CreateControls()
{
    QFormLayout* capture = formLayout();
    m_enable = checkBox(this, "1038", QStringLiteral("Create video, output folder:"));
    m_outputFolder = list(this, "1195", VideoOutputFolders());
    capture->addRow(m_enable, m_outputFolder);
    m_saveOriginal = checkBox(this, "1224", QStringLiteral("Save copy of original video"));
    capture->addRow(m_saveOriginal);
    m_hideInReady = checkBox(this, "1193", QStringLiteral("Hide live view in ready screen"));
    capture->addRow(m_hideInReady);
    m_hideDuringCapture = checkBox(this, "1167", QStringLiteral("Hide live view during countdown and video capture"));
    capture->addRow(m_hideDuringCapture);
    m_captureAudio = checkBox(this, "1108", QStringLiteral("Capture audio with video"));
    capture->addRow(m_captureAudio);
    m_guestbook = checkBox(this, "1221", QStringLiteral("Audio guestbook mode, min duration:"));
    m_guestbookMinDuration = numberEdit(this, "1106");
    capture->addRow(m_guestbook, m_guestbookMinDuration);
    m_spinner = checkBox(this, "1154", QStringLiteral("Spinner auto start mode"));
    capture->addRow(m_spinner);
    m_stabilization = checkBox(this, "1168", QStringLiteral("Use image stabilization if available"));
    QLabel* backCameras = label(this, QStringLiteral("only available when using back cameras"));
    backCameras->setObjectName(QStringLiteral("1219"));
    capture->addRow(m_stabilization, backCameras);
    m_countdownText = edit(this, "1027");
    // Room for about 30 characters in the field's own font: an x of 7 pixels gives a minimum of
    // 210.
    m_countdownText->setMinimumWidth(m_countdownText->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 30);
    capture->addRow(QStringLiteral("Countdown text:"), m_countdownText);
    m_countdown = numberEdit(this, "1033");
    capture->addRow(QStringLiteral("Countdown (secs):"), m_countdown);
    m_duration = numberEdit(this, "1034");
    capture->addRow(QStringLiteral("Duration (secs):"), m_duration);
    m_frameRate = list(this, "1218", VideoFrameRates());
    capture->addRow(QStringLiteral("Frame rate (fps):"), m_frameRate);

    QFormLayout* output = formLayout();
    m_sizeMode = list(this, "1169", VideoSizeModes());
    output->addRow(QStringLiteral("Output video size:"), m_sizeMode);
    m_width = numberEdit(this, "1103");
    QLabel* widthLabel = label(this, QStringLiteral("Max width (pixels):"), m_width);
    widthLabel->setObjectName(QStringLiteral("1215"));
    output->addRow(widthLabel, m_width);
    m_height = numberEdit(this, "1104");
    QLabel* heightLabel = label(this, QStringLiteral("Max height (pixels):"), m_height);
    heightLabel->setObjectName(QStringLiteral("1216"));
    output->addRow(heightLabel, m_height);
    m_customEditList = checkBox(this, "1044", QStringLiteral("Custom edit list"));
    QPushButton* editList = button(this, "1016", QStringLiteral("Edit..."));
    output->addRow(m_customEditList, editList);
    m_boomerang = checkBox(this, "1040", QStringLiteral("Boomerang (forward/backward)"));
    output->addRow(m_boomerang);
    m_loops = numberEdit(this, "1045");
    output->addRow(QStringLiteral("Number of loops:"), m_loops);
    m_speed = numberEdit(this, "1046");
    output->addRow(QStringLiteral("Playback speed:"), m_speed);
    m_effect = list(this, "1217", VideoPresetEffects());
    QPushButton* effects = button(this, "1060", QStringLiteral("Settings..."));
    auto* effectRow = new QHBoxLayout;
    effectRow->addWidget(m_effect);
    effectRow->addWidget(effects);
    output->addRow(QStringLiteral("Effects:"), effectRow);
    m_displayConfirmation = checkBox(this, "1194", QStringLiteral("Display confirmation screen, timeout in secs (0=disable):"));
    m_confirmationTimeout = numberEdit(this, "1043");
    output->addRow(m_displayConfirmation, m_confirmationTimeout);
    m_acceptOnTimeout = checkBox(this, "1042", QStringLiteral("Accept video on timeout"));
    output->addRow(m_acceptOnTimeout);
    m_overlaySuffix = edit(this, "1222");
    output->addRow(QStringLiteral("Overlay/background filename suffix:"), m_overlaySuffix);

    auto* columns = new QHBoxLayout;
    columns->addLayout(capture);
    columns->addSpacing(24);
    columns->addLayout(output);
    columns->addStretch();
    auto* page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addSpacing(8);
    page->addWidget(note(this, 1201));
    page->addWidget(note(this, 1204));
    page->addStretch();

    // clicked comes from the user only, not from setChecked, so loading the boxes does not run the
    // rule.
    for (QCheckBox* box : {m_enable, m_boomerang, m_customEditList, m_captureAudio, m_guestbook})
        connect(box, &QCheckBox::clicked, this, &CVideoSettingsDialog::ApplyRule);
    // currentIndexChanged also comes when code changes the index, so ApplyRule can run while
    // loadControls is still filling the page. Such a run sees a mix of old and new values, but it
    // writes them to a copy of the settings only.
    for (QComboBox* list : {m_sizeMode, m_effect, m_frameRate})
        connect(list, &QComboBox::currentIndexChanged, this, &CVideoSettingsDialog::ApplyRule);
    // editingFinished comes on Enter or when the field loses focus, so the rule does not run on
    // half-typed numbers at every key.
    for (QLineEdit* field : {m_loops, m_speed})
        connect(field, &QLineEdit::editingFinished, this, &CVideoSettingsDialog::ApplyRule);
    // Both editors have the same shape, a constructor taking parent and settings and a Settings()
    // for the result, so one template can run either of them.
    connect(editList, &QPushButton::clicked, this, [this] { openEditorOnCopy<CVideoEditListDialog>(); });
    connect(effects, &QPushButton::clicked, this, [this] { openEditorOnCopy<CVideoEffectsSettings>(); });
}

void CVideoSettingsDialog::loadControls()
{
    const CPhotoboothSettings& s = settings();
    m_enable->setChecked(s.videoEnable);
    selectItemStartingWith(m_outputFolder, s.videoOutputFolder);
    m_saveOriginal->setChecked(s.saveOriginalVideo);
    m_hideInReady->setChecked(s.hideEvfInVideoReadyScreen);
    m_hideDuringCapture->setChecked(s.hideEvfDuringVideoCountdownAndCapture);
    m_captureAudio->setChecked(s.videoCaptureAudio);
    m_spinner->setChecked(s.spinnerAutoStart);
    m_stabilization->setChecked(s.videoImageStabilization);
    m_guestbook->setChecked(s.videoAudioGuestbook);
    m_countdownText->setText(s.videoCountdownText);
    showNumber(m_countdown, s.videoCountdownInSecs);
    showNumber(m_duration, s.videoDuration);
    // The size is held in doubles but edited in whole pixels. A width of 1280.7 is shown as 1280,
    // and that is what storing the page writes back.
    showNumber(m_width, std::trunc(s.videoSize.w));
    showNumber(m_height, std::trunc(s.videoSize.h));
    // Index 0 stands for resize to fit and index 1 for the other mode. StoreChoices reads it back
    // the same way, so the order of VideoSizeModes must agree with both.
    m_sizeMode->setCurrentIndex(s.videoResizeToFit ? 0 : 1);
    m_displayConfirmation->setChecked(s.videoDisplayConfirmation);
    m_boomerang->setChecked(s.videoBoomerang);
    showNumber(m_confirmationTimeout, s.videoPlaybackTimeoutInSecs);
    m_acceptOnTimeout->setChecked(s.videoAcceptAfterConfirmationTimeout);
    showNumber(m_loops, s.videoLoops);
    showNumber(m_speed, s.videoPlaybackSpeed);
    m_customEditList->setChecked(s.customVideoEditList);
    selectItemStartingWith(m_effect, s.videoPresetEffect);
    // The list works by index and the settings by rate. VideoFrameRateIndex translates here, and
    // VideoFrameRateAt translates back in StoreChoices.
    m_frameRate->setCurrentIndex(VideoFrameRateIndex(s.videoFrameRate));
    showNumber(m_guestbookMinDuration, s.videoAudioGuestbookMinDuration);
    m_overlaySuffix->setText(s.videoOverlaySuffix);
    // Needed even though the lists may have run the rule already: the boxes and number fields send
    // no connected signal while loading, and some of them are filled after the lists.
    ApplyRule();
}

bool CVideoSettingsDialog::storeControls(FieldValidator& check)
{
    CPhotoboothSettings& s = settings();
    // The size goes through two integers and is set in one go below, once all the numbers have
    // passed. A bad height therefore cannot leave a new width beside an old height.
    int width = 0;
    int height = 0;
    // The chain stops at the first field that fails, so its order is the order in which the user
    // hears of bad entries. With 0 in the duration and 11 in the loops, only the duration is
    // checked before the return. Numbers ahead of the failing one may already be stored in s by
    // then.
    const bool numbers = take(check.integer(m_countdown, 0, 100), s.videoCountdownInSecs)
        && take(check.integer(m_duration, 1, 100), s.videoDuration) && take(check.integer(m_width, 100, 5000), width)
        && take(check.integer(m_height, 100, 5000), height)
        && take(check.integer(m_confirmationTimeout, 0, 1000), s.videoPlaybackTimeoutInSecs)
        && take(check.integer(m_loops, 1, 10), s.videoLoops) && take(check.real(m_speed, 0.1, 10), s.videoPlaybackSpeed)
        && take(anyReal(check, m_guestbookMinDuration), s.videoAudioGuestbookMinDuration);
    if (!numbers)
        return false;
    s.videoSize = {double(width), double(height)};
    s.videoCountdownText = m_countdownText->text();
    s.videoOverlaySuffix = m_overlaySuffix->text();
    // The texts and choices have no limits to check, so they are stored last, after the numbers
    // have passed.
    StoreChoices(s);
    return true;
}

// The target is a parameter because there are two: the real settings in storeControls and the
// preview copy in ApplyRule. A new box or list belongs both here and in loadControls, or its state
// is lost on storing and the rule works with the old value.
void CVideoSettingsDialog::StoreChoices(CPhotoboothSettings& s) const
{
    s.videoEnable = m_enable->isChecked();
    s.videoOutputFolder = selectedText(m_outputFolder);
    s.saveOriginalVideo = m_saveOriginal->isChecked();
    s.hideEvfInVideoReadyScreen = m_hideInReady->isChecked();
    s.hideEvfDuringVideoCountdownAndCapture = m_hideDuringCapture->isChecked();
    s.videoCaptureAudio = m_captureAudio->isChecked();
    s.spinnerAutoStart = m_spinner->isChecked();
    s.videoImageStabilization = m_stabilization->isChecked();
    s.videoAudioGuestbook = m_guestbook->isChecked();
    s.videoResizeToFit = m_sizeMode->currentIndex() == 0;
    s.videoDisplayConfirmation = m_displayConfirmation->isChecked();
    s.videoBoomerang = m_boomerang->isChecked();
    s.videoAcceptAfterConfirmationTimeout = m_acceptOnTimeout->isChecked();
    s.customVideoEditList = m_customEditList->isChecked();
    s.videoPresetEffect = selectedText(m_effect);
    s.videoFrameRate = VideoFrameRateAt(m_frameRate->currentIndex());
}

void CVideoSettingsDialog::ApplyRule()
{
    // The rule must follow what the page shows now, yet nothing may be stored before
    // storeControls, so the controls are laid over a copy.
    CPhotoboothSettings shown = settings();
    StoreChoices(shown);
    // Loops and speed are the two number fields taken as typed, with the stored value passed along
    // as the fallback. The other numbers in the copy are the stored ones.
    shown.videoLoops = typedInteger(m_loops, shown.videoLoops);
    shown.videoPlaybackSpeed = typedReal(m_speed, shown.videoPlaybackSpeed);
    // The folder and the text on extra files are worked out from the same copy, anew on each run.
    apply(this, VideoPageRule(shown, VideoExtraFilesText(shown, ScreenFolderOf(shown))));
}

void CVideoSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 ends here. Key events arrive accepted, so returning without the base class also keeps the
    // key from the parent widgets.
    if (event->key() == Qt::Key_F1) {
        OpenOnlineHelp(QStringLiteral("video_settings.htm"));
        return;
    }
    SettingsPage::keyPressEvent(event);
}
