/*
 * Builds the page for the gallery screen and the standby slideshow and moves its values between
 * the controls and the shared settings. The constructor creates the controls and then loads them;
 * storeControls later checks the typed numbers and writes them back. The highlight colour goes
 * another way: picking one changes the settings at once, and the swatch merely shows it. The list
 * texts are themselves the stored values, so no table translates between the two.
 */
#include "ui/pages/GallerySettingsDialog.h"

#include "pages/PageValues.h"
#include "ui/UserPrompts.h"
#include "ui/pages/ColorSwatch.h"
#include "ui/pages/PageFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PageFields;

namespace {

// These texts are shown and also stored, so rewording one changes what goes into the settings.
// "left" and "right" stand before the longer names that begin with them, such as "leftUp", so that
// a search for the beginning of a text that runs from the top meets the exact name first.
const QStringList kTransitions{QStringLiteral("none"),  QStringLiteral("left"),      QStringLiteral("leftUp"),
                               QStringLiteral("leftDown"), QStringLiteral("right"), QStringLiteral("rightUp"),
                               QStringLiteral("rightDown"), QStringLiteral("up"),    QStringLiteral("down")};
const QStringList kSortMethods{QStringLiteral("newestFirst"), QStringLiteral("oldestFirst"), QStringLiteral("random")};

// Adds a labelled field as the next row of a grid.
void addRow(QGridLayout* grid, const QString& text, QWidget* field)
{
    // The row is read once, because adding the label already raises rowCount(). An empty
    // QGridLayout reports one row, so the first field of the gallery group lands in row 1; in the
    // slideshow group row 0 holds the check box.
    const int row = grid->rowCount();
    grid->addWidget(label(field->parentWidget(), text, field), row, 0);
    grid->addWidget(field, row, 1);
}

} // namespace

CGallerySettingsDialog::CGallerySettingsDialog(CPhotoboothSettings& settings, QWidget* parent)
    : SettingsPage(QStringLiteral("Gallery/Slideshow"), settings, parent)
{
    setObjectName(QStringLiteral("187"));
    // The controls must exist before loadControls(), which uses their pointers without a check.
    CreateControls();
    loadControls();
}

void CGallerySettingsDialog::CreateControls()
{
    auto* gallery = new QGroupBox(QStringLiteral("Gallery"), this);
    auto* galleryGrid = new QGridLayout(gallery);
    m_galleryMaxAge = edit(gallery, "1106");
    m_itemsPerRow = edit(gallery, "1107");
    m_cellSpacing = edit(gallery, "1108");
    m_cellRadius = edit(gallery, "1109");
    m_highlightWidth = edit(gallery, "1110");
    m_highlightSwatch = new ColorSwatch(gallery, "1179");
    auto* pick = pickButton(gallery, "1180");
    m_galleryTimeout = edit(gallery, "1111");
    m_shareTimeout = edit(gallery, "1112");
    m_sendingDuration = edit(gallery, "1113");
    addRow(galleryGrid, QStringLiteral("Maximum age of photos displayed in the gallery (hours):"), m_galleryMaxAge);
    addRow(galleryGrid, QStringLiteral("Thumbnails per row:"), m_itemsPerRow);
    addRow(galleryGrid, QStringLiteral("Thumbnail spacing (pixels):"), m_cellSpacing);
    addRow(galleryGrid, QStringLiteral("Thumbnail radius (pixels):"), m_cellRadius);
    addRow(galleryGrid, QStringLiteral("Highlight border width (pixels):"), m_highlightWidth);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(m_highlightSwatch);
    colorRow->addWidget(pick);
    colorRow->addStretch();
    // addRow takes a single widget, but this field is a layout of swatch and button, so the row is
    // placed by hand in the same two columns. The next addRow continues below it.
    const int row = galleryGrid->rowCount();
    galleryGrid->addWidget(label(gallery, QStringLiteral("Highlight color:"), pick), row, 0);
    galleryGrid->addLayout(colorRow, row, 1);
    addRow(galleryGrid, QStringLiteral("Gallery screen timeout (secs):"), m_galleryTimeout);
    addRow(galleryGrid, QStringLiteral("Sharing screen timeout (secs):"), m_shareTimeout);
    addRow(galleryGrid, QStringLiteral("Sending and printing screen display time (secs):"), m_sendingDuration);

    auto* slideshow = new QGroupBox(QStringLiteral("Standby slideshow"), this);
    auto* slideshowGrid = new QGridLayout(slideshow);
    m_slideshow = checkBox(slideshow, "1134", QStringLiteral("Enable slideshow in standby mode"));
    // The check box spans the label and field columns and fills row 0, from which addRow counts
    // on.
    slideshowGrid->addWidget(m_slideshow, 0, 0, 1, 2);
    m_slideshowMaxAge = edit(slideshow, "1114");
    m_slideshowInterval = edit(slideshow, "1115");
    m_inTransition = list(slideshow, "1169", kTransitions);
    m_outTransition = list(slideshow, "1170", kTransitions);
    m_sortMethod = list(slideshow, "1171", kSortMethods);
    addRow(slideshowGrid, QStringLiteral("Maximum age of photos displayed in slideshow (hours):"), m_slideshowMaxAge);
    addRow(slideshowGrid, QStringLiteral("Interval between photos (secs):"), m_slideshowInterval);
    addRow(slideshowGrid, QStringLiteral("Transition in, slide:"), m_inTransition);
    addRow(slideshowGrid, QStringLiteral("Transition out, slide:"), m_outTransition);
    addRow(slideshowGrid, QStringLiteral("Photo order:"), m_sortMethod);

    // Both groups share one label width, so that their fields line up.
    for (QGridLayout* grid : {galleryGrid, slideshowGrid}) {
        // This is a minimum, so a label that needs more room can still widen its column.
        grid->setColumnMinimumWidth(0, fontMetrics().horizontalAdvance(
                                           QStringLiteral("Maximum age of photos displayed in slideshow (hours):")) + 8);
        // Column 2 holds nothing and takes the spare width, which keeps the fields next to their
        // labels.
        grid->setColumnStretch(2, 1);
    }
    // Limits the number fields alone; the transition and order lists keep the width of their
    // contents.
    for (QLineEdit* number : {m_galleryMaxAge, m_itemsPerRow, m_cellSpacing, m_cellRadius, m_highlightWidth, m_galleryTimeout,
                              m_shareTimeout, m_sendingDuration, m_slideshowMaxAge, m_slideshowInterval})
        number->setMaximumWidth(80);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gallery);
    layout->addWidget(slideshow);
    layout->addStretch();
    connect(pick, &QPushButton::clicked, this, &CGallerySettingsDialog::OnPickHighlightColor);
}

void CGallerySettingsDialog::loadControls()
{
    // Fills every control from the settings, so it can be called again whenever the settings have
    // changed under the page.
    const CPhotoboothSettings& s = settings();
    m_galleryMaxAge->setText(QString::number(s.galleryOldestCreationDateInHours));
    m_itemsPerRow->setText(QString::number(s.galleryItemsPerRow));
    m_cellSpacing->setText(QString::number(s.galleryCellSpacing));
    m_cellRadius->setText(QString::number(s.galleryCellRadius));
    m_highlightWidth->setText(QString::number(s.galleryHighlightBorderWidth));
    m_galleryTimeout->setText(QString::number(s.galleryTimeout));
    m_shareTimeout->setText(QString::number(s.galleryShareTimeout));
    m_sendingDuration->setText(QString::number(s.gallerySendingPrintingDuration));
    m_slideshow->setChecked(s.standbySlideshow);
    m_slideshowMaxAge->setText(QString::number(s.slideshowOldestCreationDateInHours));
    m_slideshowInterval->setText(QString::number(s.standbySlideshowInterval));
    selectItemStartingWith(m_inTransition, s.standbySlideshowInTransition);
    selectItemStartingWith(m_outTransition, s.standbySlideshowOutTransition);
    selectItemStartingWith(m_sortMethod, s.standbySlideshowSortMethod);
    m_highlightSwatch->setColor(s.galleryHighlightColor);
}

bool CGallerySettingsDialog::storeControls(FieldValidator& check)
{
    CPhotoboothSettings& s = settings();
    // The chain stops at the first field that is refused. With 11 thumbnails per row, for example,
    // the maximum age has already been stored, while the spacing and all later values keep their
    // former settings.
    if (!take(check.integer(m_galleryMaxAge, 1, 10000), s.galleryOldestCreationDateInHours)
        || !take(check.integer(m_itemsPerRow, 1, 10), s.galleryItemsPerRow)
        || !take(check.integer(m_cellSpacing, 5, 100), s.galleryCellSpacing)
        || !take(check.integer(m_cellRadius, 0, 50), s.galleryCellRadius)
        || !take(check.integer(m_highlightWidth, 0, 50), s.galleryHighlightBorderWidth)
        || !take(check.integer(m_galleryTimeout, 0, 1000), s.galleryTimeout)
        || !take(check.integer(m_shareTimeout, 0, 1000), s.galleryShareTimeout)
        || !take(check.integer(m_sendingDuration, 0, 100), s.gallerySendingPrintingDuration))
        return false;
    // Reached once all gallery numbers have passed, so a refused gallery field leaves the
    // slideshow settings untouched.
    s.standbySlideshow = m_slideshow->isChecked();
    if (!take(check.integer(m_slideshowMaxAge, 1, 100000), s.slideshowOldestCreationDateInHours)
        || !take(check.integer(m_slideshowInterval, 1, 100), s.standbySlideshowInterval))
        return false;
    // The lists offer fixed choices and need no range check; their texts are stored as shown.
    s.standbySlideshowInTransition = selectedText(m_inTransition);
    s.standbySlideshowOutTransition = selectedText(m_outTransition);
    s.standbySlideshowSortMethod = selectedText(m_sortMethod);
    return true;
}

void CGallerySettingsDialog::OnPickHighlightColor()
{
    // A reference into the settings, so the assignment below changes the page's settings directly
    // and storeControls has nothing to do for the colour.
    CColorRGBA& color = settings().galleryHighlightColor;
    const QColor picked = UserPrompts::color(this, SwatchColor(color), QString());
    // Without a valid colour both the setting and the swatch stay as they were.
    if (!picked.isValid())
        return;
    color = PickedColor(picked, 1.0);
    // The swatch is set from the stored colour, not from the picked one, so it shows what the
    // settings now hold.
    m_highlightSwatch->setColor(color);
}
