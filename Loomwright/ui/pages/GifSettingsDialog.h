#pragma once

#include "ui/pages/GifPage.h"

class QCheckBox;
class QLineEdit;

/**
 * The "Burst GIFs" page of the profile settings sheet: countdown, capture and playback of the
 * burst GIF, its outputs, confirmation screen, sharpening and overlays. "Edit layout..." opens
 * the GIF layout editor on a copy of the settings.
 */
class CGifSettingsDialog : public GifPage
{
    Q_OBJECT

public:
    explicit CGifSettingsDialog(CPhotoboothSettings& settings, QWidget* parent = nullptr);

    void loadControls() override;
    bool storeControls(FieldValidator& check) override;

protected:
    void applyRule() override;

private:
    void CreateControls();
    void StoreChoices(CPhotoboothSettings& settings) const;

    QLineEdit* m_countdownText = nullptr;
    QLineEdit* m_countdown = nullptr;
    QLineEdit* m_captureInterval = nullptr;
    QLineEdit* m_playbackInterval = nullptr;
    QLineEdit* m_overlaysPerPhoto = nullptr;
    QCheckBox* m_hideLiveView = nullptr;
    QCheckBox* m_displayConfirmation = nullptr;
    QLineEdit* m_confirmationTimeout = nullptr;
    QCheckBox* m_acceptOnTimeout = nullptr;
    QLineEdit* m_framesToCapture = nullptr;
    QLineEdit* m_overlaySuffix = nullptr;
};
