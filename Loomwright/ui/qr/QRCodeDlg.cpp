/*
 * Edits the values of an admin QR code and redraws the code as they change. The widgets hold the
 * state, apart from the expiry time in m_expiryTime; Settings() gathers both, and CodeText()
 * builds the text from that, so the picture, the saved PNG and the result given to the caller come
 * from the same fields. Changes that affect other controls go through UpdateControls(), which ends
 * in Redraw(); the rest go to Redraw() directly. CreateControls() has to run before any of these,
 * as they use its widgets unchecked.
 */
#include "ui/qr/QRCodeDlg.h"

#include "qr/ExpiryText.h"
#include "qr/QrRenderer.h"
#include "ui/UserPrompts.h"
#include "ui/qr/QRExpiryDialog.h"
#include "ui/qr/QrCodeView.h"
#include "ui/qr/QrDialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CQRCodeDlg::CQRCodeDlg(QWidget* parent, const AdminQrSettings& settings)
    : QDialog(parent)
    , m_expiryTime(QrDialogParts::startingExpiry(settings.code.expiryTime))
{
    setWindowTitle(QStringLiteral("Admin QR Code Generator"));

    // The fields are filled before their signals are connected, so loading the settings does not
    // render a code for each value; the single UpdateControls() call then sets the labels and
    // draws the first one.
    CreateControls();
    const AdminQrFields& code = settings.code;
    m_level->setCurrentIndex(settings.level);
    m_overlay->setText(settings.overlayPath);
    m_baseUrl->setText(code.baseUrl);
    m_syncMethod->setCurrentIndex(static_cast<int>(code.syncMethod));
    m_syncUrl->setText(code.syncUrl);
    m_postPassword->setText(code.postPassword);
    m_autoRun->setChecked(code.autoRun);
    m_userName->setText(code.userName);
    m_password->setText(code.password);
    m_vendorId->setText(code.vendorId);
    m_expiry->setChecked(code.expiryEnabled);
    UpdateControls();

    // Takes in every line edit that exists by now, the overlay path included. One added in
    // CreateControls() is covered without further work, but one created later would not redraw the
    // code.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, &CQRCodeDlg::Redraw);
    connect(m_level, &QComboBox::currentIndexChanged, this, &CQRCodeDlg::Redraw);
    connect(m_autoRun, &QCheckBox::toggled, this, &CQRCodeDlg::Redraw);
    // These two need no connection to Redraw(), since UpdateControls() calls it last.
    connect(m_syncMethod, &QComboBox::currentIndexChanged, this, &CQRCodeDlg::UpdateControls);
    connect(m_expiry, &QCheckBox::toggled, this, &CQRCodeDlg::UpdateControls);
}

void CQRCodeDlg::CreateControls()
{
    using namespace QrDialogParts;
    m_level = createLevelCombo(this, 1);
    m_overlay = createLineEdit(this, "1175");
    QPushButton* browse = createButton(this, "1016", QStringLiteral("..."));
    connect(browse, &QPushButton::clicked, this, &CQRCodeDlg::OnOverlay);
    auto* overlayRow = new QHBoxLayout;
    overlayRow->addWidget(m_overlay);
    overlayRow->addWidget(browse);

    m_baseUrl = createLineEdit(this, "1107");
    m_syncMethod = new QComboBox(this);
    m_syncMethod->setObjectName(QStringLiteral("1172"));
    // The order must match QrSyncMethod, because the index is cast to the enum and back. Inserting
    // or moving an entry here alone would change the meaning of stored settings.
    m_syncMethod->addItems({QStringLiteral("HTTP GET"), QStringLiteral("HTTP POST"), QStringLiteral("Dropbox")});
    // Kept as a member with no text yet: UpdateControls() words it to suit the sync method.
    m_syncUrlLabel = new QLabel(this);
    m_syncUrlLabel->setObjectName(QStringLiteral("1173"));
    m_syncUrl = createLineEdit(this, "1005");
    m_postPasswordLabel = new QLabel(QStringLiteral("POST password:"), this);
    m_postPasswordLabel->setObjectName(QStringLiteral("1174"));
    m_postPassword = createLineEdit(this, "1007", true);
    m_autoRun = new QCheckBox(QStringLiteral("Run event after syncing or logging in"), this);
    m_autoRun->setObjectName(QStringLiteral("1108"));
    m_userName = createLineEdit(this, "1106");
    m_password = createLineEdit(this, "1004", true);
    m_vendorId = createLineEdit(this, "1006");
    m_expiry = new QCheckBox(this);
    m_expiry->setObjectName(QStringLiteral("1167"));
    m_expiryButton = createButton(this, "1060", QStringLiteral("Date/time..."));
    connect(m_expiryButton, &QPushButton::clicked, this, &CQRCodeDlg::OnExpiryTime);
    auto* expiryRow = new QHBoxLayout;
    expiryRow->addWidget(m_expiry, 1);
    expiryRow->addWidget(m_expiryButton);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Error correction:"), m_level);
    form->addRow(QStringLiteral("Overlay:"), overlayRow);
    form->addRow(QStringLiteral("Base URL:"), m_baseUrl);
    form->addRow(QStringLiteral("Sync method:"), m_syncMethod);
    form->addRow(m_syncUrlLabel, m_syncUrl);
    form->addRow(m_postPasswordLabel, m_postPassword);
    form->addRow(QString(), m_autoRun);
    form->addRow(QStringLiteral("User name:"), m_userName);
    form->addRow(QStringLiteral("Password:"), m_password);
    form->addRow(QStringLiteral("Vendor ID:"), m_vendorId);
    form->addRow(expiryRow);

    // The callback reads the fields when it runs, not now, and passes the same text, level and
    // overlay as Redraw(), so the file matches the code on show.
    m_view = layOut(this, form,
                    [this] { saveAsPng(this, CodeText(), m_level->currentIndex(), m_overlay->text()); });
}

AdminQrSettings CQRCodeDlg::Settings() const
{
    AdminQrSettings settings;
    settings.level = m_level->currentIndex();
    settings.overlayPath = m_overlay->text();
    AdminQrFields& code = settings.code;
    code.baseUrl = m_baseUrl->text();
    code.syncMethod = static_cast<QrSyncMethod>(m_syncMethod->currentIndex());
    code.syncUrl = m_syncUrl->text();
    code.postPassword = m_postPassword->text();
    code.autoRun = m_autoRun->isChecked();
    code.userName = m_userName->text();
    code.password = m_password->text();
    code.vendorId = m_vendorId->text();
    code.expiryEnabled = m_expiry->isChecked();
    // Returned even when expiry is switched off, so a chosen time is not lost by clearing the box.
    code.expiryTime = m_expiryTime;
    return settings;
}

QString CQRCodeDlg::CodeText() const
{
    return BuildAdminQrUrl(Settings().code);
}

const QImage& CQRCodeDlg::CodeImage() const
{
    return m_view->Image();
}

// Brings the controls that depend on the sync method or the expiry box into line. With HTTP POST
// the password row appears beside "Sync URL:"; with Dropbox the row is hidden and the label reads
// "Sync prefix:". A hidden password keeps its text and is still part of Settings(). Changing the
// box's caption does not emit toggled, so this does not call itself again.
void CQRCodeDlg::UpdateControls()
{
    const auto method = static_cast<QrSyncMethod>(m_syncMethod->currentIndex());
    m_syncUrlLabel->setText(method == QrSyncMethod::Dropbox ? QStringLiteral("Sync prefix:") : QStringLiteral("Sync URL:"));
    m_postPasswordLabel->setVisible(method == QrSyncMethod::HttpPost);
    m_postPassword->setVisible(method == QrSyncMethod::HttpPost);
    m_expiry->setText(m_expiry->isChecked() ? QStringLiteral("Expiry: ") + LongDateTimeText(m_expiryTime)
                                            : QStringLiteral("Expiry (disabled)"));
    m_expiryButton->setEnabled(m_expiry->isChecked());
    Redraw();
}

// Runs on each keystroke in a line edit, so the text is built and the code rendered anew every
// time.
void CQRCodeDlg::Redraw()
{
    m_view->SetImage(RenderQrCode(CodeText(), m_level->currentIndex(), m_overlay->text()));
}

void CQRCodeDlg::OnOverlay()
{
    const QString path = UserPrompts::openFileName(this, QStringLiteral("Select PNG overlay"), m_overlay->text(),
                                                   QStringLiteral("PNG image (*.png)"));
    // An empty path means the user cancelled, and the old overlay stays. Otherwise setText()
    // causes the redraw through textChanged; picking the same path again emits nothing.
    if (!path.isEmpty())
        m_overlay->setText(path);
}

void CQRCodeDlg::OnExpiryTime()
{
    CQRExpiryDialog dialog(this, m_expiryTime);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // m_expiryTime has no change signal of its own, so the caption and the code must be refreshed
    // by hand.
    m_expiryTime = dialog.ExpiryTime();
    UpdateControls();
}
