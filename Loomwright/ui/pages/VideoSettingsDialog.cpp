#include "ui/pages/VideoSettingsDialog.h"

#include "pages/VideoPageRules.h"
#include "touchscreen/ScreenFolder.h"
#include "ui/OnlineHelp.h"
#include "ui/pages/PageControls.h"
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

using namespace PageControls;

namespace {

QLabel* note(QWidget* parent, int id)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    label->setWordWrap(true);
    return label;
}

} // namespace

CVideoSettingsDialog::CVideoSettingsDialog(CPhotoboothSettings& settings, QWidget* parent)
    : SettingsPage(QStringLiteral("Videos"), settings, parent)
{
    setObjectName(QStringLiteral("196"));
    CreateControls();
    loadControls();
}

void CVideoSettingsDialog::CreateControls()
{
    QFormLayout* capture = Form();
    m_enable = Check(this, 1038, QStringLiteral("Create video, output folder:"));
    m_outputFolder = List(this, 1195, VideoOutputFolders());
    capture->addRow(m_enable, m_outputFolder);
    m_saveOriginal = Check(this, 1224, QStringLiteral("Save copy of original video"));
    capture->addRow(m_saveOriginal);
    m_hideInReady = Check(this, 1193, QStringLiteral("Hide live view in ready screen"));
    capture->addRow(m_hideInReady);
    m_hideDuringCapture = Check(this, 1167, QStringLiteral("Hide live view during countdown and video capture"));
    capture->addRow(m_hideDuringCapture);
    m_captureAudio = Check(this, 1108, QStringLiteral("Capture audio with video"));
    capture->addRow(m_captureAudio);
    m_guestbook = Check(this, 1221, QStringLiteral("Audio guestbook mode, min duration:"));
    m_guestbookMinDuration = NumberEdit(this, 1106);
    capture->addRow(m_guestbook, m_guestbookMinDuration);
    m_spinner = Check(this, 1154, QStringLiteral("Spinner auto start mode"));
    capture->addRow(m_spinner);
    m_stabilization = Check(this, 1168, QStringLiteral("Use image stabilization if available"));
    QLabel* backCameras = Label(this, QStringLiteral("only available when using back cameras"));
    backCameras->setObjectName(QStringLiteral("1219"));
    capture->addRow(m_stabilization, backCameras);
    m_countdownText = Edit(this, 1027);
    m_countdownText->setMinimumWidth(m_countdownText->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 30);
    capture->addRow(QStringLiteral("Countdown text:"), m_countdownText);
    m_countdown = NumberEdit(this, 1033);
    capture->addRow(QStringLiteral("Countdown (secs):"), m_countdown);
    m_duration = NumberEdit(this, 1034);
    capture->addRow(QStringLiteral("Duration (secs):"), m_duration);
    m_frameRate = List(this, 1218, VideoFrameRates());
    capture->addRow(QStringLiteral("Frame rate (fps):"), m_frameRate);

    QFormLayout* output = Form();
    m_sizeMode = List(this, 1169, VideoSizeModes());
    output->addRow(QStringLiteral("Output video size:"), m_sizeMode);
    m_width = NumberEdit(this, 1103);
    QLabel* widthLabel = Label(this, QStringLiteral("Max width (pixels):"), m_width);
    widthLabel->setObjectName(QStringLiteral("1215"));
    output->addRow(widthLabel, m_width);
    m_height = NumberEdit(this, 1104);
    QLabel* heightLabel = Label(this, QStringLiteral("Max height (pixels):"), m_height);
    heightLabel->setObjectName(QStringLiteral("1216"));
    output->addRow(heightLabel, m_height);
    m_customEditList = Check(this, 1044, QStringLiteral("Custom edit list"));
    QPushButton* editList = Button(this, 1016, QStringLiteral("Edit..."));
    output->addRow(m_customEditList, editList);
    m_boomerang = Check(this, 1040, QStringLiteral("Boomerang (forward/backward)"));
    output->addRow(m_boomerang);
    m_loops = NumberEdit(this, 1045);
    output->addRow(QStringLiteral("Number of loops:"), m_loops);
    m_speed = NumberEdit(this, 1046);
    output->addRow(QStringLiteral("Playback speed:"), m_speed);
    m_effect = List(this, 1217, VideoPresetEffects());
    QPushButton* effects = Button(this, 1060, QStringLiteral("Settings..."));
    auto* effectRow = new QHBoxLayout;
    effectRow->addWidget(m_effect);
    effectRow->addWidget(effects);
    output->addRow(QStringLiteral("Effects:"), effectRow);
    m_displayConfirmation = Check(this, 1194, QStringLiteral("Display confirmation screen, timeout in secs (0=disable):"));
    m_confirmationTimeout = NumberEdit(this, 1043);
    output->addRow(m_displayConfirmation, m_confirmationTimeout);
    m_acceptOnTimeout = Check(this, 1042, QStringLiteral("Accept video on timeout"));
    output->addRow(m_acceptOnTimeout);
    m_overlaySuffix = Edit(this, 1222);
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

    for (QCheckBox* box : {m_enable, m_boomerang, m_customEditList, m_captureAudio, m_guestbook})
        connect(box, &QCheckBox::clicked, this, &CVideoSettingsDialog::ApplyRule);
    for (QComboBox* list : {m_sizeMode, m_effect, m_frameRate})
        connect(list, &QComboBox::currentIndexChanged, this, &CVideoSettingsDialog::ApplyRule);
    for (QLineEdit* field : {m_loops, m_speed})
        connect(field, &QLineEdit::editingFinished, this, &CVideoSettingsDialog::ApplyRule);
    connect(editList, &QPushButton::clicked, this, [this] { openEditorOnCopy<CVideoEditListDialog>(); });
    connect(effects, &QPushButton::clicked, this, [this] { openEditorOnCopy<CVideoEffectsSettings>(); });
}

void CVideoSettingsDialog::loadControls()
{
    const CPhotoboothSettings& s = settings();
    m_enable->setChecked(s.videoEnable);
    ShowWord(m_outputFolder, s.videoOutputFolder);
    m_saveOriginal->setChecked(s.saveOriginalVideo);
    m_hideInReady->setChecked(s.hideEvfInVideoReadyScreen);
    m_hideDuringCapture->setChecked(s.hideEvfDuringVideoCountdownAndCapture);
    m_captureAudio->setChecked(s.videoCaptureAudio);
    m_spinner->setChecked(s.spinnerAutoStart);
    m_stabilization->setChecked(s.videoImageStabilization);
    m_guestbook->setChecked(s.videoAudioGuestbook);
    m_countdownText->setText(s.videoCountdownText);
    ShowNumber(m_countdown, s.videoCountdownInSecs);
    ShowNumber(m_duration, s.videoDuration);
    ShowNumber(m_width, std::trunc(s.videoSize.w));
    ShowNumber(m_height, std::trunc(s.videoSize.h));
    m_sizeMode->setCurrentIndex(s.videoResizeToFit ? 0 : 1);
    m_displayConfirmation->setChecked(s.videoDisplayConfirmation);
    m_boomerang->setChecked(s.videoBoomerang);
    ShowNumber(m_confirmationTimeout, s.videoPlaybackTimeoutInSecs);
    m_acceptOnTimeout->setChecked(s.videoAcceptAfterConfirmationTimeout);
    ShowNumber(m_loops, s.videoLoops);
    ShowNumber(m_speed, s.videoPlaybackSpeed);
    m_customEditList->setChecked(s.customVideoEditList);
    ShowWord(m_effect, s.videoPresetEffect);
    m_frameRate->setCurrentIndex(VideoFrameRateIndex(s.videoFrameRate));
    ShowNumber(m_guestbookMinDuration, s.videoAudioGuestbookMinDuration);
    m_overlaySuffix->setText(s.videoOverlaySuffix);
    ApplyRule();
}

bool CVideoSettingsDialog::storeControls(FieldValidator& check)
{
    CPhotoboothSettings& s = settings();
    int width = 0;
    int height = 0;
    const bool numbers = ReadInteger(check, m_countdown, 0, 100, s.videoCountdownInSecs)
        && ReadInteger(check, m_duration, 1, 100, s.videoDuration) && ReadInteger(check, m_width, 100, 5000, width)
        && ReadInteger(check, m_height, 100, 5000, height)
        && ReadInteger(check, m_confirmationTimeout, 0, 1000, s.videoPlaybackTimeoutInSecs)
        && ReadInteger(check, m_loops, 1, 10, s.videoLoops) && ReadReal(check, m_speed, 0.1, 10, s.videoPlaybackSpeed)
        && ReadAnyReal(check, m_guestbookMinDuration, s.videoAudioGuestbookMinDuration);
    if (!numbers)
        return false;
    s.videoSize = {double(width), double(height)};
    s.videoCountdownText = m_countdownText->text();
    s.videoOverlaySuffix = m_overlaySuffix->text();
    StoreChoices(s);
    return true;
}

void CVideoSettingsDialog::StoreChoices(CPhotoboothSettings& s) const
{
    s.videoEnable = m_enable->isChecked();
    StoreWord(m_outputFolder, s.videoOutputFolder);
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
    StoreWord(m_effect, s.videoPresetEffect);
    s.videoFrameRate = VideoFrameRateAt(m_frameRate->currentIndex());
}

void CVideoSettingsDialog::ApplyRule()
{
    CPhotoboothSettings shown = settings();
    StoreChoices(shown);
    shown.videoLoops = TypedInteger(m_loops, shown.videoLoops);
    shown.videoPlaybackSpeed = TypedReal(m_speed, shown.videoPlaybackSpeed);
    Apply(this, VideoPageRule(shown, VideoExtraFilesText(shown, ScreenFolderOf(shown))));
}

void CVideoSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenOnlineHelp(QStringLiteral("video_settings.htm"));
        return;
    }
    SettingsPage::keyPressEvent(event);
}
