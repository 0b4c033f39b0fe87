/*
 * Edits a copy of the text-sending settings. The constructor puts the values into line edits, and
 * OK runs accept(), which works through a table of tests and stops at the first failure. All five
 * texts are copied into m_values once no test has failed, so values() never returns a half-edited
 * set.
 */
#include "ui/settings/TextSettingsDialog.h"

#include "text/PhoneNumber.h"
#include "ui/settings/SettingsFields.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CTextSettingsDialog::CTextSettingsDialog(const TextSettingsValues& values, QWidget* parent)
    : QDialog(parent)
    , m_values(values)
{
    setObjectName(QStringLiteral("134"));
    setWindowTitle(QStringLiteral("Text Message Settings"));

    auto* note = new QLabel(QStringLiteral(
        "Sending texts needs an account with Twilio, which charges for each MMS or SMS message. "
        "MMS messages can only be sent in the US and Canada; elsewhere an SMS message with a link to the "
        "photo is sent instead."));
    note->setWordWrap(true);

    auto* form = new QFormLayout;
    m_from = SettingsFields::lineEdit("1315", values.MmsTwilioFrom);
    form->addRow(QStringLiteral("Twilio messaging phone number:"), m_from);
    m_accountSid = SettingsFields::lineEdit("1286", values.MmsTwilioAccountSID);
    form->addRow(QStringLiteral("Twilio AccountSID:"), m_accountSid);
    m_authToken = SettingsFields::lineEdit("1287", values.MmsTwilioAuthToken);
    // The echo mode hides the token on screen only; text() still returns it in plain form for the
    // test and for the copy in accept().
    m_authToken->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Twilio AuthToken:"), m_authToken);
    m_countryPrefix = SettingsFields::lineEdit("1108", values.MmsCountryPrefix);
    form->addRow(QStringLiteral("Country prefix (e.g. +1 for the US):"), m_countryPrefix);
    m_folder = SettingsFields::lineEdit("1024", values.textFolder);
    // The folder and its label go below the form rather than into it, so the long label stands
    // above a field of full width.
    auto* folderLabel = new QLabel(QStringLiteral("Base folder (scan XML files in this folder and subfolders):"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(form);
    layout->addWidget(folderLabel);
    layout->addWidget(m_folder);
    layout->addWidget(SettingsFields::buttons(this, true));
}

void CTextSettingsDialog::accept()
{
    struct Test
    {
        QLineEdit* field;
        bool failed;
        const char* message;
    };
    const QString from = m_from->text().trimmed();
    const QString prefix = m_countryPrefix->text().trimmed();
    // The order of the rows decides which message appears. An empty number would be reported by
    // the first row before its format matters, and with both the AccountSID and the country prefix
    // empty the user sees the AccountSID message first. The conditions are all worked out before
    // the loop starts, so each must cope with empty text. The folder has no row and is accepted as
    // it stands, even when empty.
    const Test tests[] = {
        {m_from, from.isEmpty(), "Please enter the Twilio messaging phone number"},
        {m_from, !IsValidPhoneNumber(from), "The Twilio messaging phone number must be in the form +12345678"},
        {m_accountSid, m_accountSid->text().trimmed().isEmpty(), "Please enter the Twilio AccountSID"},
        {m_authToken, m_authToken->text().trimmed().isEmpty(), "Please enter the Twilio AuthToken"},
        {m_countryPrefix, prefix.isEmpty(), "Please enter the country prefix"},
        {m_countryPrefix, !IsValidPhoneNumber(prefix), "The country must be in the form +1 or +12"},
    };
    for (const Test& test : tests) {
        if (test.failed) {
            SettingsFields::refuse(this, test.field, QString::fromLatin1(test.message));
            return;
        }
    }
    // The trimmed copies served the tests alone; spaces typed around a value are kept in what is
    // stored.
    m_values.MmsTwilioFrom = m_from->text();
    m_values.MmsTwilioAccountSID = m_accountSid->text();
    m_values.MmsTwilioAuthToken = m_authToken->text();
    m_values.MmsCountryPrefix = m_countryPrefix->text();
    m_values.textFolder = m_folder->text();
    QDialog::accept();
}
