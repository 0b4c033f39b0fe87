#pragma once

#include "model/PhotoboothSettings.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

/**
 * "Video Effects Settings": the preset effect and when it starts, how long it lasts and its
 * border. Works on its own copy of the settings; Settings() holds it after OK.
 */
class CVideoEffectsSettings : public QDialog
{
    Q_OBJECT

public:
    CVideoEffectsSettings(QWidget* parent, const CPhotoboothSettings& settings);

    const CPhotoboothSettings& Settings() const { return m_settings; }

    void accept() override;

private:
    void ApplyRule();

    CPhotoboothSettings m_settings;
    QComboBox* m_effect = nullptr;
    QComboBox* m_start = nullptr;
    QLineEdit* m_seconds = nullptr;
    QLineEdit* m_duration = nullptr;
    QLineEdit* m_border = nullptr;
};
