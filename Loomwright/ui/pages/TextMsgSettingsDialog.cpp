/*
 * Edits a text message and, for some captions, a maximum photo size, keeping accepted values apart
 * from what is being typed. The setters write both the members and the fields, while accept()
 * alone carries the fields back into the members. The getters read the members, so typing does not
 * show in them until OK goes through.
 */
#include "ui/pages/TextMsgSettingsDialog.h"

#include "pages/TextMessageCheck.h"
#include "ui/UserPrompts.h"
#include "ui/pages/PageFields.h"
#include "ui/sheet/FieldValidator.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace PageFields;

namespace {

const QString kCaption = QStringLiteral("Text Message");

} // namespace

CTextMsgSettingsDialog::CTextMsgSettingsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("160"));
    setWindowTitle(kCaption);

    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("1042"));
    // Tab moves on to the next control instead of putting a tab character into the message.
    m_message->setTabChangesFocus(true);
    auto* note = new QLabel(QStringLiteral("Please note that SMS text messages are limited to 160 characters in length. "
                                           "The actual length of the message may change when a URL is added or if "
                                           "tokens are used."),
                            this);
    note->setWordWrap(true);
    m_width = numberEdit(this, "1103");
    m_height = numberEdit(this, "1104");
    m_sizeLabel = label(this, QStringLiteral("Max photo size (pixels):"), m_width);
    m_sizeLabel->setObjectName(QStringLiteral("1105"));
    m_times = new QLabel(QStringLiteral("x"), this);
    m_times->setObjectName(QStringLiteral("1199"));

    auto* size = new QHBoxLayout;
    size->addWidget(m_sizeLabel);
    size->addWidget(m_width);
    size->addWidget(m_times);
    size->addWidget(m_height);
    size->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(this, QStringLiteral("Text message:"), m_message));
    layout->addWidget(m_message, 1);
    layout->addWidget(note);
    layout->addLayout(size);
    layout->addWidget(okCancel(this));
    resize(460, 320);

    // The setters dereference the controls, so they run only once all of them exist. This call
    // shows the default 500 x 500.
    SetMaxPhotoSize(m_maxWidth, m_maxHeight);
    SetCaptionText(QString());
}

void CTextMsgSettingsDialog::SetCaptionText(const QString& caption)
{
    // An empty caption leaves the current title alone, yet still decides below whether the photo
    // size row is visible.
    if (!caption.isEmpty())
        setWindowTitle(caption);
    const bool photoSize = TextMessageEditsPhotoSize(caption);
    for (QWidget* control : std::initializer_list<QWidget*>{m_sizeLabel, m_width, m_times, m_height})
        control->setVisible(photoSize);
}

void CTextMsgSettingsDialog::SetMessage(const QString& message)
{
    m_messageText = message;
    showMultiLine(m_message, message);
}

void CTextMsgSettingsDialog::SetMaxPhotoSize(int width, int height)
{
    m_maxWidth = width;
    m_maxHeight = height;
    showNumber(m_width, width);
    showNumber(m_height, height);
}

void CTextMsgSettingsDialog::accept()
{
    int width = m_maxWidth;
    int height = m_maxHeight;
    FieldValidator check(this);
    // Both sizes go into locals, and && stops at the first refused field. With 800 and 20 typed
    // over 500 x 500, the 20 is below 50, so the method returns and the members stay 500 x 500.
    if (!(take(check.integer(m_width, 50, 10000), width) && take(check.integer(m_height, 50, 10000), height)))
        return;
    const QString message = multiLineText(m_message, m_messageText);
    switch (CheckTextMessage(message)) {
    case TextMessageVerdict::AskLong:
        // The length passed on counts UTF-16 code units, so most emoji add two. An answer other
        // than Yes keeps the dialog open with the text as typed.
        if (UserPrompts::message(this, QMessageBox::Question, kCaption, LongTextMessageQuestion(int(message.size())),
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        break;
    case TextMessageVerdict::Empty:
        UserPrompts::message(this, QMessageBox::Warning, kCaption,
                             QStringLiteral("Please enter a text message. Quillon Ruvaz will not attempt to send an "
                                            "empty text message."));
        return;
    case TextMessageVerdict::Accept:
        break;
    }
    // Reached only after the sizes and the message have passed, so the three members change
    // together or not at all.
    m_messageText = message;
    m_maxWidth = width;
    m_maxHeight = height;
    QDialog::accept();
}
