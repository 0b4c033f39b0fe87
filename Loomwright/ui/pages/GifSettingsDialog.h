#pragma once

#include "ui/sheet/SettingsPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

/**
 * The "Burst GIFs" page of the profile settings sheet: countdown, capture and playback of the
 * burst GIF, its outputs, confirmation screen, sharpening and overlays. "Edit layout..." opens
 * the GIF layout editor on a copy of the settings.
 */
class CGifSettingsDialog : public SettingsPage
{
    Q_OBJECT

public:
    explicit CGifSettingsDialog(CPhotoboothSettings& settings, QWidget* parent = nullptr);

    void loadControls() override;
    bool storeControls(FieldValidator& check) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void StoreChoices(CPhotoboothSettings& settings) const;
    void ApplyRule();
    void OnEditLayout();

    QLineEdit* m_countdownText = nullptr;
    QLineEdit* m_countdown = nullptr;
    QLineEdit* m_captureInterval = nullptr;
    QLineEdit* m_playbackInterval = nullptr;
    QLineEdit* m_overlaysPerPhoto = nullptr;
    QCheckBox* m_createGif = nullptr;
    QCheckBox* m_createMp4 = nullptr;
    QCheckBox* m_hideLiveView = nullptr;
    QCheckBox* m_boomerang = nullptr;
    QLineEdit* m_mp4MinDuration = nullptr;
    QCheckBox* m_displayConfirmation = nullptr;
    QLineEdit* m_confirmationTimeout = nullptr;
    QCheckBox* m_acceptOnTimeout = nullptr;
    QLineEdit* m_framesToCapture = nullptr;
    QComboBox* m_gifOutputFolder = nullptr;
    QComboBox* m_mp4OutputFolder = nullptr;
    QLineEdit* m_overlaySuffix = nullptr;
    QCheckBox* m_sharpen = nullptr;
    QLineEdit* m_sharpenRadius = nullptr;
    QLineEdit* m_sharpenIntensity = nullptr;
    QComboBox* m_blendMode = nullptr;
};
