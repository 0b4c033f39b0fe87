/*
 * Edits the burst GIF fields of the settings object that the base class hands out. Loading copies
 * those fields into the controls and ends by applying the enabling rule. Storing runs the number
 * fields through the validator first and copies the check boxes and lists only when all numbers
 * pass. StoreChoices does that last copy, and also fills a scratch copy of the settings for
 * ApplyRule, which is how the rule sees the boxes as they stand on screen before anything is
 * stored.
 */
#include "ui/pages/GifSettingsDialog.h"

#include "pages/GifPageRules.h"
#include "ui/OnlineHelp.h"
#include "ui/pages/GifLayoutDialog.h"
#include "ui/pages/PageFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PageFields;

CGifSettingsDialog::CGifSettingsDialog(CPhotoboothSettings& settings, QWidget* parent)
    : SettingsPage(QStringLiteral("Burst GIFs"), settings, parent)
{
    setObjectName(QStringLiteral("137"));
    CreateControls();
    // Has to follow CreateControls, as the control pointers are null until then. A virtual call
    // made in a constructor runs this class's own version, even when the object is of a derived
    // class.
    loadControls();
}

void CGifSettingsDialog::CreateControls()
{
    QFormLayout* timing = formLayout();
    m_countdownText = edit(this, "1027");
    // Measured in the field's own font so that the width follows the font size: with an x 7 pixels
    // wide the minimum is 7 * 36 = 252 pixels.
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
    m_blendMode = list(this, "1169", GifOverlayBlendModes());
    timing->addRow(QStringLiteral("Overlay blend mode:"), m_blendMode);
    // Kept in a local variable because only the connection at the end of this method needs it.
    QPushButton* editLayout = button(this, "1016", QStringLiteral("Edit layout..."));
    timing->addRow(QString(), editLayout);

    QFormLayout* output = formLayout();
    m_createGif = checkBox(this, "1037", QStringLiteral("Create animated GIF, output folder:"));
    m_gifOutputFolder = list(this, "1085", GifOutputFolders());
    output->addRow(m_createGif, m_gifOutputFolder);
    m_createMp4 = checkBox(this, "1038", QStringLiteral("Create MP4 movie, output folder:"));
    m_mp4OutputFolder = list(this, "1086", GifOutputFolders());
    output->addRow(m_createMp4, m_mp4OutputFolder);
    m_mp4MinDuration = numberEdit(this, "1039");
    output->addRow(QStringLiteral("Min duration(secs):"), m_mp4MinDuration);
    m_boomerang = checkBox(this, "1040", QStringLiteral("Boomerang (forward/backward)"));
    output->addRow(m_boomerang);
    m_hideLiveView = checkBox(this, "1046", QStringLiteral("Hide live view in ready screen"));
    output->addRow(m_hideLiveView);
    // The check box takes the label's place in the row, with the timeout it speaks of as the field
    // beside it.
    m_displayConfirmation = checkBox(this, "1041", QStringLiteral("Display confirmation screen, timeout in secs (0=disable):"));
    m_confirmationTimeout = numberEdit(this, "1043");
    output->addRow(m_displayConfirmation, m_confirmationTimeout);
    m_acceptOnTimeout = checkBox(this, "1042", QStringLiteral("Accept GIF on timeout"));
    output->addRow(m_acceptOnTimeout);
    m_sharpen = checkBox(this, "1087", QStringLiteral("Sharpen photos"));
    output->addRow(m_sharpen);
    m_sharpenRadius = numberEdit(this, "1045");
    output->addRow(QStringLiteral("Unsharp mask radius:"), m_sharpenRadius);
    m_sharpenIntensity = numberEdit(this, "1032");
    output->addRow(QStringLiteral("Unsharp mask intensity:"), m_sharpenIntensity);

    auto* columns = new QHBoxLayout;
    columns->addLayout(timing);
    columns->addSpacing(24);
    columns->addLayout(output);
    columns->addStretch();
    // Passing the page makes this its layout, which then owns the nested columns and forms. The
    // stretches take up the spare room, so the columns stay at the top left.
    auto* page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addStretch();

    // These four boxes run the rule again when clicked; the others do not. ApplyRule takes no
    // argument, so Qt drops the checked flag that clicked carries, and the rule works from the
    // state of all the boxes instead.
    for (QCheckBox* box : {m_createGif, m_createMp4, m_sharpen, m_displayConfirmation})
        connect(box, &QCheckBox::clicked, this, &CGifSettingsDialog::ApplyRule);
    connect(editLayout, &QPushButton::clicked, this, &CGifSettingsDialog::OnEditLayout);
}

void CGifSettingsDialog::loadControls()
{
    const CPhotoboothSettings& s = settings();
    m_countdownText->setText(s.gifCountdownText);
    showNumber(m_countdown, s.gifCountdownInSecs);
    showNumber(m_captureInterval, s.gifCaptureInterval);
    showNumber(m_playbackInterval, s.gifPlaybackInterval);
    showNumber(m_overlaysPerPhoto, s.gifOverlaysPerPhoto);
    m_createGif->setChecked(s.gifCreateGif);
    m_createMp4->setChecked(s.gifCreateMp4);
    m_hideLiveView->setChecked(s.hideEvfInGifReadyScreen);
    m_boomerang->setChecked(s.gifBoomerang);
    showNumber(m_mp4MinDuration, s.gifMp4MinDuration);
    m_displayConfirmation->setChecked(s.gifDisplayConfirmation);
    showNumber(m_confirmationTimeout, s.gifPlaybackTimeoutInSecs);
    m_acceptOnTimeout->setChecked(s.gifAcceptAfterConfirmationTimeout);
    showNumber(m_framesToCapture, s.gifFramesToCapture);
    selectItemStartingWith(m_gifOutputFolder, s.gifGifOutputFolder);
    selectItemStartingWith(m_mp4OutputFolder, s.gifMp4OutputFolder);
    m_overlaySuffix->setText(s.gifOverlaySuffix);
    m_sharpen->setChecked(s.gifSharpenPhotos);
    showNumber(m_sharpenRadius, s.gifSharpenUnsharpMaskRadius);
    showNumber(m_sharpenIntensity, s.gifSharpenUnsharpMaskIntensity);
    selectItemStartingWith(m_blendMode, s.gifOverlayBlendMode);
    // The setChecked calls above emit no clicked, so the rule has to be applied by hand, and only
    // here, when every box has its loaded state.
    ApplyRule();
}

// A false result does not mean that the settings are unchanged. The countdown text is written
// before any check, and each number accepted before the refused one is already stored. With a
// countdown of 5 and a capture interval of 20, the 5 is kept, the 20 is over its limit of 10, and
// the later numbers, the suffix and the choices stay as they were.
bool CGifSettingsDialog::storeControls(FieldValidator& check)
{
    CPhotoboothSettings& s = settings();
    s.gifCountdownText = m_countdownText->text();
    // The && chain stops at the first refused field, so its order decides which of several bad
    // fields is met first. That is not the order on screen: the frames to capture stand in the
    // third row but are checked seventh. They are also the only number passed here without limits.
    const bool numbers = take(check.integer(m_countdown, 0, 100), s.gifCountdownInSecs)
        && take(check.real(m_captureInterval, 0.03, 10), s.gifCaptureInterval)
        && take(check.real(m_playbackInterval, 0.03, 10), s.gifPlaybackInterval)
        && take(check.integer(m_overlaysPerPhoto, 1, 50), s.gifOverlaysPerPhoto)
        && take(check.real(m_mp4MinDuration, 1, 100), s.gifMp4MinDuration)
        && take(check.integer(m_confirmationTimeout, 0, 1000), s.gifPlaybackTimeoutInSecs)
        && take(check.integer(m_framesToCapture), s.gifFramesToCapture)
        && take(check.real(m_sharpenRadius, 0, 4), s.gifSharpenUnsharpMaskRadius)
        && take(check.real(m_sharpenIntensity, 0, 4), s.gifSharpenUnsharpMaskIntensity);
    if (!numbers)
        return false;
    s.gifOverlaySuffix = m_overlaySuffix->text();
    StoreChoices(s);
    return true;
}

// Covers only the controls whose content cannot be refused, which is why it returns nothing. Text
// and number fields are left to storeControls, so in the object passed in they keep the values it
// came with.
void CGifSettingsDialog::StoreChoices(CPhotoboothSettings& s) const
{
    s.gifCreateGif = m_createGif->isChecked();
    s.gifCreateMp4 = m_createMp4->isChecked();
    s.hideEvfInGifReadyScreen = m_hideLiveView->isChecked();
    s.gifBoomerang = m_boomerang->isChecked();
    s.gifDisplayConfirmation = m_displayConfirmation->isChecked();
    s.gifAcceptAfterConfirmationTimeout = m_acceptOnTimeout->isChecked();
    s.gifGifOutputFolder = selectedText(m_gifOutputFolder);
    s.gifMp4OutputFolder = selectedText(m_mp4OutputFolder);
    s.gifSharpenPhotos = m_sharpen->isChecked();
    s.gifOverlayBlendMode = selectedText(m_blendMode);
}

void CGifSettingsDialog::ApplyRule()
{
    // The rule takes a whole settings object, so the choices on screen go into a throwaway copy.
    // If the confirmation box was just ticked, the copy says true while settings() still says
    // false. Numbers typed but not yet stored are not in the copy; the rule sees the stored ones.
    CPhotoboothSettings shown = settings();
    StoreChoices(shown);
    apply(this, BurstGifPageRule(shown));
}

void CGifSettingsDialog::OnEditLayout()
{
    openEditorOnCopy<CGifLayoutDialog>(GifLayoutMode::Burst);
}

void CGifSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenOnlineHelp(QStringLiteral("burst_gif_settings.htm"));
        // Leaves out the base class, so F1 is used up here; other keys go on to it below.
        return;
    }
    SettingsPage::keyPressEvent(event);
}
