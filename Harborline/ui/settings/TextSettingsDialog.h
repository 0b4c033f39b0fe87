#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

/** The text-sending settings the Preferences dialog hands over and takes back on OK; the token in plain text. */
struct TextSettingsValues
{
    QString MmsTwilioFrom;
    QString MmsTwilioAccountSID;
    QString MmsTwilioAuthToken;
    QString MmsCountryPrefix;
    QString textFolder;

    bool operator==(const TextSettingsValues&) const = default;
};

/**
 * "Text Message Settings": the messaging number, account, token, country prefix and the folder
 * scanned for text requests. OK refuses a missing or malformed value with its message and puts
 * the focus on it; the values handed back are the texts as typed.
 */
class CTextSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CTextSettingsDialog(const TextSettingsValues& values, QWidget* parent = nullptr);

    TextSettingsValues values() const { return m_values; }

    void accept() override;

private:
    TextSettingsValues m_values;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_accountSid = nullptr;
    QLineEdit* m_authToken = nullptr;
    QLineEdit* m_countryPrefix = nullptr;
    QLineEdit* m_folder = nullptr;
};
