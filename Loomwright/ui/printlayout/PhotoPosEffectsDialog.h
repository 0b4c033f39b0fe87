#pragma once

#include "model/Photo.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/**
 * "Photo Position and Effects": a photo slot's or image's position, size, angle and effects. With
 * topLeftPosition the position is shown and typed as the turned photo's top-left corner and turned
 * back into its centre on OK. Works on its own copy; photo holds the result after OK.
 */
class CPhotoPosEffectsDialog : public QDialog
{
    Q_OBJECT

public:
    CPhotoPosEffectsDialog(QWidget* parent, const CPhoto& photo, bool topLeftPosition);

    CPhoto photo;

    void accept() override;

private:
    void CreateControls();
    void ShowFields();
    bool ReadFields(CPhoto& read);
    void UpdateControls();
    void OnColour();
    void OnCrop();

    bool m_topLeft = true;
    QLabel* m_xLabel = nullptr;
    QLabel* m_yLabel = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QLineEdit* m_w = nullptr;
    QLineEdit* m_h = nullptr;
    QLineEdit* m_angle = nullptr;
    QCheckBox* m_original = nullptr;
    QLabel* m_cropText = nullptr;
    QLineEdit* m_alpha = nullptr;
    QComboBox* m_blendMode = nullptr;
    QLineEdit* m_saturation = nullptr;
    QLineEdit* m_vibrance = nullptr;
    QLineEdit* m_contrast = nullptr;
    QComboBox* m_filter = nullptr;
    QCheckBox* m_colorize = nullptr;
    QLabel* m_colour = nullptr;
    QPushButton* m_chooseColour = nullptr;
    QCheckBox* m_mirror = nullptr;
    QCheckBox* m_blur = nullptr;
    QLineEdit* m_blurRadius = nullptr;
    QCheckBox* m_motionBlur = nullptr;
    QLineEdit* m_motionBlurRadius = nullptr;
    QLineEdit* m_motionBlurAngle = nullptr;
};
