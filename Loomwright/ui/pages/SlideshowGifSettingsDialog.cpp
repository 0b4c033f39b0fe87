#include "ui/pages/SlideshowGifSettingsDialog.h"

#include "pages/GifPageRules.h"
#include "ui/pages/PageFields.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace PageFields;

CSlideshowGifSettingsDialog::CSlideshowGifSettingsDialog(CPhotoboothSettings& settings, QWidget* parent)
    : GifPage(QStringLiteral("Slideshow GIFs"), settings, GifLayoutMode::Slideshow,
              QStringLiteral("slideshow_gif_settings.htm"), parent)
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
    addBlendModeRows(playback);

    QFormLayout* output = formLayout();
    addOutputRows(output);
    addSharpenRows(output, "1033");

    placeColumns(playback, output);
}

void CSlideshowGifSettingsDialog::loadControls()
{
    const CPhotoboothSettings& s = settings();
    showNumber(m_playbackInterval, s.slideshowPlaybackInterval);
    showNumber(m_loops, s.slideshowLoops);
    showNumber(m_overlaysPerPhoto, s.slideshowOverlaysPerPhoto);
    loadOutputs();
    applyRule();
}

bool CSlideshowGifSettingsDialog::storeControls(FieldValidator& check)
{
    CPhotoboothSettings& s = settings();
    const bool numbers = take(check.real(m_playbackInterval, 0.03, 10), s.slideshowPlaybackInterval)
        && take(check.integer(m_loops, 1, 20), s.slideshowLoops)
        && take(check.integer(m_overlaysPerPhoto, 1, 200), s.slideshowOverlaysPerPhoto)
        && take(check.real(m_mp4MinDuration, 1, 100), s.slideshowMp4MinDuration) && takeSharpening(check);
    if (!numbers)
        return false;
    storeOutputChoices(s);
    return true;
}

void CSlideshowGifSettingsDialog::applyRule()
{
    CPhotoboothSettings shown = settings();
    storeOutputChoices(shown);
    apply(this, SlideshowGifPageRule(shown));
}
