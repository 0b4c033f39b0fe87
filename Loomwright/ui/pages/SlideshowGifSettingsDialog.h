#pragma once

#include "ui/sheet/SettingsPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

/**
 * The "Slideshow GIFs" page of the profile settings sheet: playback, loops and overlays of the
 * GIF made from a guest's photos, its outputs, sharpening and blend mode. "Edit layout..." opens
 * the GIF layout editor on a copy of the settings.
 */
class CSlideshowGifSettingsDialog : public SettingsPage
{
    Q_OBJECT

public:
    explicit CSlideshowGifSettingsDialog(CPhotoboothSettings& settings, QWidget* parent = nullptr);

    void loadControls() override;
    bool storeControls(FieldValidator& check) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void StoreChoices(CPhotoboothSettings& settings) const;
    void ApplyRule();
    void OnEditLayout();

    QLineEdit* m_playbackInterval = nullptr;
    QLineEdit* m_loops = nullptr;
    QLineEdit* m_overlaysPerPhoto = nullptr;
    QCheckBox* m_createGif = nullptr;
    QCheckBox* m_createMp4 = nullptr;
    QCheckBox* m_boomerang = nullptr;
    QLineEdit* m_mp4MinDuration = nullptr;
    QComboBox* m_gifOutputFolder = nullptr;
    QComboBox* m_mp4OutputFolder = nullptr;
    QCheckBox* m_sharpen = nullptr;
    QLineEdit* m_sharpenRadius = nullptr;
    QLineEdit* m_sharpenIntensity = nullptr;
    QComboBox* m_blendMode = nullptr;
};
