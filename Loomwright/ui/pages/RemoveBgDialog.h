#pragma once

#include "model/PhotoboothSettings.h"

#include <QDialog>

class ColorSwatch;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

/**
 * "Remove Background Settings": how the background of photos and live view is removed and what
 * replaces it, edited on a copy of the settings. Picking a colour keeps its opacity. Help and F1
 * open the dialog's help topic.
 */
class CRemoveBgDialog : public QDialog
{
    Q_OBJECT

public:
    CRemoveBgDialog(QWidget* parent, const CPhotoboothSettings& settings);

    const CPhotoboothSettings& Settings() const { return m_settings; }

    /** Stores the controls; a refused field keeps the dialog open. */
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadControls();
    bool StoreControls();
    void EnableControls();
    void PickColor(CColorRGBA& color);
    void OnHelp();

    CPhotoboothSettings m_settings;
    QCheckBox* m_applyToEvf = nullptr;
    QCheckBox* m_transparent = nullptr;
    QCheckBox* m_colorWash = nullptr;
    ColorSwatch* m_washSwatch = nullptr;
    QPushButton* m_washPick = nullptr;
    QLineEdit* m_washOpacity = nullptr;
    QCheckBox* m_blur = nullptr;
    QLineEdit* m_blurRadius = nullptr;
    QLineEdit* m_saturation = nullptr;
    QLineEdit* m_contrast = nullptr;
    QComboBox* m_method = nullptr;
    QCheckBox* m_outline = nullptr;
    ColorSwatch* m_outlineSwatch = nullptr;
    QPushButton* m_outlinePick = nullptr;
    QLineEdit* m_outlineOpacity = nullptr;
    QLineEdit* m_outlineSize = nullptr;
    QLineEdit* m_outlineX = nullptr;
    QLineEdit* m_outlineY = nullptr;
};
