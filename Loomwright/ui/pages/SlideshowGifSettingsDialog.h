#pragma once

#include "ui/pages/GifPage.h"

class QLineEdit;

/**
 * The "Slideshow GIFs" page of the profile settings sheet: playback, loops and overlays of the
 * GIF made from a guest's photos, its outputs, sharpening and blend mode. "Edit layout..." opens
 * the GIF layout editor on a copy of the settings.
 */
class CSlideshowGifSettingsDialog : public GifPage
{
    Q_OBJECT

public:
    explicit CSlideshowGifSettingsDialog(CPhotoboothSettings& settings, QWidget* parent = nullptr);

    void loadControls() override;
    bool storeControls(FieldValidator& check) override;

protected:
    void applyRule() override;

private:
    void CreateControls();

    QLineEdit* m_playbackInterval = nullptr;
    QLineEdit* m_loops = nullptr;
    QLineEdit* m_overlaysPerPhoto = nullptr;
};
