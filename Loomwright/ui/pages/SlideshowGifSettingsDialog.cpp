/*
 * Builds one page of form controls, fills them from the profile settings and writes them back.
 * Loading ends by running the enable rule, and a click on one of three check boxes runs it again.
 * The rule works on a scratch copy of the settings, so clicking alone changes nothing in the
 * profile. Number fields reach the settings through range checks in storeControls, while check
 * boxes and lists go through StoreChoices, which storing and the rule share.
 */
#include "ui/pages/SlideshowGifSettingsDialog.h"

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

// The controls have to exist before loadControls runs, since it uses their pointers, which start
// out null.
CSlideshowGifSettingsDialog::CSlideshowGifSettingsDialog(CPhotoboothSettings& settings, QWidget* parent)
    : SettingsPage(QStringLiteral("Slideshow GIFs"), settings, parent)
{
    setObjectName(QStringLiteral("153"));
    CreateControls();
    loadControls();
}

void CSlideshowGifSettingsDialog::CreateControls()
{
    QFormLayout* playback = formLayout();
    m_playbackInterval = numberEdit(this, "1036");
    playback->addRow(QStringLiteral("Playback interval (secs):"), m_playbackInterval);
    m_loops = numberEdit(this, "1045");
    playback->addRow(QStringLiteral("Number of loops:"), m_loops);
    m_overlaysPerPhoto = numberEdit(this, "1044");
    playback->addRow(QStringLiteral("Overlays per photo:"), m_overlaysPerPhoto);
    m_blendMode = list(this, "1169", GifOverlayBlendModes());
    playback->addRow(QStringLiteral("Overlay blend mode:"), m_blendMode);
    QPushButton* editLayout = button(this, "1016", QStringLiteral("Edit layout..."));
    playback->addRow(QString(), editLayout);

    QFormLayout* output = formLayout();
    m_createGif = checkBox(this, "1037", QStringLiteral("Create animated GIF, output folder:"));
    m_gifOutputFolder = list(this, "1085", GifOutputFolders());
    // The check box takes the label column of the row, so each output's switch sits beside its
    // folder list.
    output->addRow(m_createGif, m_gifOutputFolder);
    m_createMp4 = checkBox(this, "1038", QStringLiteral("Create MP4 movie, output folder:"));
    m_mp4OutputFolder = list(this, "1086", GifOutputFolders());
    output->addRow(m_createMp4, m_mp4OutputFolder);
    m_mp4MinDuration = numberEdit(this, "1039");
    output->addRow(QStringLiteral("Min duration(secs):"), m_mp4MinDuration);
    m_boomerang = checkBox(this, "1040", QStringLiteral("Boomerang (forward/backward)"));
    output->addRow(m_boomerang);
    m_sharpen = checkBox(this, "1087", QStringLiteral("Sharpen photos"));
    output->addRow(m_sharpen);
    m_sharpenRadius = numberEdit(this, "1033");
    output->addRow(QStringLiteral("Unsharp mask radius:"), m_sharpenRadius);
    m_sharpenIntensity = numberEdit(this, "1032");
    output->addRow(QStringLiteral("Unsharp mask intensity:"), m_sharpenIntensity);

    auto* columns = new QHBoxLayout;
    columns->addLayout(playback);
    columns->addSpacing(24);
    columns->addLayout(output);
    columns->addStretch();
    auto* page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addStretch();

    // clicked fires for the user's clicks but not for setChecked, so loading does not run the rule
    // on a half-filled page. The boomerang box is not connected, and its state reaches the rule at
    // the next run.
    for (QCheckBox* box : {m_createGif, m_createMp4, m_sharpen})
        connect(box, &QCheckBox::clicked, this, &CSlideshowGifSettingsDialog::ApplyRule);
    connect(editLayout, &QPushButton::clicked, this, &CSlideshowGifSettingsDialog::OnEditLayout);
}

void CSlideshowGifSettingsDialog::loadControls()
{
    const CPhotoboothSettings& s = settings();
    showNumber(m_playbackInterval, s.slideshowPlaybackInterval);
    showNumber(m_loops, s.slideshowLoops);
    showNumber(m_overlaysPerPhoto, s.slideshowOverlaysPerPhoto);
    m_createGif->setChecked(s.slideshowCreateGif);
    m_createMp4->setChecked(s.slideshowCreateMp4);
    m_boomerang->setChecked(s.slideshowBoomerang);
    showNumber(m_mp4MinDuration, s.slideshowMp4MinDuration);
    selectItemStartingWith(m_gifOutputFolder, s.slideshowGifOutputFolder);
    selectItemStartingWith(m_mp4OutputFolder, s.slideshowMp4OutputFolder);
    m_sharpen->setChecked(s.slideshowSharpenPhotos);
    showNumber(m_sharpenRadius, s.slideshowSharpenUnsharpMaskRadius);
    showNumber(m_sharpenIntensity, s.slideshowSharpenUnsharpMaskIntensity);
    selectItemStartingWith(m_blendMode, s.slideshowOverlayBlendMode);
    // Needed here because the setChecked calls above do not trigger the rule.
    ApplyRule();
}

bool CSlideshowGifSettingsDialog::storeControls(FieldValidator& check)
{
    CPhotoboothSettings& s = settings();
    // The && chain stops at the first refused field. With 25 typed as the number of loops (range 1
    // to 20), the playback interval is already stored, the later fields are not read and the
    // choices below stay as they were. take deduces one type from both arguments, so a setting's
    // type must match its check: double for real, int for integer.
    const bool numbers = take(check.real(m_playbackInterval, 0.03, 10), s.slideshowPlaybackInterval)
        && take(check.integer(m_loops, 1, 20), s.slideshowLoops)
        && take(check.integer(m_overlaysPerPhoto, 1, 200), s.slideshowOverlaysPerPhoto)
        && take(check.real(m_mp4MinDuration, 1, 100), s.slideshowMp4MinDuration)
        && take(check.real(m_sharpenRadius, 0, 4), s.slideshowSharpenUnsharpMaskRadius)
        && take(check.real(m_sharpenIntensity, 0, 4), s.slideshowSharpenUnsharpMaskIntensity);
    if (!numbers)
        return false;
    StoreChoices(s);
    return true;
}

// Checks nothing and cannot fail, so it also suits a page whose number fields are half typed.
void CSlideshowGifSettingsDialog::StoreChoices(CPhotoboothSettings& s) const
{
    s.slideshowCreateGif = m_createGif->isChecked();
    s.slideshowCreateMp4 = m_createMp4->isChecked();
    s.slideshowBoomerang = m_boomerang->isChecked();
    s.slideshowGifOutputFolder = selectedText(m_gifOutputFolder);
    s.slideshowMp4OutputFolder = selectedText(m_mp4OutputFolder);
    s.slideshowSharpenPhotos = m_sharpen->isChecked();
    s.slideshowOverlayBlendMode = selectedText(m_blendMode);
}

void CSlideshowGifSettingsDialog::ApplyRule()
{
    // Number settings in this copy keep their stored values, not what is being typed.
    CPhotoboothSettings shown = settings();
    StoreChoices(shown);
    apply(this, SlideshowGifPageRule(shown));
}

void CSlideshowGifSettingsDialog::OnEditLayout()
{
    openEditorOnCopy<CGifLayoutDialog>(GifLayoutMode::Slideshow);
}

void CSlideshowGifSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 ends here and does not reach the base class; other keys keep their usual handling.
    if (event->key() == Qt::Key_F1) {
        OpenOnlineHelp(QStringLiteral("slideshow_gif_settings.htm"));
        return;
    }
    SettingsPage::keyPressEvent(event);
}
