#pragma once

#include "ui/sheet/SettingsPage.h"

class ColorSwatch;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

/**
 * "Photos": how a profile takes, prints, saves and post-processes still photos, with the openers
 * of the print layout editor and of the processed photo settings. The post-processing password
 * is shown in plain text only here: it is decrypted once, when the page is made, and encrypted
 * into the settings each time the page is left. F1 opens the page's help topic.
 */
class CPhotoSettingsDialog : public SettingsPage
{
    Q_OBJECT

public:
    explicit CPhotoSettingsDialog(CPhotoboothSettings& settings, QWidget* parent = nullptr);

    /** Shows the settings and applies the enable rule; the password field keeps its text. */
    void loadControls() override;
    bool storeControls(FieldValidator& check) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    bool StoreFields(FieldValidator& check);
    void EnableControls();
    void PickColor(CColorRGBA& color, ColorSwatch* swatch);
    /** Stores the page, drops the layout photos the profile does not take and opens Editor on a copy. */
    template<class Editor>
    void OpenWithoutSurplusPhotos();
    void OnEditPrintLayout();
    void OnProcessedPhotoSettings();

    QLineEdit* m_jpegQuality = nullptr;
    QLineEdit* m_numberOfPhotos = nullptr;
    QLineEdit* m_numberOfPrints = nullptr;
    QLineEdit* m_maxPrints = nullptr;
    QLineEdit* m_countdownFirst = nullptr;
    QLineEdit* m_countdownRemaining = nullptr;
    QLineEdit* m_countdownText = nullptr;
    QLineEdit* m_previewTime = nullptr;
    QLineEdit* m_printerId = nullptr;
    QLineEdit* m_printSuffix = nullptr;
    QCheckBox* m_printPreview = nullptr;
    QCheckBox* m_printPaymentMode = nullptr;
    QLineEdit* m_printPreviewTimeout = nullptr;
    QCheckBox* m_printAfterTimeout = nullptr;
    QCheckBox* m_saveIndividual = nullptr;
    QCheckBox* m_saveProcessed = nullptr;
    QCheckBox* m_hideEvf = nullptr;
    QCheckBox* m_sharpenPhotos = nullptr;
    QCheckBox* m_sharpenProcessed = nullptr;
    QLineEdit* m_unsharpRadius = nullptr;
    QLineEdit* m_unsharpIntensity = nullptr;
    QComboBox* m_removeBg = nullptr;
    QComboBox* m_blendMode = nullptr;
    QCheckBox* m_postprocessing = nullptr;
    QLineEdit* m_postprocessingUrl = nullptr;
    QLineEdit* m_postprocessingPassword = nullptr;
    QLineEdit* m_postprocessingMaxSize = nullptr;
    QPushButton* m_processedSettings = nullptr;
    ColorSwatch* m_printCountSwatch = nullptr;
    ColorSwatch* m_statusSwatch = nullptr;
};
