/*
 * Keeps a QR code on screen in step with the fields of a form. The constructor builds the
 * controls, fills them from the given settings, draws once and only then connects the change
 * signals. From then on the controls and m_expiryTime hold the whole state: Settings() gathers
 * them, CodeText() turns them into the URL, and Redraw() renders that URL into the view. The
 * expiry changes through its own dialog or the Update button, and both end in Redraw().
 */
#include "ui/qr/QRSecureCodeDlg.h"

#include "qr/ExpiryText.h"
#include "qr/QrRenderer.h"
#include "ui/qr/QRExpiryDialog.h"
#include "ui/qr/QrCodeView.h"
#include "ui/qr/QrDialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The expiry passes through startingExpiry first, so Settings() can return a later expiry than the
// one given even when the user changes nothing.
CQRSecureCodeDlg::CQRSecureCodeDlg(QWidget* parent, const SecureQrSettings& settings)
    : QDialog(parent)
    , m_expiryTime(QrDialogParts::startingExpiry(settings.code.expiryTime))
{
    setWindowTitle(QStringLiteral("Secure Single Use QR Code Generator"));

    // The control pointers are null until this call, so it has to come before any field is filled.
    CreateControls();
    const SecureQrFields& code = settings.code;
    m_level->setCurrentIndex(settings.level);
    m_baseUrl->setText(code.baseUrl);
    m_command->setText(code.command);
    m_autoEmail->setText(code.autoEmail);
    m_autoText->setText(code.autoText);
    m_vendorId->setText(code.vendorId);
    m_password->setText(code.password);
    // Drawn by hand because nothing is connected yet; connecting earlier would render the code
    // again for each field filled above.
    Redraw();

    // Finds the edits by type, the password included, so a line edit added in CreateControls
    // redraws the code without a change here.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        connect(edit, &QLineEdit::textChanged, this, &CQRSecureCodeDlg::Redraw);
    connect(m_level, &QComboBox::currentIndexChanged, this, &CQRSecureCodeDlg::Redraw);
}

void CQRSecureCodeDlg::CreateControls()
{
    using namespace QrDialogParts;
    // Level 1 ("Medium") is only a placeholder; the constructor selects the level from the
    // settings right after.
    m_level = createLevelCombo(this, 1);
    m_baseUrl = createLineEdit(this, "1182");
    m_command = createLineEdit(this, "1108");
    m_autoEmail = createLineEdit(this, "1184");
    m_autoText = createLineEdit(this, "1185");
    m_vendorId = createLineEdit(this, "1006");
    m_password = createLineEdit(this, "1004", true);
    m_expiryText = new QLabel(this);
    m_expiryText->setObjectName(QStringLiteral("1183"));
    QPushButton* expiryButton = createButton(this, "1060", QStringLiteral("Date/time..."));
    connect(expiryButton, &QPushButton::clicked, this, &CQRSecureCodeDlg::OnExpiryTime);
    // One second later makes a new code, different from every one shown before.
    QPushButton* update = createButton(this, "1016", QStringLiteral("Update"));
    connect(update, &QPushButton::clicked, this, [this] {
        ++m_expiryTime;
        Redraw();
    });
    auto* expiryRow = new QHBoxLayout;
    expiryRow->addWidget(m_expiryText, 1);
    expiryRow->addWidget(expiryButton);
    expiryRow->addWidget(update);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Error correction:"), m_level);
    form->addRow(QStringLiteral("Base URL:"), m_baseUrl);
    form->addRow(QStringLiteral("Command 1:"), m_command);
    form->addRow(QStringLiteral("Auto email:"), m_autoEmail);
    form->addRow(QStringLiteral("Auto text:"), m_autoText);
    form->addRow(QStringLiteral("Vendor ID:"), m_vendorId);
    form->addRow(QStringLiteral("Password:"), m_password);
    form->addRow(expiryRow);

    // The lambda reads the fields when the button is clicked, so the file holds the code as it
    // stands then. m_view is set only here, so Redraw() must not run before this point.
    m_view = layOut(this, form, [this] { saveAsPng(this, CodeText(), m_level->currentIndex(), QString()); });
}

// Texts are returned exactly as typed, without trimming or checks.
SecureQrSettings CQRSecureCodeDlg::Settings() const
{
    SecureQrSettings settings;
    settings.level = m_level->currentIndex();
    SecureQrFields& code = settings.code;
    code.baseUrl = m_baseUrl->text();
    code.command = m_command->text();
    code.autoEmail = m_autoEmail->text();
    code.autoText = m_autoText->text();
    code.vendorId = m_vendorId->text();
    code.password = m_password->text();
    // Taken from the member because the label holds only a formatted text of it.
    code.expiryTime = m_expiryTime;
    return settings;
}

QString CQRSecureCodeDlg::CodeText() const
{
    return BuildSecureQrUrl(Settings().code);
}

// Refers to the view's own image, so the next Redraw() changes what the caller sees; copy it to
// keep it.
const QImage& CQRSecureCodeDlg::CodeImage() const
{
    return m_view->Image();
}

void CQRSecureCodeDlg::Redraw()
{
    m_expiryText->setText(QStringLiteral("Expiry: ") + LongDateTimeText(m_expiryTime));
    m_view->SetImage(RenderQrCode(CodeText(), m_level->currentIndex(), QString()));
}

void CQRSecureCodeDlg::OnExpiryTime()
{
    // The expiry dialog works on its own copy of the time, so Cancel leaves both the expiry and
    // the drawn code as they were.
    CQRExpiryDialog dialog(this, m_expiryTime);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_expiryTime = dialog.ExpiryTime();
    Redraw();
}
