#pragma once

#include "qr/QrDialogValues.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QrCodeView;

/**
 * "Secure Single Use QR Code Generator": commands for a tablet, signed with a shared password. The caller
 * gives every value and, after OK, takes Settings() back (the password in plain text). Each control's
 * objectName is its control id.
 */
class CQRSecureCodeDlg : public QDialog
{
    Q_OBJECT

public:
    CQRSecureCodeDlg(QWidget* parent, const SecureQrSettings& settings);

    SecureQrSettings Settings() const;
    QString CodeText() const;
    const QImage& CodeImage() const;

private:
    void CreateControls();
    void Redraw();
    void OnExpiryTime();

    qint64 m_expiryTime = 0;
    QComboBox* m_level = nullptr;
    QLineEdit* m_baseUrl = nullptr;
    QLineEdit* m_command = nullptr;
    QLineEdit* m_autoEmail = nullptr;
    QLineEdit* m_autoText = nullptr;
    QLineEdit* m_vendorId = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_expiryText = nullptr;
    QrCodeView* m_view = nullptr;
};
