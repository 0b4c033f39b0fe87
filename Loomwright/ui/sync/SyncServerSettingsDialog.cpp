/*
 * Edits the sync port as text. OK leads to accept(), which closes the dialog only when the trimmed
 * text parses as an int; the caller then fetches the number with Port().
 */
#include "ui/sync/SyncServerSettingsDialog.h"

#include "ui/DisplayName.h"
#include "ui/UserPrompts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CSyncServerSettingsDialog::CSyncServerSettingsDialog(QWidget* parent, int port)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("203"));
    setWindowTitle(QStringLiteral("Local Sync Server Settings"));
    m_port = new QLineEdit(QString::number(port), this);
    m_port->setObjectName(QStringLiteral("1106"));
    // Without bounds the validator keeps letters out but still lets unfinished input stand, such
    // as an empty field or a lone "-". That is why accept() checks again.
    m_port->setValidator(new QIntValidator(m_port));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(new QLabel(QStringLiteral("Port number (default=8080):"), this), m_port);
    layout->addRow(buttons);
}

int CSyncServerSettingsDialog::Port() const
{
    // Text that is no number gives 0, so the result means something only after accept() has let
    // the dialog close.
    return m_port->text().trimmed().toInt();
}

void CSyncServerSettingsDialog::accept()
{
    bool whole = false;
    // Only the flag matters here; it is false for empty text and for a number too large for an
    // int, such as 99999999999.
    m_port->text().trimmed().toInt(&whole);
    if (!whole) {
        UserPrompts::message(this, QMessageBox::Critical, kEditorDisplayName, QStringLiteral("Please enter an integer."));
        m_port->setFocus();
        return;
    }
    QDialog::accept();
}
