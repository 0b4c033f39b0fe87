/*
 * Edits a copy of the HubSettings through one form and two sub-dialogs. The constructor fills the
 * widgets from the settings passed in, UpdateEnabledState disables the fields whose governing
 * check box is off, and accept checks the three ports before it copies the widgets into
 * m_settings. The email and text settings take another path: their sub-dialogs' values go into
 * m_settings as soon as those are accepted. The main form's edits therefore reach m_settings only
 * through a successful accept.
 */
#include "ui/settings/PreferencesDialog.h"

#include "ui/email/EmailSettingsDialog.h"
#include "ui/settings/SettingsFields.h"
#include "ui/settings/TextSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* settingsButton(const char* id)
{
    auto* button = new QPushButton(QStringLiteral("Settings..."));
    button->setObjectName(QString::fromLatin1(id));
    // Otherwise the button would be auto-default inside the dialog and react to Enter while it has
    // the focus.
    button->setAutoDefault(false);
    return button;
}

// The trailing stretch takes the spare width, so the two widgets stay together at the left. The
// returned layout has no parent yet; addLayout in the caller gives it one.
QHBoxLayout* row(QWidget* first, QWidget* second)
{
    auto* layout = new QHBoxLayout;
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch();
    return layout;
}

} // namespace

CPreferencesDialog::CPreferencesDialog(const HubSettings& settings, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
{
    using namespace SettingsFields;
    setObjectName(QStringLiteral("130"));
    setWindowTitle(QStringLiteral("Preferences"));

    m_syncService = checkBox("1034", QStringLiteral("Enable sync service"), settings.enableSyncService);
    m_serverName = lineEdit("1010", settings.serverName);
    m_password = lineEdit("1014", settings.password);
    // Masks the display only; text() still returns the password as typed, which is what accept
    // stores.
    m_password->setEchoMode(QLineEdit::Password);
    // The ports are shown as text and become numbers again in accept, through integerInRange.
    m_txPort = lineEdit("1011", QString::number(settings.txPort));
    m_rxPort = lineEdit("1012", QString::number(settings.rxPort));
    m_syncPort = lineEdit("1013", QString::number(settings.syncPort));
    m_downloadDir = lineEdit("1006", settings.downloadDir);
    for (QLineEdit* text : {m_serverName, m_password, m_downloadDir})
        text->setMinimumWidth(260);
    for (QLineEdit* port : {m_txPort, m_rxPort, m_syncPort})
        port->setMinimumWidth(70);
    auto* sync = new QFormLayout;
    sync->addRow(m_syncService);
    sync->addRow(QStringLiteral("Server name:"), m_serverName);
    sync->addRow(QStringLiteral("Password (leave empty for no password):"), m_password);
    sync->addRow(QStringLiteral("Broadcast port (default 5500):"), m_txPort);
    sync->addRow(QStringLiteral("Status port (default 5501):"), m_rxPort);
    sync->addRow(QStringLiteral("Sync port (default 5502):"), m_syncPort);
    sync->addRow(QStringLiteral("Download folder:"), m_downloadDir);
    auto* firewall = new QLabel(QStringLiteral(
        "Please update your firewall settings to allow UDP out on the broadcast port, UDP in on the status port "
        "and TCP in on the sync port."));
    firewall->setWordWrap(true);
    sync->addRow(firewall);

    m_print = checkBox("1007", QStringLiteral("Print photos"), settings.print);
    m_resizeToFit = checkBox("1008", QStringLiteral("Resize prints to fill page"), settings.resizeToFit);
    m_autoBleed = checkBox("1009", QStringLiteral("Auto bleed"), settings.autoBleed);
    m_suppressPrinting = checkBox("1015", QStringLiteral("Don't print if print quota used"),
                                  settings.suppressPrintingWhenQuotaUsed);
    m_separateDocs = checkBox("1049", QStringLiteral("Print copies as separate documents"),
                              settings.printCopiesAsSeparateDocs);
    auto* printing = new QVBoxLayout;
    for (QWidget* box : {static_cast<QWidget*>(m_print), static_cast<QWidget*>(m_resizeToFit),
                         static_cast<QWidget*>(m_autoBleed), static_cast<QWidget*>(m_suppressPrinting),
                         static_cast<QWidget*>(m_separateDocs)})
        printing->addWidget(box);

    m_sendEmails = checkBox("1018", QStringLiteral("Send emails"), settings.sendEmails);
    m_emailSettings = settingsButton("1019");
    m_sendTexts = checkBox("1020", QStringLiteral("Send texts"), settings.sendTexts);
    m_textSettings = settingsButton("1021");
    m_sendAtStartup = checkBox("1028", QStringLiteral("Send emails and texts at startup"),
                               settings.sendEmailsAndTextsAtStartup);
    auto* sharing = new QVBoxLayout;
    sharing->addLayout(row(m_sendEmails, m_emailSettings));
    sharing->addLayout(row(m_sendTexts, m_textSettings));
    sharing->addWidget(m_sendAtStartup);

    m_runCommand = checkBox("1016", QStringLiteral("Run command on downloaded files:"),
                            settings.runCommandOnDownloadedFiles);
    m_cmdline = lineEdit("1017", settings.cmdline);

    auto* columns = new QHBoxLayout;
    auto* syncBox = new QGroupBox;
    syncBox->setLayout(sync);
    // The stretch factors 3 here and 2 for the right column divide the width: of 500 pixels the
    // sync box gets about 300, as far as the minimum sizes allow.
    columns->addWidget(syncBox, 3);
    auto* right = new QVBoxLayout;
    right->addLayout(printing);
    right->addSpacing(12);
    right->addLayout(sharing);
    right->addStretch();
    columns->addLayout(right, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(m_runCommand);
    layout->addWidget(m_cmdline);
    layout->addWidget(buttons(this, true));

    // These five boxes govern other widgets, so a new box of that kind belongs in this list as
    // well as in UpdateEnabledState. The clicked signal comes from the user's clicks and not from
    // setChecked.
    for (QCheckBox* box : {m_print, m_runCommand, m_sendEmails, m_sendTexts, m_syncService})
        connect(box, &QCheckBox::clicked, this, &CPreferencesDialog::UpdateEnabledState);
    connect(m_emailSettings, &QPushButton::clicked, this, &CPreferencesDialog::OnEmailSettings);
    connect(m_textSettings, &QPushButton::clicked, this, &CPreferencesDialog::OnTextSettings);
    // Brings the form in step with the loaded settings before the first click. It reads and
    // changes widgets created above, so it has to come after them.
    UpdateEnabledState();
}

// Recomputes every dependent state from the current check marks, so it needs no knowledge of which
// box was clicked and can be called again at will. Disabling a field does not clear it: the value
// stays in the widget and accept still stores it.
void CPreferencesDialog::UpdateEnabledState()
{
    const bool sync = m_syncService->isChecked();
    // The download folder is not in this list and stays editable while the sync service is off.
    for (QWidget* field : {static_cast<QWidget*>(m_serverName), static_cast<QWidget*>(m_password),
                           static_cast<QWidget*>(m_txPort), static_cast<QWidget*>(m_rxPort),
                           static_cast<QWidget*>(m_syncPort)})
        field->setEnabled(sync);
    const bool print = m_print->isChecked();
    for (QCheckBox* box : {m_resizeToFit, m_autoBleed, m_suppressPrinting, m_separateDocs})
        box->setEnabled(print);
    m_emailSettings->setEnabled(m_sendEmails->isChecked());
    m_textSettings->setEnabled(m_sendTexts->isChecked());
    m_cmdline->setEnabled(m_runCommand->isChecked());
}

void CPreferencesDialog::OnEmailSettings()
{
    // Filled by position, so the order must follow the fields of EmailSettingsValues; two swapped
    // strings would still compile and end up in the wrong fields. The values come from m_settings,
    // so a second visit shows what the first one changed.
    const EmailSettingsValues shown{m_settings.emailServer,   m_settings.emailPort,     m_settings.emailUsername,
                                    m_settings.emailPassword, m_settings.emailFromAddr, m_settings.emailFolder};
    CEmailSettingsDialog dialog(shown, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const EmailSettingsValues edited = dialog.Values();
    // Stored at once, without waiting for this dialog's accept. The edits thus survive a port
    // check that fails there, and a new field has to be added both here and in the list above.
    m_settings.emailServer = edited.host;
    m_settings.emailPort = edited.port;
    m_settings.emailUsername = edited.username;
    m_settings.emailPassword = edited.password;
    m_settings.emailFromAddr = edited.fromAddress;
    m_settings.emailFolder = edited.baseFolder;
}

// Follows the pattern of OnEmailSettings for the five text message values: filled by position from
// m_settings, left alone on Cancel, and written back at once when the sub-dialog is accepted.
void CPreferencesDialog::OnTextSettings()
{
    const TextSettingsValues shown{m_settings.MmsTwilioFrom, m_settings.MmsTwilioAccountSID,
                                   m_settings.MmsTwilioAuthToken, m_settings.MmsCountryPrefix, m_settings.textFolder};
    CTextSettingsDialog dialog(shown, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TextSettingsValues edited = dialog.values();
    m_settings.MmsTwilioFrom = edited.MmsTwilioFrom;
    m_settings.MmsTwilioAccountSID = edited.MmsTwilioAccountSID;
    m_settings.MmsTwilioAuthToken = edited.MmsTwilioAuthToken;
    m_settings.MmsCountryPrefix = edited.MmsCountryPrefix;
    m_settings.textFolder = edited.textFolder;
}

// Reads all three ports before storing anything, so one that gives no value leaves m_settings as
// it was and the dialog open. The checks stop at the first such port, in the order broadcast,
// status, sync.
void CPreferencesDialog::accept()
{
    using SettingsFields::integerInRange;
    const std::optional<int> txPort = integerInRange(this, m_txPort, kMinPort, kMaxPort);
    if (!txPort)
        return;
    const std::optional<int> rxPort = integerInRange(this, m_rxPort, kMinPort, kMaxPort);
    if (!rxPort)
        return;
    const std::optional<int> syncPort = integerInRange(this, m_syncPort, kMinPort, kMaxPort);
    if (!syncPort)
        return;
    // The optionals are known to hold values from here on. The email and text message settings are
    // missing from this list because their own handlers have already stored them.
    m_settings.enableSyncService = m_syncService->isChecked();
    m_settings.serverName = m_serverName->text();
    m_settings.password = m_password->text();
    m_settings.txPort = *txPort;
    m_settings.rxPort = *rxPort;
    m_settings.syncPort = *syncPort;
    m_settings.downloadDir = m_downloadDir->text();
    m_settings.print = m_print->isChecked();
    m_settings.resizeToFit = m_resizeToFit->isChecked();
    m_settings.autoBleed = m_autoBleed->isChecked();
    m_settings.suppressPrintingWhenQuotaUsed = m_suppressPrinting->isChecked();
    m_settings.printCopiesAsSeparateDocs = m_separateDocs->isChecked();
    m_settings.sendEmails = m_sendEmails->isChecked();
    m_settings.sendTexts = m_sendTexts->isChecked();
    m_settings.sendEmailsAndTextsAtStartup = m_sendAtStartup->isChecked();
    m_settings.runCommandOnDownloadedFiles = m_runCommand->isChecked();
    m_settings.cmdline = m_cmdline->text();
    // Comes last because it ends the dialog with Accepted; by then m_settings is complete for
    // whoever reads it.
    QDialog::accept();
}
