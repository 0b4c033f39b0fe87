#pragma once

#include "model/PhotoboothSettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

/** "Power Saving Settings": when the tablet shows its power saving screen, edited on a copy of the settings. */
class CPowerSavingDialog : public QDialog
{
    Q_OBJECT

public:
    CPowerSavingDialog(QWidget* parent, const CPhotoboothSettings& settings);

    const CPhotoboothSettings& Settings() const { return m_settings; }

    /** Stores the controls; a refused field keeps the dialog open. */
    void accept() override;

private:
    void LoadControls();
    bool StoreControls();
    void EnableControls();

    CPhotoboothSettings m_settings;
    QCheckBox* m_enabled = nullptr;
    QCheckBox* m_lowPowerMode = nullptr;
    QCheckBox* m_unplugged = nullptr;
    QLineEdit* m_batteryLevel = nullptr;
    QCheckBox* m_ignoreWhenCharging = nullptr;
    QCheckBox* m_adjustBrightness = nullptr;
    QLineEdit* m_screenBrightness = nullptr;
    QLineEdit* m_readyBrightness = nullptr;
};
