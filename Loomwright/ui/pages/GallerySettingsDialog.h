/*
 * Declares a settings page that shows its values through loadControls and writes them back through
 * storeControls. Both work on the settings object given to the constructor, and the control
 * pointers are null until CreateControls has run.
 */
#pragma once

#include "ui/sheet/SettingsPage.h"

class ColorSwatch;
class QCheckBox;
class QComboBox;
class QLineEdit;

/** "Gallery/Slideshow": the tablet's gallery screen and the slideshow it shows in standby. */
class CGallerySettingsDialog : public SettingsPage
{
    Q_OBJECT

public:
    explicit CGallerySettingsDialog(CPhotoboothSettings& settings, QWidget* parent = nullptr);

    void loadControls() override;
    /* Returns false at the first refused number; values accepted before it are already in the
       settings. */
    bool storeControls(FieldValidator& check) override;

private:
    void CreateControls();
    /* Stores the colour at once, without waiting for storeControls. */
    void OnPickHighlightColor();

    QLineEdit* m_galleryMaxAge = nullptr;
    QLineEdit* m_itemsPerRow = nullptr;
    QLineEdit* m_cellSpacing = nullptr;
    QLineEdit* m_cellRadius = nullptr;
    QLineEdit* m_highlightWidth = nullptr;
    ColorSwatch* m_highlightSwatch = nullptr;
    QLineEdit* m_galleryTimeout = nullptr;
    QLineEdit* m_shareTimeout = nullptr;
    QLineEdit* m_sendingDuration = nullptr;
    QCheckBox* m_slideshow = nullptr;
    QLineEdit* m_slideshowMaxAge = nullptr;
    QLineEdit* m_slideshowInterval = nullptr;
    QComboBox* m_inTransition = nullptr;
    QComboBox* m_outTransition = nullptr;
    QComboBox* m_sortMethod = nullptr;
};
