/*
 * Shows the photo, printing, saving and post-processing settings on one page and writes them back
 * into the shared settings object. loadControls() fills the controls and storeControls() checks
 * and stores them, while EnableControls() greys out options from the current ticks. Colours skip
 * that round trip: a picked colour goes into the settings at once. The two sub-editors open only
 * after the page has been stored, so they start from what the user sees. The password has its own
 * path: it is decrypted once on construction and encrypted at each store.
 */
#include "ui/pages/PhotoSettingsDialog.h"

#include "crypto/StoredSecretCipher.h"
#include "pages/PageValues.h"
#include "pages/PhotosPageRules.h"
#include "settings/EditorRegistryValues.h"
#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"
#include "ui/pages/ColorSwatch.h"
#include "ui/pages/EditorValues.h"
#include "ui/pages/PageFields.h"
#include "ui/pages/ProcessedPhotoSettingsDialog.h"
#include "ui/printlayout/PrintLayoutDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PageFields;

namespace {

// The position in this list is the stored value: 0 is off, 1 the preview and 2 the full size.
// Reordering it would change the meaning of saved settings.
const QStringList kRemoveBgChoices{QStringLiteral("Off"), QStringLiteral("Preview (<0.25M pixels)"), QStringLiteral("Full size")};
// Stored as text and found again by its beginning, first match first, so order matters: "color"
// has to stand before "color dodge" and "color burn", or a stored "color" would select one of
// those.
const QStringList kBlendModes{QStringLiteral("normal"),     QStringLiteral("lighten"),    QStringLiteral("darken"),
                              QStringLiteral("overlay"),    QStringLiteral("screen"),     QStringLiteral("hard light"),
                              QStringLiteral("dark light"), QStringLiteral("multiply"),   QStringLiteral("difference"),
                              QStringLiteral("exclusion"),  QStringLiteral("color"),      QStringLiteral("color dodge"),
                              QStringLiteral("color burn"), QStringLiteral("hue"),        QStringLiteral("saturation"),
                              QStringLiteral("luminosity")};

// Adds a labelled field as the next row of a grid; a text field takes the rest of the row.
void addRow(QGridLayout* grid, const QString& text, QWidget* field, int columns = 1)
{
    // The row count is one past the last row, so rows append themselves: after rows 0 to 3 are
    // filled by hand, the next field lands in row 4.
    const int row = grid->rowCount();
    // The label goes into the field's own parent, so the field must have been created with its
    // group box as parent.
    grid->addWidget(label(field->parentWidget(), text, field), row, 0);
    grid->addWidget(field, row, 1, 1, columns);
}

// The print layout editor with the editor's QR caption and photo dialog corner; the QR caption
// it ends with goes back to the editor's values, whatever the outcome.
class PrintLayoutEditorOnCopy : public CPrintLayoutDialog
{
public:
    PrintLayoutEditorOnCopy(QWidget* parent, const CPhotoboothSettings& settings)
        : CPrintLayoutDialog(parent, settings)
        , m_values(EditorValuesOf(parent))
    {
        // Set after the base constructor has taken the settings, since the caption and the corner
        // come from the editor's values and not from the settings object.
        SetQrCaption(m_values.qrCaption);
        SetTopLeftPhotoPos(m_values.TopLeftPhotoPos);
    }
    // The base dialog is still whole while this body runs, so its caption can be read here.
    ~PrintLayoutEditorOnCopy() override { m_values.qrCaption = QrCaption(); }

private:
    // A reference to the editor's live values, not a copy, so they must outlive this dialog.
    EditorRegistryValues& m_values;
};

// The row has no parent yet; the grid it is added to takes it over. The stretch at its end keeps
// swatch and button together on the left.
QHBoxLayout* colorRow(ColorSwatch* swatch, QPushButton* pick)
{
    auto* row = new QHBoxLayout;
    row->addWidget(swatch);
    row->addWidget(pick);
    row->addStretch();
    return row;
}

} // namespace

CPhotoSettingsDialog::CPhotoSettingsDialog(CPhotoboothSettings& settings, QWidget* parent)
    : SettingsPage(QStringLiteral("Photos"), settings, parent)
{
    setObjectName(QStringLiteral("136"));
    CreateControls();
    // Done here and not in loadControls(), so loading the controls again leaves a typed password
    // alone. The field must exist first, hence after CreateControls().
    m_postprocessingPassword->setText(DecryptStoredSecret(settings.photoPostprocessingPassword));
    loadControls();
}

// Each control is a child of its group box, and the four grids are laid out before the groups go
// into two columns. Signals are connected at the end, when every control that EnableControls()
// reads exists.
void CPhotoSettingsDialog::CreateControls()
{
    auto* photos = new QGroupBox(QStringLiteral("Photos"), this);
    auto* photosGrid = new QGridLayout(photos);
    m_jpegQuality = edit(photos, "1021");
    m_numberOfPhotos = edit(photos, "1022");
    m_countdownFirst = edit(photos, "1025");
    m_countdownRemaining = edit(photos, "1026");
    m_countdownText = edit(photos, "1027");
    m_statusSwatch = new ColorSwatch(photos, "1114");
    auto* statusPick = pickButton(photos, "1115");
    m_previewTime = edit(photos, "1028");
    m_hideEvf = checkBox(photos, "1086", QStringLiteral("Hide live view in ready screen"));
    addRow(photosGrid, QStringLiteral("JPEG quality (0 to 1):"), m_jpegQuality);
    addRow(photosGrid, QStringLiteral("Number of photos (1 to 10):"), m_numberOfPhotos);
    addRow(photosGrid, QStringLiteral("Countdown first photo (secs):"), m_countdownFirst);
    addRow(photosGrid, QStringLiteral("Countdown remaining photos (secs):"), m_countdownRemaining);
    addRow(photosGrid, QStringLiteral("Countdown text:"), m_countdownText, 2);
    int row = photosGrid->rowCount();
    // Built by hand because the field here is a layout, which addRow() does not take. The label's
    // buddy is the pick button.
    photosGrid->addWidget(label(photos, QStringLiteral("Countdown text color:"), statusPick), row, 0);
    photosGrid->addLayout(colorRow(m_statusSwatch, statusPick), row, 1);
    addRow(photosGrid, QStringLiteral("Photo preview time (secs):"), m_previewTime);
    photosGrid->addWidget(m_hideEvf, photosGrid->rowCount(), 0, 1, 2);

    auto* printing = new QGroupBox(QStringLiteral("Printing"), this);
    auto* printingGrid = new QGridLayout(printing);
    m_numberOfPrints = edit(printing, "1023");
    m_maxPrints = edit(printing, "1024");
    m_printerId = edit(printing, "1106");
    m_printSuffix = edit(printing, "1107");
    m_printPreview = checkBox(printing, "1029", QStringLiteral("Display print preview, timeout (secs):"));
    m_printPreviewTimeout = edit(printing, "1030");
    m_printAfterTimeout = checkBox(printing, "1031", QStringLiteral("Accept prints after timeout"));
    m_printPaymentMode = checkBox(printing, "1154", QStringLiteral("Print payment mode"));
    m_printCountSwatch = new ColorSwatch(printing, "1112");
    auto* printCountPick = pickButton(printing, "1113");
    m_blendMode = list(printing, "1170", kBlendModes);
    auto* editLayout = button(printing, "1016", QStringLiteral("Edit print layout..."));
    addRow(printingGrid, QStringLiteral("Number of prints (0 to 100):"), m_numberOfPrints);
    addRow(printingGrid, QStringLiteral("Max number of prints (0 to 100):"), m_maxPrints);
    addRow(printingGrid, QStringLiteral("Printer Id:"), m_printerId, 2);
    addRow(printingGrid, QStringLiteral("Overlay/background filename suffix:"), m_printSuffix, 2);
    // One row number serves the next three rows: the preview tick shares its row with the timeout,
    // and the two ticks below use row + 1 and row + 2. It must be read again afterwards, as the
    // grid has grown.
    row = printingGrid->rowCount();
    printingGrid->addWidget(m_printPreview, row, 0);
    printingGrid->addWidget(m_printPreviewTimeout, row, 1);
    printingGrid->addWidget(m_printAfterTimeout, row + 1, 0, 1, 2);
    printingGrid->addWidget(m_printPaymentMode, row + 2, 0, 1, 2);
    row = printingGrid->rowCount();
    printingGrid->addWidget(label(printing, QStringLiteral("# Prints font color:"), printCountPick), row, 0);
    printingGrid->addLayout(colorRow(m_printCountSwatch, printCountPick), row, 1);
    addRow(printingGrid, QStringLiteral("Overlay blend mode:"), m_blendMode);
    // Without an alignment the button would fill its whole cell.
    printingGrid->addWidget(editLayout, printingGrid->rowCount(), 0, Qt::AlignLeft);

    auto* saving = new QGroupBox(QStringLiteral("Saving and sharpening"), this);
    auto* savingGrid = new QGridLayout(saving);
    m_saveIndividual = checkBox(saving, "1084", QStringLiteral("Save individual photos"));
    m_saveProcessed = checkBox(saving, "1102", QStringLiteral("Save copy of processed photos"));
    m_processedSettings = button(saving, "1060", QStringLiteral("Settings..."));
    m_sharpenPhotos = checkBox(saving, "1085", QStringLiteral("Sharpen photos in print layout"));
    m_sharpenProcessed = checkBox(saving, "1167", QStringLiteral("Sharpen processed photos"));
    m_unsharpRadius = edit(saving, "1033");
    m_unsharpIntensity = edit(saving, "1032");
    savingGrid->addWidget(m_saveIndividual, 0, 0, 1, 2);
    savingGrid->addWidget(m_saveProcessed, 1, 0);
    savingGrid->addWidget(m_processedSettings, 1, 1, Qt::AlignLeft);
    savingGrid->addWidget(m_sharpenPhotos, 2, 0, 1, 2);
    savingGrid->addWidget(m_sharpenProcessed, 3, 0, 1, 2);
    addRow(savingGrid, QStringLiteral("Unsharp mask radius:"), m_unsharpRadius);
    addRow(savingGrid, QStringLiteral("Unsharp mask intensity:"), m_unsharpIntensity);
    m_removeBg = list(saving, "1169", kRemoveBgChoices);
    auto* removeBgLabel = label(saving, QStringLiteral("Remove background:"), m_removeBg);
    // Both are hidden but the list is still loaded and stored, so a saved choice of 0 to 2
    // survives a visit to this page.
    removeBgLabel->hide();
    m_removeBg->hide();

    auto* post = new QGroupBox(QStringLiteral("Post processing"), this);
    auto* postGrid = new QGridLayout(post);
    m_postprocessing = checkBox(post, "1108", QStringLiteral("Enable post processing, URL:"));
    m_postprocessingUrl = edit(post, "1227");
    m_postprocessingPassword = edit(post, "1228");
    m_postprocessingPassword->setEchoMode(QLineEdit::Password);
    m_postprocessingMaxSize = edit(post, "1229");
    postGrid->addWidget(m_postprocessing, 0, 0);
    postGrid->addWidget(m_postprocessingUrl, 0, 1, 1, 2);
    addRow(postGrid, QStringLiteral("Password:"), m_postprocessingPassword, 2);
    addRow(postGrid, QStringLiteral("Max image size (pixels):"), m_postprocessingMaxSize);

    // Numbers need little room. The text fields are left out so that they can use the whole width.
    for (QLineEdit* number : {m_jpegQuality, m_numberOfPhotos, m_countdownFirst, m_countdownRemaining, m_previewTime,
                              m_numberOfPrints, m_maxPrints, m_printPreviewTimeout, m_unsharpRadius, m_unsharpIntensity,
                              m_postprocessingMaxSize})
        number->setMaximumWidth(80);
    // Column 2 takes the spare width, which keeps labels and number fields close together; fields
    // that span two columns reach into it.
    for (QGridLayout* grid : {photosGrid, printingGrid, savingGrid, postGrid})
        grid->setColumnStretch(2, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(photos);
    left->addWidget(printing);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(saving);
    right->addWidget(post);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    // These five ticks are the ones the enable rule takes. clicked does not fire when
    // loadControls() sets a box, so that method calls EnableControls() itself.
    for (QCheckBox* box : {m_printPreview, m_sharpenPhotos, m_saveProcessed, m_postprocessing, m_sharpenProcessed})
        connect(box, &QCheckBox::clicked, this, &CPhotoSettingsDialog::EnableControls);
    connect(editLayout, &QPushButton::clicked, this, &CPhotoSettingsDialog::OnEditPrintLayout);
    connect(m_processedSettings, &QPushButton::clicked, this, &CPhotoSettingsDialog::OnProcessedPhotoSettings);
    // settings() is called at the moment of the click, and PickColor() gets a reference to the
    // member itself, so no later store step is needed for colours.
    connect(printCountPick, &QPushButton::clicked, this,
            [this] { PickColor(settings().printCountStatusLabelColor, m_printCountSwatch); });
    connect(statusPick, &QPushButton::clicked, this, [this] { PickColor(settings().statusLabelColor, m_statusSwatch); });
}

// Copies the settings into the controls without checking them. The password field is left out,
// since its text is not held in readable form in the settings.
void CPhotoSettingsDialog::loadControls()
{
    const CPhotoboothSettings& s = settings();
    m_jpegQuality->setText(numberText(s.jpegQuality));
    m_numberOfPhotos->setText(QString::number(s.numberOfPhotos));
    m_numberOfPrints->setText(QString::number(s.numberOfPrints));
    m_maxPrints->setText(QString::number(s.maxPrints));
    m_countdownFirst->setText(QString::number(s.countdownInSecsFirstPhoto));
    m_countdownRemaining->setText(QString::number(s.countdownInSecsRemainingPhotos));
    m_countdownText->setText(s.stillsCountdownText);
    m_previewTime->setText(QString::number(s.previewInSecs));
    m_printerId->setText(s.printerId);
    m_printSuffix->setText(s.printSuffix);
    m_printPreview->setChecked(s.printPreview);
    m_printPaymentMode->setChecked(s.printPaymentMode);
    m_printPreviewTimeout->setText(QString::number(s.printPreviewTimeoutInSecs));
    m_printAfterTimeout->setChecked(s.printAfterPreviewTimeout);
    m_saveIndividual->setChecked(s.saveIndividualPhotos);
    m_saveProcessed->setChecked(s.saveProcessedPhotos);
    m_hideEvf->setChecked(s.hideEvfInReadyScreen);
    m_sharpenPhotos->setChecked(s.sharpenPhotos);
    m_sharpenProcessed->setChecked(s.sharpenProcessedPhotos);
    m_unsharpRadius->setText(numberText(s.sharpenPhotosUnsharpMaskRadius));
    m_unsharpIntensity->setText(numberText(s.sharpenPhotosUnsharpMaskIntensity));
    // The index is bounded by the list, so a stored 3 or a negative number shows as no selection.
    m_removeBg->setCurrentIndex(s.removeBg >= 0 && s.removeBg < m_removeBg->count() ? s.removeBg : -1);
    selectItemStartingWith(m_blendMode, s.photoOverlayBlendMode);
    m_postprocessing->setChecked(s.photoPostprocessing);
    m_postprocessingUrl->setText(s.photoPostprocessingURL);
    m_postprocessingMaxSize->setText(QString::number(s.photoPostprocessingMaxSize));
    m_printCountSwatch->setColor(s.printCountStatusLabelColor);
    m_statusSwatch->setColor(s.statusLabelColor);
    // Must come last, as it reads the ticks just set.
    EnableControls();
}

bool CPhotoSettingsDialog::storeControls(FieldValidator& check)
{
    // The result is kept and returned only after the password has been stored, so a refused field
    // does not skip that step.
    const bool stored = StoreFields(check);
    // The password is taken even when a field is refused: the settings never hold its plain text.
    settings().photoPostprocessingPassword = EncryptStoredSecret(m_postprocessingPassword->text());
    return stored;
}

// Writes straight into the shared settings, field by field, and stops at the first refusal.
// Nothing is rolled back: with a quality of 0.9 and 11 photos, the quality is stored, the number
// of photos and all later fields keep their old values, and the result is false. Callers have to
// treat false as partly stored.
bool CPhotoSettingsDialog::StoreFields(FieldValidator& check)
{
    CPhotoboothSettings& s = settings();
    // The || chain evaluates left to right, so a refusal ends the checks and the fields after it
    // are not read.
    if (!take(check.real(m_jpegQuality, 0, 1), s.jpegQuality) || !take(check.integer(m_numberOfPhotos, 1, 10), s.numberOfPhotos)
        || !take(check.integer(m_numberOfPrints, 0, 1000), s.numberOfPrints)
        || !take(check.integer(m_maxPrints, 0, 100), s.maxPrints)
        || !take(check.integer(m_countdownFirst, 0, 600), s.countdownInSecsFirstPhoto)
        || !take(check.integer(m_countdownRemaining, 0, 600), s.countdownInSecsRemainingPhotos))
        return false;
    // Texts and ticks need no check, but they stand between the numbers, so they too are stored
    // only when every number before them was accepted.
    s.stillsCountdownText = m_countdownText->text();
    if (!take(check.integer(m_previewTime, 0, 1000), s.previewInSecs))
        return false;
    s.printerId = m_printerId->text();
    s.printSuffix = m_printSuffix->text();
    s.printPreview = m_printPreview->isChecked();
    s.printPaymentMode = m_printPaymentMode->isChecked();
    if (!take(check.integer(m_printPreviewTimeout, 0, 1000), s.printPreviewTimeoutInSecs))
        return false;
    s.printAfterPreviewTimeout = m_printAfterTimeout->isChecked();
    s.saveIndividualPhotos = m_saveIndividual->isChecked();
    s.saveProcessedPhotos = m_saveProcessed->isChecked();
    s.hideEvfInReadyScreen = m_hideEvf->isChecked();
    s.sharpenPhotos = m_sharpenPhotos->isChecked();
    s.sharpenProcessedPhotos = m_sharpenProcessed->isChecked();
    if (!take(check.real(m_unsharpRadius, 0, 4), s.sharpenPhotosUnsharpMaskRadius)
        || !take(check.real(m_unsharpIntensity, 0, 4), s.sharpenPhotosUnsharpMaskIntensity))
        return false;
    // The list position itself is the setting, -1 when nothing is selected.
    s.removeBg = m_removeBg->currentIndex();
    s.photoOverlayBlendMode = selectedText(m_blendMode);
    s.photoPostprocessing = m_postprocessing->isChecked();
    s.photoPostprocessingURL = m_postprocessingUrl->text();
    // The one integer read here without explicit limits. Everything else is stored by now, so its
    // outcome is the outcome of the whole method.
    return take(check.integer(m_postprocessingMaxSize), s.photoPostprocessingMaxSize);
}

void CPhotoSettingsDialog::EnableControls()
{
    // The rule sees the ticks on screen, not the stored settings, so the page follows a click
    // before anything is saved. The ticks are passed by position, and their order has to match the
    // rule's input.
    const PhotosEnables enables = PhotosEnableRule({m_printPreview->isChecked(), m_sharpenPhotos->isChecked(),
                                                    m_saveProcessed->isChecked(), m_sharpenProcessed->isChecked(),
                                                    m_postprocessing->isChecked()});
    m_unsharpRadius->setEnabled(enables.unsharpMask);
    m_unsharpIntensity->setEnabled(enables.unsharpMask);
    // The element type is spelled out because the list mixes line edits and check boxes, from
    // which no common type can be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{m_printPreviewTimeout, m_printAfterTimeout, m_printPaymentMode})
        control->setEnabled(enables.printPreviewOptions);
    m_sharpenProcessed->setEnabled(enables.processedPhotoOptions);
    m_processedSettings->setEnabled(enables.processedPhotoOptions);
    for (QWidget* control : std::initializer_list<QWidget*>{m_postprocessingUrl, m_postprocessingPassword, m_postprocessingMaxSize})
        control->setEnabled(enables.postprocessing);
}

void CPhotoSettingsDialog::PickColor(CColorRGBA& color, ColorSwatch* swatch)
{
    const QColor picked = UserPrompts::color(this, SwatchColor(color), QString());
    // A cancelled colour dialog returns an invalid colour; setting and swatch then stay as they
    // are.
    if (!picked.isValid())
        return;
    color = PickedColor(picked, 1.0);
    // Shows the converted colour that was stored, not the raw pick, so the swatch matches the
    // setting.
    swatch->setColor(color);
}

// Stores the page, trims the layout, then opens the editor, and the order matters: both later
// steps work from the settings, which hold the typed values only after the store. When a field is
// refused, the editor does not open and the layout is not touched.
template<class Editor>
void CPhotoSettingsDialog::OpenWithoutSurplusPhotos()
{
    if (!storePage(*this, this))
        return;
    // Stands even when the editor is cancelled.
    RemoveSurplusLayoutPhotos(settings());
    openEditorOnCopy<Editor>();
}

void CPhotoSettingsDialog::OnEditPrintLayout()
{
    // Uses the derived editor, not the plain print layout dialog, so that the QR caption returns
    // to the editor's values.
    OpenWithoutSurplusPhotos<PrintLayoutEditorOnCopy>();
}

void CPhotoSettingsDialog::OnProcessedPhotoSettings()
{
    // Takes the same path as the print layout, so opening this dialog also removes surplus layout
    // photos for good.
    OpenWithoutSurplusPhotos<CProcessedPhotoSettingsDialog>();
}

void CPhotoSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenOnlineHelp(QStringLiteral("photo_settings.htm"));
        // F1 ends here, so the base class does not handle it as well; all other keys go on to it
        // and keep their usual effect.
        return;
    }
    SettingsPage::keyPressEvent(event);
}
