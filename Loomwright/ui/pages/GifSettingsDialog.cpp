#include "ui/pages/GifSettingsDialog.h"

#include "pages/GifPageRules.h"
#include "ui/pages/PageFields.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

using namespace PageFields;

CGifSettingsDialog::CGifSettingsDialog(CPhotoboothSettings& settings, QWidget* parent)
    : GifPage(QStringLiteral("Burst GIFs"), settings, GifLayoutMode::Burst, QStringLiteral("burst_gif_settings.htm"),
              parent)
{
    setObjectName(QStringLiteral("137"));
    CreateControls();
    loadControls();
}

void CGifSettingsDialog::CreateControls()
{
    QFormLayout* timing = formLayout();
    m_countdownText = edit(this, "1027");
    m_countdownText->setMinimumWidth(m_countdownText->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
    timing->addRow(QStringLiteral("Countdown text:"), m_countdownText);
    m_countdown = numberEdit(this, "1033");
    timing->addRow(QStringLiteral("Countdown (secs):"), m_countdown);
    m_framesToCapture = numberEdit(this, "1034");
    timing->addRow(QStringLiteral("Frames to capture:"), m_framesToCapture);
    m_captureInterval = numberEdit(this, "1035");
    timing->addRow(QStringLiteral("Capture interval (secs):"), m_captureInterval);
    m_playbackInterval = numberEdit(this, "1036");
    timing->addRow(QStringLiteral("Playback interval (secs):"), m_playbackInterval);
    m_overlaysPerPhoto = numberEdit(this, "1044");
    timing->addRow(QStringLiteral("Overlays per photo:"), m_overlaysPerPhoto);
    m_overlaySuffix = edit(this, "1168");
    timing->addRow(QStringLiteral("Overlay/background filename suffix:"), m_overlaySuffix);
    addBlendModeRows(timing);

    QFormLayout* output = formLayout();
    addOutputRows(output);
    m_hideLiveView = checkBox(this, "1046", QStringLiteral("Hide live view in ready screen"));
    output->addRow(m_hideLiveView);
    m_displayConfirmation = checkBox(this, "1041", QStringLiteral("Display confirmation screen, timeout in secs (0=disable):"));
    m_confirmationTimeout = numberEdit(this, "1043");
    output->addRow(m_displayConfirmation, m_confirmationTimeout);
    m_acceptOnTimeout = checkBox(this, "1042", QStringLiteral("Accept GIF on timeout"));
    output->addRow(m_acceptOnTimeout);
    addSharpenRows(output, "1045");

    placeColumns(timing, output);
    connect(m_displayConfirmation, &QCheckBox::clicked, this, &CGifSettingsDialog::applyRule);
}

void CGifSettingsDialog::loadControls()
{
    const CPhotoboothSettings& s = settings();
    m_countdownText->setText(s.gifCountdownText);
    showNumber(m_countdown, s.gifCountdownInSecs);
    showNumber(m_captureInterval, s.gifCaptureInterval);
    showNumber(m_playbackInterval, s.gifPlaybackInterval);
    showNumber(m_overlaysPerPhoto, s.gifOverlaysPerPhoto);
    m_hideLiveView->setChecked(s.hideEvfInGifReadyScreen);
    m_displayConfirmation->setChecked(s.gifDisplayConfirmation);
    showNumber(m_confirmationTimeout, s.gifPlaybackTimeoutInSecs);
    m_acceptOnTimeout->setChecked(s.gifAcceptAfterConfirmationTimeout);
    showNumber(m_framesToCapture, s.gifFramesToCapture);
    m_overlaySuffix->setText(s.gifOverlaySuffix);
    loadOutputs();
    applyRule();
}

bool CGifSettingsDialog::storeControls(FieldValidator& check)
{
    CPhotoboothSettings& s = settings();
    s.gifCountdownText = m_countdownText->text();
    const bool numbers = take(check.integer(m_countdown, 0, 100), s.gifCountdownInSecs)
        && take(check.real(m_captureInterval, 0.03, 10), s.gifCaptureInterval)
        && take(check.real(m_playbackInterval, 0.03, 10), s.gifPlaybackInterval)
        && take(check.integer(m_overlaysPerPhoto, 1, 50), s.gifOverlaysPerPhoto)
        && take(check.real(m_mp4MinDuration, 1, 100), s.gifMp4MinDuration)
        && take(check.integer(m_confirmationTimeout, 0, 1000), s.gifPlaybackTimeoutInSecs)
        && take(check.integer(m_framesToCapture), s.gifFramesToCapture) && takeSharpening(check);
    if (!numbers)
        return false;
    s.gifOverlaySuffix = m_overlaySuffix->text();
    StoreChoices(s);
    return true;
}

void CGifSettingsDialog::StoreChoices(CPhotoboothSettings& s) const
{
    storeOutputChoices(s);
    s.hideEvfInGifReadyScreen = m_hideLiveView->isChecked();
    s.gifDisplayConfirmation = m_displayConfirmation->isChecked();
    s.gifAcceptAfterConfirmationTimeout = m_acceptOnTimeout->isChecked();
}

void CGifSettingsDialog::applyRule()
{
    CPhotoboothSettings shown = settings();
    StoreChoices(shown);
    apply(this, BurstGifPageRule(shown));
}
