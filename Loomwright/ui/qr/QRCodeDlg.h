#pragma once

#include "qr/QrDialogValues.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QrCodeView;

/**
 * "Admin QR Code Generator": an account, a sync method and options for a tablet, shown as the code it
 * scans and saved as PNG. The caller gives every value and, after OK, takes Settings() back (passwords in
 * plain text). Each control's objectName is its control id.
 */
class CQRCodeDlg : public QDialog
{
    Q_OBJECT

public:
    CQRCodeDlg(QWidget* parent, const AdminQrSettings& settings);

    AdminQrSettings Settings() const;
    /** The text of the code as the fields stand. */
    QString CodeText() const;
    const QImage& CodeImage() const;

private:
    void CreateControls();
    void UpdateControls();
    void Redraw();
    void OnOverlay();
    void OnExpiryTime();

    qint64 m_expiryTime = 0;
    QComboBox* m_level = nullptr;
    QLineEdit* m_overlay = nullptr;
    QLineEdit* m_baseUrl = nullptr;
    QComboBox* m_syncMethod = nullptr;
    QLabel* m_syncUrlLabel = nullptr;
    QLineEdit* m_syncUrl = nullptr;
    QLabel* m_postPasswordLabel = nullptr;
    QLineEdit* m_postPassword = nullptr;
    QCheckBox* m_autoRun = nullptr;
    QLineEdit* m_userName = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_vendorId = nullptr;
    QCheckBox* m_expiry = nullptr;
    QPushButton* m_expiryButton = nullptr;
    QrCodeView* m_view = nullptr;
};
