/*
 * Edits a photo's position, size, angle and effects on a copy of it. Most values stay in their
 * controls until OK, when ReadFields gathers them, but the colour and the crop go straight into
 * the copy as soon as their own dialogs are accepted. In top-left mode the copy's rect.x and
 * rect.y hold the corner while the dialog is open, and accept turns them back into the centre.
 * Callers should therefore use photo only after an accepted exec.
 */
#include "ui/printlayout/PhotoPosEffectsDialog.h"

#include "printlayout/ItemDialogRules.h"
#include "ui/UserPrompts.h"
#include "ui/printlayout/LayoutFields.h"
#include "ui/printlayout/PhotoCropDlg.h"
#include "ui/touchscreen/ElementFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// These words are both the list entries and the values stored in photo.blendMode. ShowFields finds
// the current one by exact text, so rewording an entry would leave photos that hold the old word
// without a selection.
const char* const kBlendModes[] = {"normal",   "lighten",     "darken",     "overlay",    "screen",     "hard light",
                                   "dark light", "multiply",  "difference", "exclusion",  "color",      "color dodge",
                                   "color burn", "hue",       "saturation", "luminosity"};

// The packed value has red in its lowest byte, then green, then blue: 0x00336699 gives red 0x99,
// green 0x66 and blue 0x33. The shift binds tighter than the mask, so no brackets are needed.
QColor colourOf(const CPhoto& photo)
{
    const quint32 rgb = photo.color.ToColorref();
    return QColor(int(rgb & 0xff), int(rgb >> 8 & 0xff), int(rgb >> 16 & 0xff));
}

QCheckBox* checkBox(QWidget* parent, const char* id, const char* text)
{
    auto* box = new QCheckBox(QLatin1String(text), parent);
    box->setObjectName(QLatin1String(id));
    return box;
}

QLineEdit* field(QWidget* parent, const char* id)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(id));
    return edit;
}

// Applies the truncating test of LayoutFields::ReadWholeInRange to a computed number that was
// never typed into a field. With limits of -10000 and 10000, 10000.9 passes and 10001 does not.
bool wholeInRange(double value, int minimum, int maximum)
{
    const double whole = std::trunc(value);
    return whole >= minimum && whole <= maximum;
}

} // namespace

CPhotoPosEffectsDialog::CPhotoPosEffectsDialog(QWidget* parent, const CPhoto& edited, bool topLeftPosition)
    : QDialog(parent)
    , photo(edited)
    , m_topLeft(topLeftPosition)
{
    setWindowTitle(QStringLiteral("Photo Position and Effects"));
    // Must come before the rest, which renames the labels and fills the fields created here.
    CreateControls();
    // The angle is settled before the corner is worked out from it, so that the corner belongs to
    // the angle the field shows. accept goes back to the centre using the angle read from that
    // field.
    photo.angle = ItemDialogRules::RoundToThousandths(photo.angle);
    if (m_topLeft) {
        const QPointF corner =
            ItemDialogRules::CornerFromCentre({photo.rect.x, photo.rect.y}, photo.rect.w, photo.rect.h, photo.angle);
        photo.rect.x = corner.x();
        photo.rect.y = corner.y();
        m_xLabel->setText(QStringLiteral("Left offset in pixels:"));
        m_yLabel->setText(QStringLiteral("Top offset in pixels:"));
    }
    ShowFields();
    // Sets the enabled states and the crop text even when no box changed state in ShowFields and
    // so no toggled signal came.
    UpdateControls();
}

void CPhotoPosEffectsDialog::CreateControls()
{
    auto* position = new QGroupBox(QStringLiteral("Position"), this);
    auto* positionForm = new QFormLayout(position);
    // The two position labels are made by hand and kept as members because the constructor gives
    // them other words in top-left mode; AddField does not hand back the label it creates.
    m_xLabel = new QLabel(QStringLiteral("Center offset (from left):"), position);
    m_xLabel->setObjectName(QStringLiteral("1197"));
    m_yLabel = new QLabel(QStringLiteral("Center offset (from top):"), position);
    m_yLabel->setObjectName(QStringLiteral("1198"));
    m_x = field(position, "1060");
    m_y = field(position, "1061");
    positionForm->addRow(m_xLabel, m_x);
    positionForm->addRow(m_yLabel, m_y);
    m_w = LayoutFields::AddField(positionForm, position, "1058", QStringLiteral("Photo width in pixels:"));
    m_h = LayoutFields::AddField(positionForm, position, "1059", QStringLiteral("Photo height in pixels:"));
    m_angle = LayoutFields::AddField(positionForm, position, "1062", QStringLiteral("Angle (degrees):"));
    m_original = checkBox(position, "1154", "Use original unprocessed image");
    positionForm->addRow(m_original);
    auto* crop = new QPushButton(QStringLiteral("Crop"), position);
    crop->setObjectName(QStringLiteral("1016"));
    // Push buttons in a dialog are auto-default and could take the Enter key from OK when focused,
    // so this is switched off here and for the colour button.
    crop->setAutoDefault(false);
    m_cropText = new QLabel(position);
    m_cropText->setObjectName(QStringLiteral("1230"));
    positionForm->addRow(crop, m_cropText);

    auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto* effectsForm = new QFormLayout(effects);
    m_alpha = LayoutFields::AddField(effectsForm, effects, "1214", QStringLiteral("Opacity (0 to 1):"));
    m_blendMode = new QComboBox(effects);
    m_blendMode->setObjectName(QStringLiteral("1170"));
    for (const char* mode : kBlendModes)
        m_blendMode->addItem(QLatin1String(mode));
    effectsForm->addRow(QStringLiteral("Blend mode:"), m_blendMode);
    m_saturation = LayoutFields::AddField(effectsForm, effects, "1215", QStringLiteral("Saturation (0-5):"));
    m_vibrance = LayoutFields::AddField(effectsForm, effects, "1217", QStringLiteral("Vibrance (0-5):"));
    m_contrast = LayoutFields::AddField(effectsForm, effects, "1216", QStringLiteral("Contrast (0-5):"));
    m_filter = new QComboBox(effects);
    m_filter->setObjectName(QStringLiteral("1171"));
    // "none" sits at index 0 and "filter 1" to "filter 10" follow, so the list index is the stored
    // filter number. A longer list also needs the upper limit in ShowFields raised.
    m_filter->addItem(QStringLiteral("none"));
    for (int i = 1; i <= 10; ++i)
        m_filter->addItem(QStringLiteral("filter %1").arg(i));
    effectsForm->addRow(QStringLiteral("Filter:"), m_filter);

    m_colorize = checkBox(effects, "1108", "Colorize");
    m_colour = new QLabel(effects);
    m_colour->setObjectName(QStringLiteral("1226"));
    m_colour->setFixedSize(100, 100);
    m_chooseColour = new QPushButton(QStringLiteral("..."), effects);
    m_chooseColour->setObjectName(QStringLiteral("1225"));
    m_chooseColour->setAutoDefault(false);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(m_colour);
    colourRow->addWidget(m_chooseColour, 0, Qt::AlignTop);
    colourRow->addStretch();
    effectsForm->addRow(m_colorize, colourRow);
    m_mirror = checkBox(effects, "1167", "Mirror ");
    effectsForm->addRow(m_mirror);
    m_blur = checkBox(effects, "1109", "Blur, radius:");
    m_blurRadius = field(effects, "1106");
    effectsForm->addRow(m_blur, m_blurRadius);
    m_motionBlur = checkBox(effects, "1110", "Motion blur, radius:");
    m_motionBlurRadius = field(effects, "1107");
    effectsForm->addRow(m_motionBlur, m_motionBlurRadius);
    m_motionBlurAngle = LayoutFields::AddField(effectsForm, effects, "1218", QStringLiteral("Motion blur angle:"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    auto* groups = new QHBoxLayout;
    groups->addWidget(position, 0, Qt::AlignTop);
    groups->addWidget(effects, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &CPhotoPosEffectsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPhotoPosEffectsDialog::reject);
    connect(crop, &QPushButton::clicked, this, &CPhotoPosEffectsDialog::OnCrop);
    connect(m_chooseColour, &QPushButton::clicked, this, &CPhotoPosEffectsDialog::OnColour);
    // Ticking one of these changes which other controls are usable. The connection is made after
    // all controls exist, because UpdateControls touches several of them and ShowFields can
    // already trigger it.
    for (QCheckBox* box : {m_colorize, m_blur, m_motionBlur})
        connect(box, &QCheckBox::toggled, this, &CPhotoPosEffectsDialog::UpdateControls);
}

void CPhotoPosEffectsDialog::ShowFields()
{
    LayoutFields::Show(m_x, photo.rect.x);
    LayoutFields::Show(m_y, photo.rect.y);
    LayoutFields::Show(m_w, photo.rect.w);
    LayoutFields::Show(m_h, photo.rect.h);
    LayoutFields::Show(m_angle, photo.angle);
    m_original->setChecked(photo.original);
    LayoutFields::Show(m_alpha, photo.alpha);
    // An unknown blend mode gives index -1, which shows an empty selection. ReadFields then keeps
    // the stored word instead of replacing it.
    m_blendMode->setCurrentIndex(m_blendMode->findText(photo.blendMode));
    LayoutFields::Show(m_saturation, photo.saturation);
    LayoutFields::Show(m_vibrance, photo.vibrance);
    LayoutFields::Show(m_contrast, photo.contrast);
    // A filter number outside 0 to 10 is shown as no selection; 12, for example, gives -1 and
    // stays 12 after OK unless the user picks another.
    m_filter->setCurrentIndex(photo.filter >= 0 && photo.filter <= 10 ? photo.filter : -1);
    m_colorize->setChecked(photo.colorize);
    LayoutFields::PaintColourSample(m_colour, colourOf(photo));
    m_mirror->setChecked(photo.mirror);
    m_blur->setChecked(photo.blur);
    LayoutFields::Show(m_blurRadius, photo.blurRadius);
    m_motionBlur->setChecked(photo.motionBlur);
    LayoutFields::Show(m_motionBlurRadius, photo.motionBlurRadius);
    LayoutFields::Show(m_motionBlurAngle, photo.motionBlurAngle);
}

// Gathers the controls into read and leaves photo alone, since accept may still refuse the
// position. After a false return read can be partly filled and must be dropped.
bool CPhotoPosEffectsDialog::ReadFields(CPhoto& read)
{
    // Starting from photo carries over what has no field to read from, notably the colour set by
    // OnColour and the crop set by OnCrop.
    read = photo;
    if (!LayoutFields::ReadWholeInRange(m_x, -10000, 10000, read.rect.x)
        || !LayoutFields::ReadWholeInRange(m_y, -10000, 10000, read.rect.y)
        || !LayoutFields::ReadWholeInRange(m_w, 0, 10000, read.rect.w)
        || !LayoutFields::ReadWholeInRange(m_h, 0, 10000, read.rect.h) || !LayoutFields::ReadNumber(m_angle, read.angle)
        || !ElementFields::ReadReal(m_alpha, 0, 1, read.alpha)
        || !ElementFields::ReadReal(m_saturation, 0, 5, read.saturation)
        || !ElementFields::ReadReal(m_vibrance, 0, 5, read.vibrance)
        || !ElementFields::ReadReal(m_contrast, 0, 5, read.contrast)
        || !ElementFields::ReadReal(m_blurRadius, 0, 100, read.blurRadius)
        || !ElementFields::ReadReal(m_motionBlurRadius, 0, 100, read.motionBlurRadius)
        || !ElementFields::ReadReal(m_motionBlurAngle, 0, 360, read.motionBlurAngle))
        return false;
    read.original = m_original->isChecked();
    if (m_blendMode->currentIndex() >= 0)
        read.blendMode = m_blendMode->currentText();
    if (m_filter->currentIndex() >= 0)
        read.filter = m_filter->currentIndex();
    read.colorize = m_colorize->isChecked();
    read.mirror = m_mirror->isChecked();
    read.blur = m_blur->isChecked();
    read.motionBlur = m_motionBlur->isChecked();
    return true;
}

// Brings the dependent controls in line with the tick boxes. The crop text is taken from photo and
// not from a control, so it must be refreshed after photo's crop changes.
void CPhotoPosEffectsDialog::UpdateControls()
{
    m_chooseColour->setEnabled(m_colorize->isChecked());
    m_blurRadius->setEnabled(m_blur->isChecked());
    m_motionBlurRadius->setEnabled(m_motionBlur->isChecked());
    m_motionBlurAngle->setEnabled(m_motionBlur->isChecked());
    m_cropText->setText(ItemDialogRules::CropDescription(photo));
}

void CPhotoPosEffectsDialog::OnColour()
{
    const QColor chosen = UserPrompts::color(this, colourOf(photo), QString());
    // An invalid colour means that the picker was cancelled.
    if (!chosen.isValid())
        return;
    // Components are stored as fractions from 0 to 1: a picked 51 becomes 0.2 and 255 becomes 1.
    photo.color.red = chosen.red() / 255.0;
    photo.color.green = chosen.green() / 255.0;
    photo.color.blue = chosen.blue() / 255.0;
    LayoutFields::PaintColourSample(m_colour, chosen);
}

void CPhotoPosEffectsDialog::OnCrop()
{
    CPhotoCropDlg crop(this, photo);
    if (crop.exec() != QDialog::Accepted)
        return;
    // Only the crop members are copied back. The values typed into this dialog's fields are not in
    // photo yet, and they stay untouched in their controls.
    photo.crop = crop.photo.crop;
    photo.cropRect = crop.photo.cropRect;
    UpdateControls();
}

void CPhotoPosEffectsDialog::accept()
{
    CPhoto read;
    if (!ReadFields(read))
        return;
    // The limits on the corner do not bound the centre. An unturned photo 400 wide with its left
    // edge at 9900 has its centre at 10100, so it is refused although 9900 itself was accepted.
    if (m_topLeft) {
        // The centre must be a position the fields could hold; the shown corner stays as typed when it is not.
        const QPointF centre =
            ItemDialogRules::CentreFromCorner({read.rect.x, read.rect.y}, read.rect.w, read.rect.h, read.angle);
        if (!wholeInRange(centre.x(), -10000, 10000)) {
            LayoutFields::RefuseIntegerRange(m_x, -10000, 10000);
            return;
        }
        if (!wholeInRange(centre.y(), -10000, 10000)) {
            LayoutFields::RefuseIntegerRange(m_y, -10000, 10000);
            return;
        }
        read.rect.x = centre.x();
        read.rect.y = centre.y();
    }
    // Assigned after the last check, so photo goes from corner to centre in one step, just before
    // the dialog closes.
    photo = read;
    QDialog::accept();
}
