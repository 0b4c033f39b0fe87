/*
 * Builds the page for the tablet app's general behaviour and moves its values between the controls
 * and the profile's settings. The constructor creates the controls, shows the profile's folder and
 * loads the values; storeControls checks the numbers and writes everything back. EnableControls
 * keeps two controls in step with their check boxes, after a click as well as after loading. The
 * buttons open further editors: most go through openEditorOnCopy, while the prop editor works on
 * the profile's folder and the folder button starts a file manager.
 */
#include "ui/pages/GeneralSettingsDialog.h"

#include "pages/GeneralPageRules.h"
#include "process/RunCommand.h"
#include "settings/EditorRegistryValues.h"
#include "touchscreen/OutsideCommands.h"
#include "ui/OnlineHelp.h"
#include "ui/pages/BluetoothDialog.h"
#include "ui/pages/EditorValues.h"
#include "ui/pages/PageFields.h"
#include "ui/pages/PowerSavingDialog.h"
#include "ui/pages/RemoveBgDialog.h"
#include "ui/props/PropEditorDialog.h"
#include "ui/touchscreen/TouchscreenDialog.h"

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

#include <cstdio>

using namespace PageFields;

namespace {

// The texts of this list and of the three below are shown and also stored in the settings as they
// stand. Rewording an entry therefore changes the stored value, and a profile saved with the
// former text would no longer match it.
const QStringList kStartupModes{QStringLiteral("photos"), QStringLiteral("burstGIFs"), QStringLiteral("videos")};
const QStringList kEvfStyles{QStringLiteral("normal"),  QStringLiteral("monochrome"), QStringLiteral("sepia"),
                             QStringLiteral("comic"),   QStringLiteral("filter1"),    QStringLiteral("filter2"),
                             QStringLiteral("filter3"), QStringLiteral("filter4"),    QStringLiteral("filter5"),
                             QStringLiteral("filter6")};
const QStringList kMirrorStyles{QStringLiteral("off"), QStringLiteral("mirrorLeftRight"), QStringLiteral("mirrorTopBottom"),
                                QStringLiteral("swapTopHalves"), QStringLiteral("mosaic2x2")};
const QStringList kAspectRatios{QStringLiteral("normal"), QStringLiteral("square"), QStringLiteral("dslr3to2"),
                                QStringLiteral("video16to9")};

// Takes the labels from the same table that FindInactivityAction searches, so each text in the
// list can be turned back into a stored value.
QStringList inactivityLabels()
{
    QStringList labels;
    for (const InactivityAction& action : InactivityActions())
        labels.append(action.label);
    return labels;
}

// The touchscreen editor with the operator's image editor.
class TouchscreenEditorOnCopy : public CTouchscreenDialog
{
public:
    // Takes the parent and the settings, the form in which openEditorOnCopy creates its dialogs,
    // and so leaves room for the one extra step below.
    TouchscreenEditorOnCopy(QWidget* parent, const CPhotoboothSettings& settings)
        : CTouchscreenDialog(parent, settings)
    {
        // The image editor is not part of the profile's settings. EditorValuesOf climbs from the
        // parent to the main window, so the editor gets the command line that this window holds at
        // the moment it is opened.
        SetImageEditorCommandLine(EditorValuesOf(parent).imageEditorCommandLine);
    }
};

// A row of widgets, left-aligned.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets)
{
    // The layout has no parent yet; the caller hands it to a grid with addLayout, which takes
    // ownership. The widgets already belong to their group box.
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // The stretch at the end takes the spare width, otherwise the widgets would be spread over the
    // row.
    layout->addStretch();
    return layout;
}

} // namespace

CGeneralSettingsDialog::CGeneralSettingsDialog(CPhotoboothSettings& settings, QWidget* parent)
    : SettingsPage(QStringLiteral("General"), settings, parent)
{
    setObjectName(QStringLiteral("134"));
    CreateControls();
    // The folder is derived from the settings path and shown once here. loadControls does not
    // touch it, since it is no editable value of the page. CreateControls has to run first,
    // because the field does not exist before it.
    m_screenFolder->setText(ProfileFolder(settings.settingsPath));
    loadControls();
}

void CGeneralSettingsDialog::CreateControls()
{
    auto* camera = new QGroupBox(QStringLiteral("Camera and live view"), this);
    auto* cameraGrid = new QGridLayout(camera);
    m_startupMode = list(camera, "1031", kStartupModes);
    m_evfStyle = list(camera, "1018", kEvfStyles);
    m_mirrorStyle = list(camera, "1029", kMirrorStyles);
    m_aspectRatio = list(camera, "1025", kAspectRatios);
    // This list is handled by position and not by text: loadControls and storeControls convert
    // between the position and the stored code. The items must therefore keep the order that those
    // conversions count on.
    m_screenAspectRatio = list(camera, "1030", ScreenAspectRatioItems());
    cameraGrid->addWidget(label(camera, QStringLiteral("Startup mode:"), m_startupMode), 0, 0);
    cameraGrid->addWidget(m_startupMode, 0, 1);
    cameraGrid->addWidget(label(camera, QStringLiteral("Style:"), m_evfStyle), 1, 0);
    cameraGrid->addWidget(m_evfStyle, 1, 1);
    cameraGrid->addWidget(label(camera, QStringLiteral("Mirror effect:"), m_mirrorStyle), 2, 0);
    cameraGrid->addWidget(m_mirrorStyle, 2, 1);
    cameraGrid->addWidget(label(camera, QStringLiteral("Photo aspect ratio:"), m_aspectRatio), 3, 0);
    cameraGrid->addWidget(m_aspectRatio, 3, 1);
    cameraGrid->addWidget(label(camera, QStringLiteral("Screen aspect ratio:"), m_screenAspectRatio), 4, 0);
    cameraGrid->addWidget(m_screenAspectRatio, 4, 1);
    m_powerSaving = checkBox(camera, "1017", QStringLiteral("Power saving mode (reduced live view refresh rate when idle)"));
    m_frontCameraMirror = checkBox(camera, "1108", QStringLiteral("Mirror live view when using front camera"));
    m_liveViewInSharing = checkBox(camera, "1154", QStringLiteral("Show live view in sharing screens"));
    // The check boxes span all three columns, so their long texts do not widen the column of the
    // lists.
    cameraGrid->addWidget(m_powerSaving, 5, 0, 1, 3);
    cameraGrid->addWidget(m_frontCameraMirror, 6, 0, 1, 3);
    cameraGrid->addWidget(m_liveViewInSharing, 7, 0, 1, 3);
    // Column 2 has no widget of its own and takes the spare width, which keeps the lists beside
    // their labels.
    cameraGrid->setColumnStretch(2, 1);

    auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto* effectsGrid = new QGridLayout(effects);
    m_virtualProps = checkBox(effects, "1021", QStringLiteral("Virtual props"));
    auto* editProps = button(effects, "1060", QStringLiteral("Edit props..."));
    m_propsBeforeStyles = checkBox(effects, "1022", QStringLiteral("Add virtual props before applying styles"));
    m_skinSmoothing = checkBox(effects, "1192", QStringLiteral("Apply skin smoothing filter, strength (0 to 1.0):"));
    m_skinSmoothingAmount = edit(effects, "1036");
    m_removeBg = checkBox(effects, "1155", QStringLiteral("Remove background"));
    // Kept as a member, unlike the other buttons, because EnableControls switches it on and off.
    m_removeBgSettings = button(effects, "1209", QStringLiteral("Settings..."));
    m_qrStrings = checkBox(effects, "1167", QStringLiteral("QR code string scanning"));
    m_qrCommands = checkBox(effects, "1168", QStringLiteral("QR code command scanning"));
    effectsGrid->addWidget(m_virtualProps, 0, 0);
    effectsGrid->addWidget(editProps, 0, 1);
    effectsGrid->addWidget(m_propsBeforeStyles, 1, 0, 1, 2);
    effectsGrid->addWidget(m_skinSmoothing, 2, 0);
    effectsGrid->addWidget(m_skinSmoothingAmount, 2, 1);
    effectsGrid->addWidget(m_removeBg, 3, 0);
    effectsGrid->addWidget(m_removeBgSettings, 3, 1);
    effectsGrid->addWidget(m_qrStrings, 4, 0, 1, 2);
    effectsGrid->addWidget(m_qrCommands, 5, 0, 1, 2);
    // The rows end at 5; the empty row 6 takes the spare height when the camera group beside this
    // one is taller, so the effects stay together at the top.
    effectsGrid->setRowStretch(6, 1);

    auto* timing = new QGroupBox(QStringLiteral("Files and timeouts"), this);
    auto* timingGrid = new QGridLayout(timing);
    m_downloadFilename = edit(timing, "1019");
    m_downloadFolder = edit(timing, "1020");
    m_overlayFadeTime = edit(timing, "1106");
    m_menuTimeout = edit(timing, "1032");
    m_inactivityTimeout = edit(timing, "1024");
    m_inactivityAction = list(timing, "1027", inactivityLabels());
    m_standbyDimming = checkBox(timing, "1026", QStringLiteral("Standby screen dimming, dimming amount:"));
    m_standbyBrightness = edit(timing, "1028");
    timingGrid->addWidget(label(timing, QStringLiteral("Download filename:"), m_downloadFilename), 0, 0);
    // The file name and folder run over columns 1 to 4 and so get the full width, while the short
    // fields below stay in columns 1 to 3.
    timingGrid->addWidget(m_downloadFilename, 0, 1, 1, 4);
    timingGrid->addWidget(label(timing, QStringLiteral("Download folder:"), m_downloadFolder), 1, 0);
    timingGrid->addWidget(m_downloadFolder, 1, 1, 1, 4);
    timingGrid->addWidget(label(timing, QStringLiteral("Overlay fade time (0=disabled):"), m_overlayFadeTime), 2, 0);
    timingGrid->addLayout(row({m_overlayFadeTime, label(timing, QStringLiteral("secs"))}), 2, 1);
    timingGrid->addWidget(label(timing, QStringLiteral("Menu timeout (secs):"), m_menuTimeout), 3, 0);
    timingGrid->addWidget(m_menuTimeout, 3, 1);
    timingGrid->addWidget(label(timing, QStringLiteral("Inactivity timeout (0=disabled):"), m_inactivityTimeout), 4, 0);
    timingGrid->addWidget(m_inactivityTimeout, 4, 1);
    timingGrid->addWidget(label(timing, QStringLiteral("Action:"), m_inactivityAction), 4, 2);
    timingGrid->addWidget(m_inactivityAction, 4, 3);
    timingGrid->addWidget(m_standbyDimming, 5, 0);
    timingGrid->addWidget(m_standbyBrightness, 5, 1);
    // Column 4 holds no short field, so the spare width goes to the two long fields above and not
    // between the others.
    timingGrid->setColumnStretch(4, 1);
    for (QLineEdit* number : {m_overlayFadeTime, m_menuTimeout, m_inactivityTimeout, m_standbyBrightness, m_skinSmoothingAmount})
        number->setMaximumWidth(80);

    auto* folder = new QGroupBox(QStringLiteral("Profile"), this);
    auto* folderGrid = new QGridLayout(folder);
    m_screenFolder = edit(folder, "1023");
    // The folder follows from the profile and cannot be edited here, but its text can still be
    // selected and copied.
    m_screenFolder->setReadOnly(true);
    auto* openFolder = button(folder, "1117", QStringLiteral("Open..."));
    folderGrid->addWidget(label(folder, QStringLiteral("Screen folder:"), m_screenFolder), 0, 0);
    folderGrid->addWidget(m_screenFolder, 0, 1);
    folderGrid->addWidget(openFolder, 0, 2);
    auto* touchscreen = button(folder, "1016", QStringLiteral("Touchscreen actions..."));
    auto* bluetooth = button(folder, "1164", QStringLiteral("Bluetooth commands..."));
    auto* powerSaving = button(folder, "1200", QStringLiteral("Power saving..."));
    folderGrid->addLayout(row({touchscreen, bluetooth, powerSaving}), 1, 0, 1, 3);

    auto* top = new QHBoxLayout;
    // Equal stretch factors share the spare width evenly between the two groups.
    top->addWidget(camera, 1);
    top->addWidget(effects, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(timing);
    layout->addWidget(folder);
    layout->addStretch();

    // clicked is sent when the operator uses the box, not when setChecked() changes it. That is
    // why loadControls calls EnableControls itself.
    for (QCheckBox* box : {m_virtualProps, m_skinSmoothing, m_removeBg})
        connect(box, &QCheckBox::clicked, this, &CGeneralSettingsDialog::EnableControls);
    connect(touchscreen, &QPushButton::clicked, this, &CGeneralSettingsDialog::OnTouchscreenActions);
    connect(editProps, &QPushButton::clicked, this, &CGeneralSettingsDialog::OnEditProps);
    connect(openFolder, &QPushButton::clicked, this, &CGeneralSettingsDialog::OnOpenFolder);
    // The three settings dialogs differ in their class alone, so each button is connected to its
    // own instance of the same member template.
    connect(bluetooth, &QPushButton::clicked, this, &CGeneralSettingsDialog::OnSettingsDialog<CBluetoothDialog>);
    connect(powerSaving, &QPushButton::clicked, this, &CGeneralSettingsDialog::OnSettingsDialog<CPowerSavingDialog>);
    connect(m_removeBgSettings, &QPushButton::clicked, this, &CGeneralSettingsDialog::OnSettingsDialog<CRemoveBgDialog>);
}

void CGeneralSettingsDialog::loadControls()
{
    // Fills the controls from the settings and leaves the settings unchanged, so it may be
    // repeated at any time to drop what was typed.
    const CPhotoboothSettings& s = settings();
    m_powerSaving->setChecked(s.powerSaving);
    m_frontCameraMirror->setChecked(s.frontCameraMirrorLiveView);
    selectItemStartingWith(m_startupMode, s.startupMode);
    selectItemStartingWith(m_evfStyle, s.evfStyle);
    selectItemStartingWith(m_mirrorStyle, s.mirrorStyle);
    m_downloadFilename->setText(s.downloadFilename);
    m_downloadFolder->setText(s.downloadFolder);
    m_inactivityTimeout->setText(QString::number(s.inactivityTimeout));
    m_standbyDimming->setChecked(s.standbyScreenDimming);
    // Fractional values go through numberText and whole ones through QString::number;
    // storeControls reads them back with real() and integer() to match.
    m_standbyBrightness->setText(numberText(s.standbyScreenBrightness));
    m_overlayFadeTime->setText(numberText(s.overlayFadeTime));
    m_virtualProps->setChecked(s.virtualProps);
    m_qrStrings->setChecked(s.qrStrings);
    m_qrCommands->setChecked(s.qrCommands);
    m_liveViewInSharing->setChecked(s.showLiveViewInSharingScreen);
    m_propsBeforeStyles->setChecked(s.virtualPropsBeforeStyles);
    selectItemStartingWith(m_aspectRatio, s.aspectRatio);
    // The settings hold the action's value while the list shows its label, so the value is looked
    // up first. storeControls goes the other way, from the label to the value.
    m_inactivityAction->setCurrentText(FindInactivityAction(s.inactivityAction).label);
    m_skinSmoothing->setChecked(s.skinSmoothing);
    m_skinSmoothingAmount->setText(numberText(s.skinSmoothingAmount));
    // The stored code is turned into a position in the list; ScreenAspectRatioCode turns it back
    // on storing.
    m_screenAspectRatio->setCurrentIndex(ScreenAspectRatioPosition(s.screenAspectRatio));
    m_menuTimeout->setText(QString::number(s.menuTimeout));
    m_removeBg->setChecked(s.removeBgBuiltIn);
    // Must come after the check boxes are set, since the rule reads their state.
    EnableControls();
}

bool CGeneralSettingsDialog::storeControls(FieldValidator& check)
{
    // Values are written into the settings one after another, and the first refused number ends
    // the method with false. Everything above that number is stored by then and everything below
    // it keeps its former value. If the inactivity timeout is refused, for example, the startup
    // mode is already stored but the dimming is not.
    CPhotoboothSettings& s = settings();
    s.powerSaving = m_powerSaving->isChecked();
    s.frontCameraMirrorLiveView = m_frontCameraMirror->isChecked();
    s.startupMode = selectedText(m_startupMode);
    s.evfStyle = selectedText(m_evfStyle);
    s.mirrorStyle = selectedText(m_mirrorStyle);
    s.downloadFilename = m_downloadFilename->text();
    s.downloadFolder = m_downloadFolder->text();
    if (!take(check.integer(m_inactivityTimeout, 0, 10000), s.inactivityTimeout))
        return false;
    s.standbyScreenDimming = m_standbyDimming->isChecked();
    // The lower limit is 0.1, so 0 is refused here, whereas the fade time accepts 0, which its
    // label gives as disabled. The number is checked even while the dimming box is off.
    if (!take(check.real(m_standbyBrightness, 0.1, 1.0), s.standbyScreenBrightness)
        || !take(check.real(m_overlayFadeTime, 0, 2), s.overlayFadeTime))
        return false;
    s.virtualProps = m_virtualProps->isChecked();
    s.qrStrings = m_qrStrings->isChecked();
    s.qrCommands = m_qrCommands->isChecked();
    s.showLiveViewInSharingScreen = m_liveViewInSharing->isChecked();
    s.virtualPropsBeforeStyles = m_propsBeforeStyles->isChecked();
    s.aspectRatio = selectedText(m_aspectRatio);
    // Looks the action up by the label chosen in the list and stores its value, never the label
    // itself.
    s.inactivityAction = FindInactivityAction(selectedText(m_inactivityAction)).value;
    s.skinSmoothing = m_skinSmoothing->isChecked();
    // Checked even when the filter is off and the field is disabled, so a bad number left there
    // still makes storing fail.
    if (!take(check.real(m_skinSmoothingAmount, 0, 1.0), s.skinSmoothingAmount))
        return false;
    s.screenAspectRatio = ScreenAspectRatioCode(m_screenAspectRatio->currentIndex());
    // There is no 0 for disabled here, unlike the inactivity timeout: 4 is refused and 5 is the
    // shortest time.
    if (!take(check.integer(m_menuTimeout, 5, 100000), s.menuTimeout))
        return false;
    s.removeBgBuiltIn = m_removeBg->isChecked();
    return true;
}

void CGeneralSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 ends here and is not passed on, so the base class does not see it; other keys go to the
    // base class.
    if (event->key() == Qt::Key_F1) {
        OpenOnlineHelp(QStringLiteral("general_settings.htm"));
        return;
    }
    SettingsPage::keyPressEvent(event);
}

void CGeneralSettingsDialog::EnableControls()
{
    // The decision lies in GeneralEnableRule, which gets nothing but the two check states; this
    // method just applies its result. A disabled field keeps its text.
    const GeneralEnables enables = GeneralEnableRule(m_skinSmoothing->isChecked(), m_removeBg->isChecked());
    m_skinSmoothingAmount->setEnabled(enables.skinSmoothingAmount);
    m_removeBgSettings->setEnabled(enables.removeBgSettings);
}

void CGeneralSettingsDialog::OnTouchscreenActions()
{
    // The wrapper class is used in place of CTouchscreenDialog so that the editor also gets the
    // image editor's command line.
    openEditorOnCopy<TouchscreenEditorOnCopy>();
}

void CGeneralSettingsDialog::OnEditProps()
{
    // The prop editor renames files of the profile's folder; the settings stay as they are.
    CPropEditorDialog editor(this, ProfileFolder(settings().settingsPath));
    ModalRun::exec(editor);
}

void CGeneralSettingsDialog::OnOpenFolder()
{
    // Takes the folder from the field, which the constructor filled and the operator cannot
    // change. Without a folder there is nothing to open and no command is started.
    const QString folder = m_screenFolder->text();
    if (folder.isEmpty())
        return;
    // The operator is not told when no file manager starts.
    const CommandResult result = RunCommandCapture(FileManagerCommand(folder), false);
    // A failed start is written to the standard output only, with the reason that the command
    // gave.
    if (!result.started)
        std::printf("Could not open the folder: %s\n", qPrintable(result.startError));
}

// The template is defined in this source file, so it can be instantiated from here alone. Its
// instances are the three that CreateControls connects; a page elsewhere could not use it without
// moving the definition into the header.
template<class Dialog>
void CGeneralSettingsDialog::OnSettingsDialog()
{
    openEditorOnCopy<Dialog>();
}
