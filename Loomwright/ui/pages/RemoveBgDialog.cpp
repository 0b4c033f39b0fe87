/*
 * Edits how the background is removed and what is done to it and to the outline, on a private copy
 * of the photobooth settings. The constructor copies the settings, builds the form and loads it,
 * and OK validates the fields into the copy before the dialog closes. A colour takes a different
 * path: the picker writes it straight into the copy, and the swatches only display it. Since both
 * paths end in the copy, Cancel drops them together as long as the caller reads Settings() only
 * after acceptance.
 */
#include "ui/pages/RemoveBgDialog.h"

#include "pages/PageValues.h"
#include "pages/RemoveBackgroundRules.h"
#include "ui/OnlineHelp.h"
#include "ui/UserPrompts.h"
#include "ui/pages/ColorSwatch.h"
#include "ui/pages/PageFields.h"
#include "ui/sheet/FieldValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PageFields;

namespace {

// The position in this list is the value kept in removeBg: 0 is the built-in method, 1 the web
// service at preview size and 2 the web service at full size. Reordering the entries would change
// the meaning of settings already saved, so new methods belong at the end.
const QStringList kMethods{QStringLiteral("built-in background removal"),
                           QStringLiteral("web service - preview size (<0.25M pixels)"),
                           QStringLiteral("web service - full size")};

// The row is returned without a parent; the grid takes ownership of it in addLayout(). The stretch
// at the end keeps the swatch and its button together on the left.
QHBoxLayout* colorRow(ColorSwatch* swatch, QPushButton* pick)
{
    auto* row = new QHBoxLayout;
    row->addWidget(swatch);
    row->addWidget(pick);
    row->addStretch();
    return row;
}

} // namespace

CRemoveBgDialog::CRemoveBgDialog(QWidget* parent, const CPhotoboothSettings& settings)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("202"));
    setWindowTitle(QStringLiteral("Remove Background Settings"));
    // Widgets are created in the order in which the Tab key should visit them, because Qt takes
    // its default tab order from creation. Moving a line here changes keyboard navigation even if
    // the grid stays the same.
    m_applyToEvf = checkBox(this, "1108", QStringLiteral("Remove background in live view"));
    m_transparent = checkBox(this, "1167", QStringLiteral("Transparent background"));
    m_colorWash = checkBox(this, "1154", QStringLiteral("Apply color wash to background, color:"));
    m_washSwatch = new ColorSwatch(this, "1212");
    m_washPick = pickButton(this, "1213");
    m_washOpacity = edit(this, "1214");
    m_blur = checkBox(this, "1168", QStringLiteral("Blur background, blur radius:"));
    m_blurRadius = edit(this, "1106");
    m_saturation = edit(this, "1210");
    m_contrast = edit(this, "1211");
    m_method = list(this, "1169", kMethods);
    m_outline = checkBox(this, "1155", QStringLiteral("Add outline, color:"));
    m_outlineSwatch = new ColorSwatch(this, "1215");
    m_outlinePick = pickButton(this, "1216");
    m_outlineOpacity = edit(this, "1217");
    m_outlineSize = edit(this, "1218");
    m_outlineX = edit(this, "1219");
    m_outlineY = edit(this, "1220");
    for (QLineEdit* number : {m_washOpacity, m_blurRadius, m_saturation, m_contrast, m_outlineOpacity, m_outlineSize,
                              m_outlineX, m_outlineY})
        number->setMaximumWidth(70);

    auto* grid = new QGridLayout;
    grid->addWidget(m_applyToEvf, 0, 0, 1, 5);
    grid->addWidget(m_transparent, 1, 0, 1, 5);
    grid->addWidget(m_colorWash, 2, 0);
    grid->addLayout(colorRow(m_washSwatch, m_washPick), 2, 1);
    grid->addWidget(label(this, QStringLiteral("opacity (0-1.0):"), m_washOpacity), 2, 2, Qt::AlignRight);
    grid->addWidget(m_washOpacity, 2, 3);
    grid->addWidget(m_blur, 3, 0);
    grid->addWidget(m_blurRadius, 3, 1);
    grid->addWidget(label(this, QStringLiteral("Background saturation (0-5.0):"), m_saturation), 4, 0);
    grid->addWidget(m_saturation, 4, 1);
    grid->addWidget(label(this, QStringLiteral("Background contrast (0-5.0):"), m_contrast), 5, 0);
    grid->addWidget(m_contrast, 5, 1);
    grid->addWidget(label(this, QStringLiteral("Background removal method for photos and slideshow GIFS:"), m_method), 6, 0);
    grid->addWidget(m_method, 6, 1, 1, 4);
    grid->addWidget(m_outline, 7, 0);
    grid->addLayout(colorRow(m_outlineSwatch, m_outlinePick), 7, 1);
    grid->addWidget(label(this, QStringLiteral("opacity (0-1.0):"), m_outlineOpacity), 7, 2, Qt::AlignRight);
    grid->addWidget(m_outlineOpacity, 7, 3);
    grid->addWidget(label(this, QStringLiteral("Outline size (% of image width):"), m_outlineSize), 8, 0);
    grid->addWidget(m_outlineSize, 8, 1);
    grid->addWidget(label(this, QStringLiteral("Outline x offset (% of image width):"), m_outlineX), 9, 0);
    grid->addWidget(m_outlineX, 9, 1);
    grid->addWidget(label(this, QStringLiteral("y offset:"), m_outlineY), 9, 2, Qt::AlignRight);
    grid->addWidget(m_outlineY, 9, 3);
    // Column 4 takes the spare width, so that the number fields do not spread out. The method list
    // spans columns 1 to 4 and grows with it.
    grid->setColumnStretch(4, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("1119"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(buttons);

    // These four boxes are the inputs of the enable rule. The live view box and the method list
    // are left out because no other control depends on them.
    for (QCheckBox* box : {m_transparent, m_blur, m_colorWash, m_outline})
        connect(box, &QCheckBox::clicked, this, &CRemoveBgDialog::EnableControls);
    // Each button passes a reference to its colour inside m_settings, so PickColor() changes the
    // dialog's copy directly and needs no separate way to hand back a result.
    connect(m_washPick, &QPushButton::clicked, this, [this] { PickColor(m_settings.removeBgBackgroundColor); });
    connect(m_outlinePick, &QPushButton::clicked, this, [this] { PickColor(m_settings.removeBgHaloColor); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CRemoveBgDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CRemoveBgDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &CRemoveBgDialog::OnHelp);
    LoadControls();
}

void CRemoveBgDialog::LoadControls()
{
    const CPhotoboothSettings& s = m_settings;
    m_applyToEvf->setChecked(s.removeBgApplyToEvf);
    m_transparent->setChecked(s.removeBgBackgroundTransparent);
    m_colorWash->setChecked(s.removeBgBackgroundColorWash);
    m_washOpacity->setText(numberText(s.removeBgBackgroundColor.alpha));
    m_blur->setChecked(s.removeBgBackgroundBlur);
    m_blurRadius->setText(numberText(s.removeBgBackgroundBlurRadius));
    m_saturation->setText(numberText(s.removeBgBackgroundSaturation));
    m_contrast->setText(numberText(s.removeBgBackgroundContrast));
    // An index outside the list selects nothing instead of a wrong method. With three methods, a
    // stored 2 selects the last one and a stored 3 gives -1, an empty selection.
    m_method->setCurrentIndex(s.removeBg >= 0 && s.removeBg < m_method->count() ? s.removeBg : -1);
    m_outline->setChecked(s.removeBgAddHalo);
    m_outlineOpacity->setText(numberText(s.removeBgHaloColor.alpha));
    m_outlineSize->setText(numberText(s.removeBgHaloPercentage));
    m_outlineX->setText(numberText(s.removeBgHaloXOffset));
    m_outlineY->setText(numberText(s.removeBgHaloYOffset));
    m_washSwatch->setColor(s.removeBgBackgroundColor);
    m_outlineSwatch->setColor(s.removeBgHaloColor);
    // Filling the check boxes from code emits no clicked signal, so the enable rule has to be
    // applied here once all four of its inputs are loaded.
    EnableControls();
}

// Writes the form into m_settings from top to bottom and returns false at the first refused
// number. Values above that field are then already stored and those below are not. With a blur
// radius of 120, over the limit of 100, the wash opacity is stored but saturation, contrast,
// method and outline are unchanged. Both accept() and PickColor() depend on the result.
bool CRemoveBgDialog::StoreControls()
{
    FieldValidator check(this);
    CPhotoboothSettings& s = m_settings;
    s.removeBgApplyToEvf = m_applyToEvf->isChecked();
    s.removeBgBackgroundTransparent = m_transparent->isChecked();
    s.removeBgBackgroundColorWash = m_colorWash->isChecked();
    // Only the alpha of the colour comes from a field. Its red, green and blue are set by
    // PickColor() and must not be touched here. The outline colour further down is treated the
    // same way.
    if (!take(check.real(m_washOpacity, 0, 1.0), s.removeBgBackgroundColor.alpha))
        return false;
    s.removeBgBackgroundBlur = m_blur->isChecked();
    if (!take(check.real(m_blurRadius, 0, 100), s.removeBgBackgroundBlurRadius)
        || !take(check.real(m_saturation, 0, 5.0), s.removeBgBackgroundSaturation)
        || !take(check.real(m_contrast, 0, 5.0), s.removeBgBackgroundContrast))
        return false;
    s.removeBg = m_method->currentIndex();
    s.removeBgAddHalo = m_outline->isChecked();
    // The outline size starts at 0.1, so a size of 0 is no way to leave the outline out; that is
    // what the check box is for. The offsets may be 0.
    return take(check.real(m_outlineOpacity, 0, 1.0), s.removeBgHaloColor.alpha)
        && take(check.real(m_outlineSize, 0.1, 50), s.removeBgHaloPercentage)
        && take(check.real(m_outlineX, 0, 50), s.removeBgHaloXOffset)
        && take(check.real(m_outlineY, 0, 50), s.removeBgHaloYOffset);
}

// Blur radius and wash colour have flags of their own, apart from the one for the background
// effects, because each also belongs to a check box that is itself among those effects. The rule
// gets the state of the boxes as shown, not the stored settings, so it follows each click at once.
void CRemoveBgDialog::EnableControls()
{
    const RemoveBackgroundEnables enables = RemoveBackgroundEnableRule(m_transparent->isChecked(), m_blur->isChecked(),
                                                                       m_colorWash->isChecked(), m_outline->isChecked());
    for (QWidget* control : std::initializer_list<QWidget*>{m_blur, m_colorWash, m_saturation, m_contrast})
        control->setEnabled(enables.backgroundEffects);
    m_blurRadius->setEnabled(enables.blurRadius);
    m_washPick->setEnabled(enables.washColor);
    m_washOpacity->setEnabled(enables.washColor);
    for (QWidget* control : std::initializer_list<QWidget*>{m_outlinePick, m_outlineOpacity, m_outlineSize, m_outlineX, m_outlineY})
        control->setEnabled(enables.outline);
    m_method->setEnabled(enables.method);
}

// The parameter refers to a colour inside m_settings, so StoreControls() updates the very object
// that is used below. If a colour has alpha 1.0 and 0.5 was typed, its alpha is 0.5 by the time
// the picker opens, and the picked colour is combined with 0.5. A refused field ends the method
// before the picker is shown.
void CRemoveBgDialog::PickColor(CColorRGBA& color)
{
    // The opacity typed in is taken first, so that picking a colour never changes it.
    if (!StoreControls())
        return;
    const QColor picked = UserPrompts::color(this, SwatchColor(color), QString());
    // An invalid colour means that none was chosen, and the old one stays. The fields stored a
    // moment ago remain in the copy.
    if (!picked.isValid())
        return;
    color = PickedColor(picked, color.alpha);
    // The method is not told which of the two colours it was given, so it refreshes both swatches.
    m_washSwatch->setColor(m_settings.removeBgBackgroundColor);
    m_outlineSwatch->setColor(m_settings.removeBgHaloColor);
}

void CRemoveBgDialog::accept()
{
    if (StoreControls())
        QDialog::accept();
}

void CRemoveBgDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 ends here, while all other keys must reach QDialog, which handles Enter and Escape.
    if (event->key() == Qt::Key_F1) {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CRemoveBgDialog::OnHelp()
{
    OpenOnlineHelp(QStringLiteral("remove_background.htm"));
}
