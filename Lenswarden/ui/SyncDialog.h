#pragma once

#include <QDialog>

struct CLenswardenSettings;
class QComboBox;
class QLabel;
class QLineEdit;

/**
 * Asks where the booth app updates all its events from: a sync server by GET or POST (with its
 * password) or a Dropbox prefix. Only the fields of the chosen method are shown.
 */
class CSyncDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CSyncDialog(QWidget* parent = nullptr);

    /** Fills the fields from the settings; the account is the one the tablet reported. */
    void setValues(const CLenswardenSettings& settings, const QString& dropboxAccount);
    /** Stores the method, the two URLs, the POST password and the Dropbox prefix. */
    void takeValues(CLenswardenSettings& settings) const;

public slots:
    void accept() override;

private:
    void updateControls();

    QComboBox* m_method;
    QLabel* m_fieldLabel;
    QLineEdit* m_getUrl;
    QLineEdit* m_postUrl;
    QLineEdit* m_dropboxPrefix;
    QLabel* m_passwordLabel;
    QLineEdit* m_postPassword;
    QString m_dropboxAccount;
};
