#pragma once

#include "core/HubSettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

/**
 * "Preferences": the sync service, printing, email and text sending and the command run on
 * downloaded files, with the Email Settings and Text Message Settings dialogs behind their
 * "Settings..." buttons. It edits a copy of the settings whose secrets are in plain text;
 * OK refuses a port outside 1024 to 65535 and keeps the dialog open.
 */
class CPreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMinPort = 1024;
    static constexpr int kMaxPort = 65535;

    explicit CPreferencesDialog(const HubSettings& settings, QWidget* parent = nullptr);

    /** The settings as edited; the caller takes them only when the dialog ended with OK. */
    HubSettings settings() const { return m_settings; }

    void accept() override;

private:
    void UpdateEnabledState();
    void OnEmailSettings();
    void OnTextSettings();

    HubSettings m_settings;
    QCheckBox* m_syncService = nullptr;
    QLineEdit* m_serverName = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_txPort = nullptr;
    QLineEdit* m_rxPort = nullptr;
    QLineEdit* m_syncPort = nullptr;
    QLineEdit* m_downloadDir = nullptr;
    QCheckBox* m_print = nullptr;
    QCheckBox* m_resizeToFit = nullptr;
    QCheckBox* m_autoBleed = nullptr;
    QCheckBox* m_suppressPrinting = nullptr;
    QCheckBox* m_separateDocs = nullptr;
    QCheckBox* m_sendEmails = nullptr;
    QPushButton* m_emailSettings = nullptr;
    QCheckBox* m_sendTexts = nullptr;
    QPushButton* m_textSettings = nullptr;
    QCheckBox* m_sendAtStartup = nullptr;
    QCheckBox* m_runCommand = nullptr;
    QLineEdit* m_cmdline = nullptr;
};
