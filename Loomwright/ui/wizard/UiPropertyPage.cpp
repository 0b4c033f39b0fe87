/*
 * Edits the user interface part of a SetupAnswers that the page holds by reference, so changes
 * reach the owner's object directly. loadControls copies the answers into the widgets and
 * storeControls copies them back, while the colour and image buttons write to the answers at once.
 * After a load, and when the user changes a control that others depend on, UpdateUiPageControls
 * stores the widgets and enables or hides them as UiPageControls::For decides. The theme list is
 * filled once, on the first showing, and must be filled before the first load, which searches it.
 */
#include "ui/wizard/UiPropertyPage.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "touchscreen/LastImageFolder.h"
#include "ui/UserPrompts.h"
#include "ui/sheet/FieldValidator.h"
#include "wizard/ThemesFolder.h"
#include "wizard/UiPageControls.h"

namespace {

template<typename Widget>
Widget* named(Widget* widget, const char* id)
{
    widget->setObjectName(QString::fromLatin1(id));
    return widget;
}

QComboBox* list(QWidget* parent, const char* id, const QStringList& items)
{
    auto* box = named(new QComboBox(parent), id);
    box->addItems(items);
    return box;
}

// A colour stored as 0x00BBGGRR.
QColor fromColorref(quint32 colour)
{
    // The lowest byte is red: 0x000080ff gives red 255, green 128, blue 0. The top byte is
    // ignored.
    return QColor(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
}

// The reverse of fromColorref: red 255, green 128, blue 0 gives 0x000080ff. Alpha is dropped and
// the top byte is zero.
quint32 toColorref(const QColor& colour)
{
    return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

} // namespace

CUiPropertyPage::CUiPropertyPage(SetupAnswers& answers)
    : m_answers(answers)
{
    setObjectName(QStringLiteral("172"));
    setTitle(QStringLiteral("Step 2: User Interface"));
    setHelpPage(QStringLiteral("creating_events.htm"));

    m_theme = named(new QComboBox(this), "1080");
    // The answers keep the index in this list, not the text, so inserting or reordering entries
    // changes what a remembered answer selects. The same holds for the aspect ratio and GIF/MP4
    // creation lists.
    m_mode = list(this, "1128",
                  {QStringLiteral("Photos only"), QStringLiteral("Photos or boomerang GIFs"),
                   QStringLiteral("Boomerang GIFs only"), QStringLiteral("Video only")});
    m_aspect = list(this, "1025",
                    {QStringLiteral("Normal (4:3)"), QStringLiteral("Square (1:1)"), QStringLiteral("DSLR (3:2)"),
                     QStringLiteral("Video (16:9)")});
    m_previewPhotos = addCheck("1108", QStringLiteral("Preview each photo after it is taken"));
    m_previewConfirmation = addCheck("1130", QStringLiteral("Add option to accept/reject each photo"));
    m_displayConfirmation = addCheck("1131", QStringLiteral("Display print confirmation screen"));
    m_printCopies = named(new QLineEdit(this), "1106");
    m_inactivityTimeout = named(new QLineEdit(this), "1107");
    m_numPhotos = list(this, "1077", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    m_slideshow = addCheck("1134", QStringLiteral("Create slideshow GIF/MP4 of photos"));
    m_gifCreation = list(this, "1078",
                         {QStringLiteral("only create MP4"), QStringLiteral("create MP4 and GIF"),
                          QStringLiteral("only create GIF")});
    m_separateReadyScreens = addCheck("1136", QStringLiteral("Separate ready screens for GIFs and photos"));
    m_swatch = named(new QLabel(this), "1082");
    // The fixed size gives ShowBackgroundColour a known area to fill even before the layout has
    // placed the label.
    m_swatch->setFixedSize(40, 20);
    m_swatch->setFrameShape(QFrame::Box);
    m_colour = named(new QPushButton(QStringLiteral("..."), this), "1083");
    m_gifConfirmation = addCheck("1137", QStringLiteral("Display confirmation screen for burst GIFs"));
    m_styles = addCheck("1138", QStringLiteral("Add options for color, B&W, sepia or comic styles"));
    m_mirroring = addCheck("1153", QStringLiteral("Add mirroring options"));
    m_menuForOptions = addCheck("1154", QStringLiteral("Use menu for styles and mirroring options"));
    m_slideshowWhenInactive = addCheck("1168", QStringLiteral("Display slideshow when inactive"));
    m_useBackground = addCheck("1187", QStringLiteral("Use default background image"));
    m_chooseImage = named(new QPushButton(QStringLiteral("Choose image..."), this), "1016");
    m_skinSmoothing = addCheck("1167", QStringLiteral("Apply skin smoothing filter, strength (0 to 1.0):"));
    m_smoothingAmount = named(new QLineEdit(this), "1109");
    m_videoConfirmation = addCheck("1139", QStringLiteral("Display confirmation screen for videos"));
    m_boomerangVideo = addCheck("1203", QStringLiteral("Create boomerang video"));

    // The row layouts are made without a parent; the form takes them over when they are added to
    // it.
    auto* colour = new QHBoxLayout;
    colour->addWidget(m_swatch);
    colour->addWidget(m_colour);
    colour->addStretch();
    auto* background = new QHBoxLayout;
    background->addWidget(m_useBackground);
    background->addWidget(m_chooseImage);
    background->addStretch();
    auto* smoothing = new QHBoxLayout;
    smoothing->addWidget(m_skinSmoothing);
    smoothing->addWidget(m_smoothingAmount);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Theme:"), m_theme);
    form->addRow(QStringLiteral("Photo booth modes:"), m_mode);
    form->addRow(QStringLiteral("Photo aspect ratio:"), m_aspect);
    form->addRow(m_previewPhotos);
    form->addRow(m_previewConfirmation);
    form->addRow(m_displayConfirmation);
    form->addRow(QStringLiteral("Maximum number of print copies (0=disable printing)"), m_printCopies);
    form->addRow(QStringLiteral("Inactivity timeout in secs (0=disabled):"), m_inactivityTimeout);
    form->addRow(QStringLiteral("Number of photos:"), m_numPhotos);
    form->addRow(m_slideshow);
    form->addRow(QStringLiteral("GIF/MP4 creation:"), m_gifCreation);
    form->addRow(m_separateReadyScreens);
    form->addRow(QStringLiteral("Background color:"), colour);
    form->addRow(m_gifConfirmation);
    form->addRow(m_styles);
    form->addRow(m_mirroring);
    form->addRow(m_menuForOptions);
    form->addRow(m_slideshowWhenInactive);
    form->addRow(background);
    form->addRow(smoothing);
    form->addRow(m_videoConfirmation);
    form->addRow(m_boomerangVideo);

    // activated and clicked are emitted for user actions only, not for setCurrentIndex or
    // setChecked. With currentIndexChanged or toggled, the first changed widget in loadControls
    // would run storeControls and overwrite answers that had not been loaded yet.
    connect(m_theme, &QComboBox::activated, this, &CUiPropertyPage::UpdateUiPageControls);
    connect(m_mode, &QComboBox::activated, this, &CUiPropertyPage::UpdateUiPageControls);
    for (QCheckBox* check : {m_previewPhotos, m_skinSmoothing, m_useBackground})
        connect(check, &QCheckBox::clicked, this, &CUiPropertyPage::UpdateUiPageControls);
    connect(m_colour, &QPushButton::clicked, this, &CUiPropertyPage::OnChooseBackgroundColour);
    connect(m_chooseImage, &QPushButton::clicked, this, &CUiPropertyPage::OnChooseBackgroundImage);
}

QCheckBox* CUiPropertyPage::addCheck(const char* id, const QString& text)
{
    return named(new QCheckBox(text, this), id);
}

// QWizard can call this again when the page is reached again by Next. The flag keeps the themes
// from being added to the list twice; later visits only reload the answers.
void CUiPropertyPage::initializePage()
{
    if (!m_initialised) {
        m_initialised = true;
        OnInitDialog();
        return;
    }
    loadControls();
    UpdateUiPageControls();
}

void CUiPropertyPage::OnInitDialog()
{
    m_theme->addItems(ListThemes(m_answers.themesFolder));
    loadControls();
    // loadControls leaves no theme selected when none begins with the remembered one, so the first
    // is taken, and the update below stores it. With no themes at all the selection stays empty,
    // which the wizard's Run reports after Finish.
    if (m_theme->currentIndex() < 0 && m_theme->count() > 0)
        m_theme->setCurrentIndex(0);
    UpdateUiPageControls();
}

void CUiPropertyPage::loadControls()
{
    // The remembered theme selects the first entry that begins with it, ignoring case.
    m_theme->setCurrentIndex(m_theme->findText(m_answers.theme, Qt::MatchStartsWith));
    m_mode->setCurrentIndex(m_answers.mode);
    m_aspect->setCurrentIndex(m_answers.aspectRatio);
    m_previewPhotos->setChecked(m_answers.previewPhotos);
    m_previewConfirmation->setChecked(m_answers.previewConfirmation);
    m_displayConfirmation->setChecked(m_answers.displayConfirmation);
    m_printCopies->setText(QString::number(m_answers.printCopies));
    m_inactivityTimeout->setText(QString::number(m_answers.inactivityTimeout));
    // The list starts at 1, so a count of 3 selects index 2. A count of 0 would give -1, which
    // means no selection, and is raised to the first entry.
    m_numPhotos->setCurrentIndex(std::max(m_answers.numPhotos - 1, 0));
    m_slideshow->setChecked(m_answers.slideshow);
    m_gifCreation->setCurrentIndex(m_answers.gifCreation);
    m_separateReadyScreens->setChecked(m_answers.separateReadyScreens);
    ShowBackgroundColour();
    m_gifConfirmation->setChecked(m_answers.displayGifConfirmation);
    m_styles->setChecked(m_answers.addStyles);
    m_mirroring->setChecked(m_answers.addMirroring);
    m_menuForOptions->setChecked(m_answers.menuForOptions);
    m_slideshowWhenInactive->setChecked(m_answers.addSlideshow);
    m_useBackground->setChecked(m_answers.useDefaultBackground);
    m_skinSmoothing->setChecked(m_answers.skinSmoothing);
    // Fifteen significant digits keep more than the default six without showing binary rounding
    // noise: 0.35 appears as 0.35.
    m_smoothingAmount->setText(QString::number(m_answers.skinSmoothingAmount, 'g', 15));
    m_videoConfirmation->setChecked(m_answers.displayVideoConfirmation);
    m_boomerangVideo->setChecked(m_answers.boomerangVideo);
}

// Nothing is rolled back on false: if the print copies are refused, the theme through the print
// confirmation are already stored, while the copies and all later fields keep their previous
// answers. The background colour and image are not read here, as their buttons store them.
bool CUiPropertyPage::storeControls(FieldValidator& check)
{
    // In the order of the page's fields; a refused number stops the exchange there.
    m_answers.theme = m_theme->currentText();
    m_answers.mode = m_mode->currentIndex();
    m_answers.aspectRatio = m_aspect->currentIndex();
    m_answers.previewPhotos = m_previewPhotos->isChecked();
    m_answers.previewConfirmation = m_previewConfirmation->isChecked();
    m_answers.displayConfirmation = m_displayConfirmation->isChecked();
    const auto copies = check.integer(m_printCopies, 0, 100);
    if (!copies)
        return false;
    m_answers.printCopies = *copies;
    const auto timeout = check.integer(m_inactivityTimeout, 0, 10000);
    if (!timeout)
        return false;
    m_answers.inactivityTimeout = *timeout;
    // Undoes the shift made in loadControls: index 2 is stored as 3 photos.
    m_answers.numPhotos = m_numPhotos->currentIndex() + 1;
    m_answers.slideshow = m_slideshow->isChecked();
    m_answers.gifCreation = m_gifCreation->currentIndex();
    m_answers.separateReadyScreens = m_separateReadyScreens->isChecked();
    m_answers.displayGifConfirmation = m_gifConfirmation->isChecked();
    m_answers.addStyles = m_styles->isChecked();
    m_answers.addMirroring = m_mirroring->isChecked();
    m_answers.menuForOptions = m_menuForOptions->isChecked();
    m_answers.addSlideshow = m_slideshowWhenInactive->isChecked();
    m_answers.useDefaultBackground = m_useBackground->isChecked();
    m_answers.skinSmoothing = m_skinSmoothing->isChecked();
    const auto amount = check.real(m_smoothingAmount, 0, 1);
    if (!amount)
        return false;
    m_answers.skinSmoothingAmount = *amount;
    m_answers.displayVideoConfirmation = m_videoConfirmation->isChecked();
    m_answers.boomerangVideo = m_boomerangVideo->isChecked();
    return true;
}

// Stores first so that the decision follows what is on screen rather than the answers last loaded.
// Since this writes to m_answers, the controls must have been loaded before the first call;
// otherwise their blank state would replace the remembered answers.
void CUiPropertyPage::UpdateUiPageControls()
{
    FieldValidator check(this);
    storeControls(check);
    const UiPageControls enabled = UiPageControls::For(m_answers);
    // Disabling a control does not clear it, and storeControls reads it regardless, so its setting
    // survives until it is enabled again.
    m_gifCreation->setEnabled(enabled.gifCreation);
    m_previewPhotos->setEnabled(enabled.previewPhotos);
    m_previewConfirmation->setEnabled(enabled.previewConfirmation);
    m_slideshow->setEnabled(enabled.slideshow);
    m_numPhotos->setEnabled(enabled.numPhotos);
    m_printCopies->setEnabled(enabled.printCopies);
    m_displayConfirmation->setEnabled(enabled.printConfirmation);
    m_separateReadyScreens->setEnabled(enabled.separateReadyScreens);
    m_mirroring->setEnabled(enabled.mirroring);
    m_gifConfirmation->setEnabled(enabled.gifConfirmation);
    // This one is hidden instead of greyed out; its check state is still stored.
    m_boomerangVideo->setVisible(enabled.boomerangVideoShown);
    m_videoConfirmation->setEnabled(enabled.videoConfirmation);
    m_chooseImage->setEnabled(enabled.chooseImage);
    m_colour->setEnabled(enabled.colourButton);
    m_skinSmoothing->setEnabled(enabled.skinSmoothing);
    m_smoothingAmount->setEnabled(enabled.smoothingAmount);
}

// contentsRect leaves out the frame, so the colour fills the inside of the box: 38 by 18 pixels
// for the 40 by 20 label with a one-pixel frame.
void CUiPropertyPage::ShowBackgroundColour()
{
    QPixmap bitmap(m_swatch->contentsRect().size());
    bitmap.fill(fromColorref(m_answers.backgroundColor));
    m_swatch->setPixmap(bitmap);
}

void CUiPropertyPage::OnChooseBackgroundColour()
{
    const QColor chosen = UserPrompts::color(this, fromColorref(m_answers.backgroundColor), QString());
    if (!chosen.isValid())
        return;
    // No widget holds the colour's value, so it goes straight into the answers, and the swatch is
    // redrawn from there.
    m_answers.backgroundColor = toColorref(chosen);
    ShowBackgroundColour();
}

void CUiPropertyPage::OnChooseBackgroundImage()
{
    const QString path = UserPrompts::openFileName(this, QStringLiteral("Select JPEG background image"),
                                                   LastImageFolder(), QStringLiteral("JPEG files (*.jpg)"));
    if (path.isEmpty())
        return;
    // The folder is kept with a trailing slash, so choosing /a/b/c.jpg leaves /a/b/ as the
    // starting folder for the next choice.
    LastImageFolder() = QFileInfo(path).absolutePath() + u'/';
    // Only the path is recorded; the image is not opened here.
    m_answers.backgroundImage = path;
}
