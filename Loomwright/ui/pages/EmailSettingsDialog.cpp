/*
 * Lets the operator edit the subject, HTML message and attachment values of one kind of shared
 * email. The setters fill the fields and the texts behind them, and accept() copies the edited
 * texts back before the dialog closes. Attachment values take another path: OnAttachments hands
 * them to one of two further dialogs, chosen by the kind, and takes them over as soon as that
 * dialog is accepted.
 */
#include "ui/pages/EmailSettingsDialog.h"

#include "pages/EmailAttachmentRules.h"
#include "ui/pages/BurstGifAttachmentsDialog.h"
#include "ui/pages/EditWithSelectAll.h"
#include "ui/pages/PageFields.h"
#include "ui/pages/PhotoAttachmentsDialog.h"
#include "ui/sheet/ModalRun.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace PageFields;

namespace {

constexpr int kMessageMaxLength = 131072;

} // namespace

CEmailSettingsDialog::CEmailSettingsDialog(QWidget* parent, ShareEmailKind kind)
    : QDialog(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("139"));
    setWindowTitle(QStringLiteral("Email Settings"));
    setSizeGripEnabled(true);
    setMinimumSize(250, 300);

    m_subject = edit(this, "1041");
    m_message = new CEditWithSelectAll(this);
    m_message->setObjectName(QStringLiteral("1042"));
    m_message->SetMaxLength(kMessageMaxLength);
    QPushButton* attachments = button(this, "1016", QStringLiteral("Attachments..."));
    QDialogButtonBox* buttons = okCancel(this);

    auto* subjectRow = new QFormLayout;
    subjectRow->addRow(label(this, QStringLiteral("Subject:"), m_subject), m_subject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(attachments);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(subjectRow);
    layout->addWidget(label(this, QStringLiteral("HTML message text:"), m_message));
    // The message is the one row with a stretch, so extra height goes to it.
    layout->addWidget(m_message, 1);
    layout->addLayout(bottom);
    resize(560, 420);

    connect(attachments, &QPushButton::clicked, this, &CEmailSettingsDialog::OnAttachments);
}

void CEmailSettingsDialog::SetCaptionText(const QString& caption)
{
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

void CEmailSettingsDialog::SetSubject(const QString& subject)
{
    // The text is kept beside the field, so Subject() still gives the caller's text after Cancel;
    // accept() alone replaces it with what was typed. SetMessage works alike.
    m_subjectText = subject;
    m_subject->setText(subject);
}

void CEmailSettingsDialog::SetMessage(const QString& message)
{
    m_messageText = message;
    showMultiLine(m_message, message);
}

void CEmailSettingsDialog::OnAttachments()
{
    if (UsesPhotoAttachments(m_kind)) {
        CPhotoAttachmentsDialog dialog(this, m_kind == ShareEmailKind::Slideshow);
        dialog.SetValues(m_values);
        if (ModalRun::exec(dialog) == QDialog::Accepted)
            m_values = dialog.Values();
        return;
    }
    const BurstAttachmentMode mode = BurstAttachmentModeOf(m_kind);
    CBurstGifAttachmentsDialog dialog(this, mode);
    // The GIF email hands over whether it is attached only.
    const int handed = mode == BurstAttachmentMode::Gif ? 1 : 5;
    // Start from the dialog's own values, so that places not handed over stay filled. For the GIF
    // email only values[0] is replaced, by m_values[6]; otherwise values[0] to values[4] come from
    // m_values[6] to m_values[10].
    CBurstGifAttachmentsDialog::Values values = dialog.GetValues();
    std::copy_n(m_values.begin() + 6, handed, values.begin());
    dialog.SetValues(values);
    if (ModalRun::exec(dialog) == QDialog::Accepted)
        std::copy_n(dialog.GetValues().begin(), handed, m_values.begin() + 6);
}

void CEmailSettingsDialog::accept()
{
    // Both texts must be taken before QDialog::accept() ends the run, since the caller reads the
    // members afterwards.
    m_subjectText = m_subject->text();
    m_messageText = multiLineText(m_message, m_messageText);
    QDialog::accept();
}
