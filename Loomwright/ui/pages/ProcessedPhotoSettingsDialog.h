#pragma once

#include "model/PhotoboothSettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

/** "Processed Photo Settings": the size and placement of the saved processed photos, edited on a copy of the settings. */
class CProcessedPhotoSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    CProcessedPhotoSettingsDialog(QWidget* parent, const CPhotoboothSettings& settings);

    const CPhotoboothSettings& Settings() const { return m_settings; }

    /** Stores the controls; a refused field keeps the dialog open. */
    void accept() override;

private:
    void LoadControls();
    bool StoreControls();
    void EnableControls();

    CPhotoboothSettings m_settings;
    QCheckBox* m_resize = nullptr;
    QLineEdit* m_maxWidth = nullptr;
    QLineEdit* m_maxHeight = nullptr;
    QLineEdit* m_left = nullptr;
    QLineEdit* m_top = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
};
