/*
 * Edits the event sync settings in a dialog whose visible fields follow the selected method. The
 * caller passes the settings and the Dropbox account in through setValues, runs the dialog, and
 * after acceptance copies the result out with takeValues. In between, updateControls is run on
 * each change of the method, and accept refuses Dropbox while no account is known. The settings
 * object itself is untouched until takeValues is called.
 */
#include "ui/SyncDialog.h"

#include "core/DisplayTitle.h"
#include "core/LenswardenSettings.h"
#include "ui/DialogUnits.h"
#include "ui/UserPrompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CSyncDialog::CSyncDialog(QWidget* parent)
    : QDialog(parent)
    , m_method(new QComboBox(this))
    , m_fieldLabel(new QLabel(this))
    , m_getUrl(new QLineEdit(this))
    , m_postUrl(new QLineEdit(this))
    , m_dropboxPrefix(new QLineEdit(this))
    , m_passwordLabel(new QLabel(QStringLiteral("Password:"), this))
    , m_postPassword(new QLineEdit(this))
{
    setObjectName(QStringLiteral("131"));
    setWindowTitle(QStringLiteral("Sync Events"));
    setFont(DialogUnits::dialogFont());
    const DialogUnits units(font());
    (new QLabel(QStringLiteral("Method:"), this))->setGeometry(units.rect(7, 10, 30, 8));
    m_method->setObjectName(QStringLiteral("1015"));
    m_method->addItems({QStringLiteral("Dropbox"), QStringLiteral("Get"), QStringLiteral("Post")});
    m_method->setGeometry(units.rect(40, 7, 80, 14));
    m_fieldLabel->setObjectName(QStringLiteral("1016"));
    m_fieldLabel->setGeometry(units.rect(7, 27, 295, 8));
    // The three fields share one rectangle under the common label; updateControls shows at most
    // one of them at a time.
    const struct
    {
        QLineEdit* field;
        const char* id;
    } fields[] = {{m_getUrl, "1017"}, {m_postUrl, "1020"}, {m_dropboxPrefix, "1021"}};
    for (const auto& entry : fields) {
        entry.field->setObjectName(QLatin1String(entry.id));
        entry.field->setGeometry(units.rect(7, 37, 295, 14));
    }
    m_passwordLabel->setObjectName(QStringLiteral("1018"));
    m_passwordLabel->setGeometry(units.rect(7, 55, 100, 8));
    m_postPassword->setObjectName(QStringLiteral("1019"));
    m_postPassword->setEchoMode(QLineEdit::Password);
    m_postPassword->setGeometry(units.rect(7, 64, 295, 14));

    auto* ok = new QPushButton(QStringLiteral("Update all events"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(units.rect(182, 93, 70, 14));
    connect(ok, &QPushButton::clicked, this, &CSyncDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(units.rect(256, 93, 46, 14));
    connect(cancel, &QPushButton::clicked, this, &CSyncDialog::reject);
    // Connected after the items are added, so filling the box does not trigger the slot. The
    // explicit call at the end sets the first state instead.
    connect(m_method, &QComboBox::currentIndexChanged, this, &CSyncDialog::updateControls);
    setFixedSize(units.size(309, 114));
    updateControls();
}

void CSyncDialog::setValues(const CLenswardenSettings& settings, const QString& dropboxAccount)
{
    m_dropboxAccount = dropboxAccount;
    m_getUrl->setText(settings.getUrl);
    m_postUrl->setText(settings.postUrl);
    m_postPassword->setText(settings.postPassword);
    m_dropboxPrefix->setText(settings.dropboxPrefix);
    // The match is exact, so a stored "get" does not select "Get". An unknown or empty method
    // gives index -1, which leaves the box without a selection.
    m_method->setCurrentIndex(m_method->findText(settings.method, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // currentIndexChanged is not emitted when the index stays the same, for instance when
    // "Dropbox" is stored and already selected, so the controls are brought up to date here in
    // either case.
    updateControls();
}

void CSyncDialog::takeValues(CLenswardenSettings& settings) const
{
    // No selection is stored as an empty method. The hidden fields are written back as well, so
    // the values of the methods not chosen survive the dialog.
    settings.method = m_method->currentIndex() >= 0 ? m_method->currentText() : QString();
    settings.getUrl = m_getUrl->text();
    settings.postUrl = m_postUrl->text();
    settings.postPassword = m_postPassword->text();
    settings.dropboxPrefix = m_dropboxPrefix->text();
}

void CSyncDialog::updateControls()
{
    // The item texts serve as the method's keys here, in accept and in the stored settings, so
    // renaming an item means changing all of them. With no selection the three tests fail and
    // every input field is hidden.
    const QString method = m_method->currentIndex() >= 0 ? m_method->currentText() : QString();
    const bool get = method == QLatin1String("Get");
    const bool post = method == QLatin1String("Post");
    const bool dropbox = method == QLatin1String("Dropbox");
    if (get || post)
        m_fieldLabel->setText(QStringLiteral("Sync server URL:"));
    else if (dropbox)
        m_fieldLabel->setText(QStringLiteral("Dropbox prefix:"));
    m_getUrl->setVisible(get);
    m_postUrl->setVisible(post);
    m_passwordLabel->setVisible(post);
    m_postPassword->setVisible(post);
    m_dropboxPrefix->setVisible(dropbox);
}

void CSyncDialog::accept()
{
    // The account is the one given to setValues; before that call it is empty and Dropbox is
    // refused. Returning without QDialog::accept keeps the dialog open so that another method can
    // be picked.
    if (m_method->currentText() == QLatin1String("Dropbox") && m_dropboxAccount.isEmpty()) {
        UserPrompts::message(this, QMessageBox::Warning, LenswardenTitle(),
                             QStringLiteral("Unable to sync via Dropbox because the app is not signed into Dropbox"));
        return;
    }
    QDialog::accept();
}
