#pragma once

#include "gif/GifLayoutMode.h"
#include "ui/sheet/SettingsPage.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;

/**
 * What the Burst GIFs and Slideshow GIFs pages have alike: the outputs, sharpening and blend mode
 * of their GIF, kept in the settings of the page's layout mode; "Edit layout..." opening the GIF
 * layout editor in that mode, and F1 opening the page's help.
 */
class GifPage : public SettingsPage
{
    Q_OBJECT

protected:
    GifPage(const QString& caption, CPhotoboothSettings& settings, GifLayoutMode mode, const QString& helpPage,
            QWidget* parent);

    void keyPressEvent(QKeyEvent* event) override;

    /** Sets the page's enabled controls from what its controls show. */
    virtual void applyRule() = 0;

    /** The blend mode list and the "Edit layout..." button, at the end of form. */
    void addBlendModeRows(QFormLayout* form);
    /** The GIF and MP4 outputs with their folders, the MP4's minimum duration and the boomerang. */
    void addOutputRows(QFormLayout* form);
    void addSharpenRows(QFormLayout* form, const char* radiusId);
    /** The two forms side by side, at the top of the page. */
    void placeColumns(QFormLayout* left, QFormLayout* right);

    void loadOutputs();
    /** Stores the sharpening values; false when a check refused one. */
    bool takeSharpening(FieldValidator& check);
    /** Stores the choices of the shared controls into settings. */
    void storeOutputChoices(CPhotoboothSettings& settings) const;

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

private:
    GifLayoutMode m_mode;
    QString m_helpPage;
};
