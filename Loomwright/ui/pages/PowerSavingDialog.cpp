/*
 * Lets the user edit when the power saving screen appears and how bright the screens are, on a
 * private copy of the photobooth settings. The constructor copies the settings it is given, builds
 * the form and fills it. OK checks the fields, writes them into the copy and closes the dialog
 * only if each number was accepted. The settings passed in are never written here, so the caller
 * has to fetch the result through Settings(). It should do so only after the dialog was accepted,
 * because a refused OK followed by Cancel can leave the copy partly updated.
 */
#include "ui/pages/PowerSavingDialog.h"

#include "pages/PowerSavingRules.h"
#include "ui/pages/PageFields.h"
#include "ui/sheet/FieldValidator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace PageFields;

CPowerSavingDialog::CPowerSavingDialog(QWidget* parent, const CPhotoboothSettings& settings)
    : QDialog(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("198"));
    setWindowTitle(QStringLiteral("Power Saving Settings"));
    // Qt's default tab order follows the order in which widgets are created, so these lines run
    // from top to bottom of the form. They also come before the grid because label() is handed the
    // edit it belongs to.
    m_enabled = checkBox(this, "1017", QStringLiteral("Enable power saving mode"));
    m_lowPowerMode = checkBox(this, "1167", QStringLiteral("Display power saving screen when in low power mode"));
    m_unplugged = checkBox(this, "1154", QStringLiteral("Display power saving screen when device is unplugged"));
    m_batteryLevel = edit(this, "1106");
    m_ignoreWhenCharging = checkBox(this, "1168", QStringLiteral("Ignore battery level check when charging"));
    m_adjustBrightness = checkBox(this, "1108", QStringLiteral("Adjust screen brightness"));
    m_screenBrightness = edit(this, "1107");
    m_readyBrightness = edit(this, "1109");
    for (QLineEdit* number : {m_batteryLevel, m_screenBrightness, m_readyBrightness})
        number->setMaximumWidth(60);

    auto* grid = new QGridLayout;
    grid->addWidget(m_enabled, 0, 0, 1, 3);
    grid->addWidget(m_lowPowerMode, 1, 0, 1, 3);
    grid->addWidget(m_unplugged, 2, 0, 1, 3);
    grid->addWidget(label(this, QStringLiteral("Display power saving screen when battery drops below:"), m_batteryLevel), 3, 0);
    grid->addWidget(m_batteryLevel, 3, 1);
    grid->addWidget(label(this, QStringLiteral("%")), 3, 2);
    grid->addWidget(m_ignoreWhenCharging, 4, 0, 1, 3);
    grid->addWidget(m_adjustBrightness, 5, 0, 1, 3);
    grid->addWidget(label(this, QStringLiteral("Screen brightness in power saving screen:"), m_screenBrightness), 6, 0);
    grid->addWidget(m_screenBrightness, 6, 1);
    grid->addWidget(label(this, QStringLiteral("%")), 6, 2);
    grid->addWidget(label(this, QStringLiteral("Screen brightness in ready screens:"), m_readyBrightness), 7, 0);
    grid->addWidget(m_readyBrightness, 7, 1);
    grid->addWidget(label(this, QStringLiteral("%")), 7, 2);
    // Column 3 holds no widget and takes the spare width, which keeps the "%" signs next to their
    // fields when the dialog is widened.
    grid->setColumnStretch(3, 1);

    auto* note = label(this, QStringLiteral("Display power_saving.jpg/power_saving.png screen when one of the above conditions "
                                            "is met. Automatically returns to ready screen when the power saving condition is "
                                            "removed."));
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addWidget(buttons);

    // The clicked signal comes from the user's action and not from setChecked(), so these
    // connections do nothing while the form is being filled. LoadControls() therefore applies the
    // enable rule itself.
    connect(m_enabled, &QCheckBox::clicked, this, &CPowerSavingDialog::EnableControls);
    connect(m_adjustBrightness, &QCheckBox::clicked, this, &CPowerSavingDialog::EnableControls);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPowerSavingDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPowerSavingDialog::reject);
    LoadControls();
}

void CPowerSavingDialog::LoadControls()
{
    m_enabled->setChecked(m_settings.powerSavingEnabled);
    m_lowPowerMode->setChecked(m_settings.powerSavingWhenInLowerPowerMode);
    m_unplugged->setChecked(m_settings.powerSavingWhenUnplugged);
    m_batteryLevel->setText(QString::number(m_settings.powerSavingBatteryLevel));
    m_ignoreWhenCharging->setChecked(m_settings.powerSavingBatteryLevelIgnoreWhenCharging);
    m_adjustBrightness->setChecked(m_settings.powerSavingAdjustScreenBrightness);
    m_screenBrightness->setText(QString::number(m_settings.powerSavingScreenBrightness));
    m_readyBrightness->setText(QString::number(m_settings.powerSavingReadyScreenBrightness));
    EnableControls();
}

// Copies the form into m_settings from top to bottom and stops at the first refused number. With a
// battery level of 5, below the minimum of 10, the three check boxes above it are already stored
// while everything after it keeps its old value. The dialog then stays open, and the next
// successful OK writes all the fields again.
bool CPowerSavingDialog::StoreControls()
{
    FieldValidator check(this);
    CPhotoboothSettings& s = m_settings;
    s.powerSavingEnabled = m_enabled->isChecked();
    s.powerSavingWhenInLowerPowerMode = m_lowPowerMode->isChecked();
    s.powerSavingWhenUnplugged = m_unplugged->isChecked();
    if (!take(check.integer(m_batteryLevel, 10, 100), s.powerSavingBatteryLevel))
        return false;
    s.powerSavingBatteryLevelIgnoreWhenCharging = m_ignoreWhenCharging->isChecked();
    s.powerSavingAdjustScreenBrightness = m_adjustBrightness->isChecked();
    return take(check.integer(m_screenBrightness, 10, 100), s.powerSavingScreenBrightness)
        && take(check.integer(m_readyBrightness, 10, 100), s.powerSavingReadyScreenBrightness);
}

// The rule reads the check boxes and not m_settings, which lags behind the form until OK. The main
// box is not in either group, so it can always be used to switch the mode back on.
void CPowerSavingDialog::EnableControls()
{
    const PowerSavingEnables enables = PowerSavingEnableRule(m_enabled->isChecked(), m_adjustBrightness->isChecked());
    // The element type is spelled out because the list mixes check boxes and line edits, from
    // which the compiler could not deduce a common type.
    for (QWidget* control : std::initializer_list<QWidget*>{m_lowPowerMode, m_unplugged, m_batteryLevel, m_ignoreWhenCharging,
                                                            m_adjustBrightness})
        control->setEnabled(enables.conditions);
    m_screenBrightness->setEnabled(enables.brightness);
    m_readyBrightness->setEnabled(enables.brightness);
}

void CPowerSavingDialog::accept()
{
    if (StoreControls())
        QDialog::accept();
}
