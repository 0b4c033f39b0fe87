/*
 * Builds a fixed-size modal form with two text fields and hands back what was typed. Enter and the
 * OK button both end in the overridden accept, which closes the form only when both fields hold
 * text; Cancel goes straight to reject. The caller reads userName and password from the dialog
 * object after it has been accepted, since the texts live in its line edits.
 */
#include "ui/LoginDialog.h"

#include "core/DisplayTitle.h"
#include "ui/DialogUnits.h"
#include "ui/UserPrompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CLoginDialog::CLoginDialog(QWidget* parent)
    : QDialog(parent)
    , m_userName(new QLineEdit(this))
    , m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("130"));
    setWindowTitle(QStringLiteral("Login Details"));
    setFont(DialogUnits::dialogFont());
    // The units are measured from the font set just above, so a later font change would not move
    // the controls.
    const DialogUnits units(font());
    (new QLabel(QStringLiteral("Username:"), this))->setGeometry(units.rect(7, 10, 50, 8));
    m_userName->setObjectName(QStringLiteral("1014"));
    m_userName->setGeometry(units.rect(60, 7, 184, 14));
    (new QLabel(QStringLiteral("Password:"), this))->setGeometry(units.rect(7, 31, 50, 8));
    m_password->setObjectName(QStringLiteral("1015"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setGeometry(units.rect(60, 28, 184, 14));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(units.rect(140, 55, 50, 14));
    connect(ok, &QPushButton::clicked, this, &CLoginDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(units.rect(194, 55, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &CLoginDialog::reject);
    setFixedSize(units.size(251, 76));
}

QString CLoginDialog::userName() const
{
    return m_userName->text();
}

QString CLoginDialog::password() const
{
    return m_password->text();
}

void CLoginDialog::accept()
{
    // The user name is tested first, so with both fields empty only its message appears. Returning
    // early leaves the dialog open with the typed text in place.
    const QString missing = m_userName->text().isEmpty()   ? QStringLiteral("Please enter a username")
                            : m_password->text().isEmpty() ? QStringLiteral("Please enter a password")
                                                           : QString();
    if (!missing.isEmpty()) {
        UserPrompts::message(this, QMessageBox::Critical, LenswardenTitle(), missing);
        return;
    }
    QDialog::accept();
}
