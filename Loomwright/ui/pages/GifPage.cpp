/*
 * Builds, fills and reads back the GIF controls that pages of either layout mode share. The mode
 * given at construction picks a table of member pointers, and the load and store methods reach
 * their settings fields through it, so one body of code serves burst and slideshow alike. A
 * derived page first calls the methods that add rows, which create the controls, and only then
 * those that load or store, since these use the control pointers without a null check. Storing
 * comes in two parts: takeSharpening puts its numbers through the validator and can fail,
 * storeOutputChoices cannot.
 */
#include "ui/pages/GifPage.h"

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

namespace {

// Where the settings keep one layout mode's GIF outputs.
struct GifOutputSettings
{
    // A pointer to member holds no value; s.*kept.createGif means that field in whichever settings
    // object s is. The tables below are filled by position, so a field added or moved here needs
    // the same change in both, and two swapped entries of the same type would still compile.
    bool CPhotoboothSettings::*createGif;
    bool CPhotoboothSettings::*createMp4;
    bool CPhotoboothSettings::*boomerang;
    double CPhotoboothSettings::*mp4MinDuration;
    QString CPhotoboothSettings::*gifOutputFolder;
    QString CPhotoboothSettings::*mp4OutputFolder;
    bool CPhotoboothSettings::*sharpen;
    double CPhotoboothSettings::*sharpenRadius;
    double CPhotoboothSettings::*sharpenIntensity;
    QString CPhotoboothSettings::*blendMode;
};

const GifOutputSettings& outputSettings(GifLayoutMode mode)
{
    using S = CPhotoboothSettings;
    static const GifOutputSettings burst{
        &S::gifCreateGif,       &S::gifCreateMp4,       &S::gifBoomerang,
        &S::gifMp4MinDuration,  &S::gifGifOutputFolder, &S::gifMp4OutputFolder,
        &S::gifSharpenPhotos,   &S::gifSharpenUnsharpMaskRadius,
        &S::gifSharpenUnsharpMaskIntensity,             &S::gifOverlayBlendMode,
    };
    static const GifOutputSettings slideshow{
        &S::slideshowCreateGif,      &S::slideshowCreateMp4,       &S::slideshowBoomerang,
        &S::slideshowMp4MinDuration, &S::slideshowGifOutputFolder, &S::slideshowMp4OutputFolder,
        &S::slideshowSharpenPhotos,  &S::slideshowSharpenUnsharpMaskRadius,
        &S::slideshowSharpenUnsharpMaskIntensity,                  &S::slideshowOverlayBlendMode,
    };
    // Any mode other than Burst gets the slideshow table. Both are static, so the returned
    // reference stays valid.
    return mode == GifLayoutMode::Burst ? burst : slideshow;
}

} // namespace

GifPage::GifPage(const QString& caption, CPhotoboothSettings& settings, GifLayoutMode mode, const QString& helpPage,
                 QWidget* parent)
    : SettingsPage(caption, settings, parent)
    , m_mode(mode)
    , m_helpPage(helpPage)
{
}

void GifPage::addBlendModeRows(QFormLayout* form)
{
    m_blendMode = list(this, "1169", GifOverlayBlendModes());
    form->addRow(QStringLiteral("Overlay blend mode:"), m_blendMode);
    QPushButton* editLayout = button(this, "1016", QStringLiteral("Edit layout..."));
    form->addRow(QString(), editLayout);
    // Only the mode is passed, as the last argument of the dialog's constructor; the helper
    // supplies the parent and settings.
    connect(editLayout, &QPushButton::clicked, this, [this] { openEditorOnCopy<CGifLayoutDialog>(m_mode); });
}

void GifPage::addOutputRows(QFormLayout* form)
{
    m_createGif = checkBox(this, "1037", QStringLiteral("Create animated GIF, output folder:"));
    m_gifOutputFolder = list(this, "1085", GifOutputFolders());
    // The check box stands where the row's label would be, so its text introduces the folder list
    // beside it.
    form->addRow(m_createGif, m_gifOutputFolder);
    m_createMp4 = checkBox(this, "1038", QStringLiteral("Create MP4 movie, output folder:"));
    m_mp4OutputFolder = list(this, "1086", GifOutputFolders());
    form->addRow(m_createMp4, m_mp4OutputFolder);
    m_mp4MinDuration = numberEdit(this, "1039");
    form->addRow(QStringLiteral("Min duration(secs):"), m_mp4MinDuration);
    m_boomerang = checkBox(this, "1040", QStringLiteral("Boomerang (forward/backward)"));
    form->addRow(m_boomerang);
    // Qt emits clicked for the user's action but not for setChecked. Loading can therefore set the
    // boxes one by one without running applyRule on a half-filled page, and the derived page has
    // to call applyRule itself after loading.
    for (QCheckBox* box : {m_createGif, m_createMp4})
        connect(box, &QCheckBox::clicked, this, [this] { applyRule(); });
}

void GifPage::addSharpenRows(QFormLayout* form, const char* radiusId)
{
    m_sharpen = checkBox(this, "1087", QStringLiteral("Sharpen photos"));
    form->addRow(m_sharpen);
    m_sharpenRadius = numberEdit(this, radiusId);
    form->addRow(QStringLiteral("Unsharp mask radius:"), m_sharpenRadius);
    m_sharpenIntensity = numberEdit(this, "1032");
    form->addRow(QStringLiteral("Unsharp mask intensity:"), m_sharpenIntensity);
    connect(m_sharpen, &QCheckBox::clicked, this, [this] { applyRule(); });
}

// Call this once per page: the outer layout installs itself on the page, and a widget can have
// only one. The forms pass into its ownership.
void GifPage::placeColumns(QFormLayout* left, QFormLayout* right)
{
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(24);
    columns->addLayout(right);
    columns->addStretch();
    auto* page = new QVBoxLayout(this);
    page->addLayout(columns);
    page->addStretch();
}

// The MP4 minimum duration is shown here, but neither takeSharpening nor storeOutputChoices reads
// it back, so the derived page must store it.
void GifPage::loadOutputs()
{
    const CPhotoboothSettings& s = settings();
    const GifOutputSettings& kept = outputSettings(m_mode);
    m_createGif->setChecked(s.*kept.createGif);
    m_createMp4->setChecked(s.*kept.createMp4);
    m_boomerang->setChecked(s.*kept.boomerang);
    showNumber(m_mp4MinDuration, s.*kept.mp4MinDuration);
    selectItemStartingWith(m_gifOutputFolder, s.*kept.gifOutputFolder);
    selectItemStartingWith(m_mp4OutputFolder, s.*kept.mp4OutputFolder);
    m_sharpen->setChecked(s.*kept.sharpen);
    showNumber(m_sharpenRadius, s.*kept.sharpenRadius);
    showNumber(m_sharpenIntensity, s.*kept.sharpenIntensity);
    selectItemStartingWith(m_blendMode, s.*kept.blendMode);
}

bool GifPage::takeSharpening(FieldValidator& check)
{
    CPhotoboothSettings& s = settings();
    const GifOutputSettings& kept = outputSettings(m_mode);
    // A refused radius ends the expression before the intensity is looked at. A refused intensity
    // leaves the new radius already stored.
    return take(check.real(m_sharpenRadius, 0, 4), s.*kept.sharpenRadius)
        && take(check.real(m_sharpenIntensity, 0, 4), s.*kept.sharpenIntensity);
}

// Writes to the object passed in, not to settings(), so a scratch copy can be filled from the
// screen too.
void GifPage::storeOutputChoices(CPhotoboothSettings& s) const
{
    const GifOutputSettings& kept = outputSettings(m_mode);
    s.*kept.createGif = m_createGif->isChecked();
    s.*kept.createMp4 = m_createMp4->isChecked();
    s.*kept.boomerang = m_boomerang->isChecked();
    s.*kept.gifOutputFolder = selectedText(m_gifOutputFolder);
    s.*kept.mp4OutputFolder = selectedText(m_mp4OutputFolder);
    s.*kept.sharpen = m_sharpen->isChecked();
    s.*kept.blendMode = selectedText(m_blendMode);
}

void GifPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenOnlineHelp(m_helpPage);
        // Key events arrive already accepted, so returning here keeps F1 from travelling on to the
        // parent widget.
        return;
    }
    SettingsPage::keyPressEvent(event);
}
