#pragma once

#include <QDialog>

class QLineEdit;

/** Asks for the user name and password the booth app logs in with; both must be filled in. */
class CLoginDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CLoginDialog(QWidget* parent = nullptr);

    QString userName() const;
    QString password() const;

public slots:
    void accept() override;

private:
    QLineEdit* m_userName;
    QLineEdit* m_password;
};
