#pragma once

#include "ui/sheet/SettingsPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

/**
 * "General": how the tablet app behaves for one profile, with the openers of the touchscreen
 * editor, the virtual prop editor, the Bluetooth commands, power saving and background removal
 * settings and of the profile's folder. F1 opens the page's help topic.
 */
class CGeneralSettingsDialog : public SettingsPage
{
    Q_OBJECT

public:
    explicit CGeneralSettingsDialog(CPhotoboothSettings& settings, QWidget* parent = nullptr);

    /** Shows the settings and applies the enable rule. */
    void loadControls() override;
    bool storeControls(FieldValidator& check) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void EnableControls();

    void OnTouchscreenActions();
    void OnEditProps();
    void OnOpenFolder();
    template<class Dialog>
    void OnSettingsDialog();

    QCheckBox* m_powerSaving = nullptr;
    QCheckBox* m_frontCameraMirror = nullptr;
    QComboBox* m_startupMode = nullptr;
    QComboBox* m_evfStyle = nullptr;
    QComboBox* m_mirrorStyle = nullptr;
    QLineEdit* m_downloadFilename = nullptr;
    QLineEdit* m_downloadFolder = nullptr;
    QLineEdit* m_inactivityTimeout = nullptr;
    QCheckBox* m_standbyDimming = nullptr;
    QLineEdit* m_standbyBrightness = nullptr;
    QLineEdit* m_overlayFadeTime = nullptr;
    QCheckBox* m_virtualProps = nullptr;
    QCheckBox* m_qrStrings = nullptr;
    QCheckBox* m_qrCommands = nullptr;
    QCheckBox* m_liveViewInSharing = nullptr;
    QCheckBox* m_propsBeforeStyles = nullptr;
    QComboBox* m_aspectRatio = nullptr;
    QComboBox* m_inactivityAction = nullptr;
    QCheckBox* m_skinSmoothing = nullptr;
    QLineEdit* m_skinSmoothingAmount = nullptr;
    QComboBox* m_screenAspectRatio = nullptr;
    QLineEdit* m_menuTimeout = nullptr;
    QCheckBox* m_removeBg = nullptr;
    QPushButton* m_removeBgSettings = nullptr;
    QLineEdit* m_screenFolder = nullptr;
};
