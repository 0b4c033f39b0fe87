#pragma once

#include "model/PhotoboothSettings.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

/**
 * "Bluetooth Commands": the command the tablet sends over Bluetooth as it enters each app state,
 * edited on a copy of the settings, imported from and exported to a settings file. The command
 * typed for a state is kept when another state is selected, on Export and on OK.
 */
class CBluetoothDialog : public QDialog
{
    Q_OBJECT

public:
    CBluetoothDialog(QWidget* parent, const CPhotoboothSettings& settings);

    const CPhotoboothSettings& Settings() const { return m_settings; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList();
    void OnSelectionChanged(int selection);
    void StoreCurrentCommand();
    void OnImport();
    void OnExport();

    CPhotoboothSettings m_settings;
    int m_current = -1;
    QLineEdit* m_command = nullptr;
    QListWidget* m_states = nullptr;
    QPushButton* m_import = nullptr;
};
