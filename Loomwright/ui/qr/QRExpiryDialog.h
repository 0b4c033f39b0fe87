#pragma once

#include <QDialog>

class QDateEdit;
class QTimeEdit;

/** "Admin QR Code Expiry Date/Time": a date and a time of day, local time; both QR dialogs use it. */
class CQRExpiryDialog : public QDialog
{
    Q_OBJECT

public:
    CQRExpiryDialog(QWidget* parent, qint64 expiryTime);

    /** Seconds since 1970; after OK, the chosen date and time. */
    qint64 ExpiryTime() const { return m_expiryTime; }

    /** Warns about a time in the past, then ends with OK whatever the answer. */
    void accept() override;

private:
    void Show(qint64 time);

    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    qint64 m_expiryTime = 0;
};
