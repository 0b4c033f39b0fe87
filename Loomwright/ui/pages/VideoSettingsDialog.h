#pragma once

#include "ui/sheet/SettingsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

/**
 * The "Videos" page of the profile settings sheet: whether a video is made and where it goes,
 * capture, countdown and duration, frame rate and size, playback, audio and the audio guestbook
 * mode, the preset effect and the confirmation screen. It names the optional video files found
 * in the screen folder; "Edit..." opens the custom edit list and "Settings..." the effect's timing.
 */
class CVideoSettingsDialog : public SettingsPage
{
    Q_OBJECT

public:
    explicit CVideoSettingsDialog(CPhotoboothSettings& settings, QWidget* parent = nullptr);

    void loadControls() override;
    bool storeControls(FieldValidator& check) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void StoreChoices(CPhotoboothSettings& settings) const;
    void ApplyRule();

    QCheckBox* m_enable = nullptr;
    QComboBox* m_outputFolder = nullptr;
    QCheckBox* m_saveOriginal = nullptr;
    QCheckBox* m_hideInReady = nullptr;
    QCheckBox* m_hideDuringCapture = nullptr;
    QCheckBox* m_captureAudio = nullptr;
    QCheckBox* m_spinner = nullptr;
    QCheckBox* m_stabilization = nullptr;
    QCheckBox* m_guestbook = nullptr;
    QLineEdit* m_countdownText = nullptr;
    QLineEdit* m_countdown = nullptr;
    QLineEdit* m_duration = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QComboBox* m_sizeMode = nullptr;
    QCheckBox* m_displayConfirmation = nullptr;
    QCheckBox* m_boomerang = nullptr;
    QLineEdit* m_confirmationTimeout = nullptr;
    QCheckBox* m_acceptOnTimeout = nullptr;
    QLineEdit* m_loops = nullptr;
    QLineEdit* m_speed = nullptr;
    QCheckBox* m_customEditList = nullptr;
    QComboBox* m_effect = nullptr;
    QComboBox* m_frameRate = nullptr;
    QLineEdit* m_guestbookMinDuration = nullptr;
    QLineEdit* m_overlaySuffix = nullptr;
};
