#pragma once

#include "model/QRCode.h"

#include <QDialog>

class QLineEdit;

/** "Edit QR Code": a QR placeholder's centre, size (always square), angle and text; code holds the result after OK. */
class CEditQRCodeDialog : public QDialog
{
    Q_OBJECT

public:
    CEditQRCodeDialog(QWidget* parent, const CQRCode& code);

    CQRCode code;

    void accept() override;

private:
    bool ReadFields();

    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QLineEdit* m_size = nullptr;
    QLineEdit* m_angle = nullptr;
    QLineEdit* m_text = nullptr;
};
