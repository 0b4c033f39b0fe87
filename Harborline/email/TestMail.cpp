/*
 * Builds a small HTML mail with a plain-text alternative and an optional inline picture, sends it
 * and reports progress and errors through the line callback. SendTestEmail chooses between Gmail
 * and SMTP first, builds the same message for both and turns either result into lines. A missing
 * Gmail token or a message that cannot be built ends it before anything is sent.
 */
#include "email/TestMail.h"

#include "email/GMailAccessToken.h"
#include "email/GmailSendCall.h"
#include "email/MailMessage.h"
#include "email/SmtpClient.h"

#include <QFileInfo>

namespace {

const char kPlainText[] =
    "This is a test message from the photo booth software.\r\n\r\n"
    "You can find out more about the photo booth software at https://www.quillonsystems.com.\r\n";

const char kHtmlStart[] = "<html><body><p>This is a test message from the Quillon Hub.</p>";
// CONTENT_ID_STARFISH is a placeholder for the picture's content id; it must match the word that
// SendTestEmail replaces.
const char kHtmlPicture[] =
    "<p><a href=\"https://www.quillonsystems.com\"><img src=\"cid:CONTENT_ID_STARFISH\"></a></p>";
const char kHtmlEnd[] =
    "<p>Find out more about the photo booth software at "
    "<a href=\"https://www.quillonsystems.com\">www.quillonsystems.com</a>.</p></body></html>";

} // namespace

bool IsValidEmailAddress(const QString& text)
{
    const QString address = text.trimmed();
    const qsizetype at = address.indexOf(u'@');
    // Covers both a missing '@' (-1) and one in first place (0).
    if (at < 1)
        return false;
    const QString domain = address.mid(at + 1);
    const qsizetype dot = domain.indexOf(u'.');
    // The domain b.c has its first dot at 1 and passes; .c gives 0 and b gives -1, so both fail.
    return !domain.isEmpty() && !domain.contains(u'@') && dot > 0 && !domain.endsWith(u'.');
}

void SendTestEmail(const TestMailValues& values, CGMailAccessToken* gmail, const std::function<void(const QString&)>& line)
{
    line(QStringLiteral("Sending test email to: ") + values.testAddress);
    // A Gmail host without a token holder goes by SMTP, so gmail is not null wherever viaGmail is
    // true.
    const bool viaGmail = IsGmailHost(values.host) && gmail;
    if (viaGmail) {
        if (gmail->GetGmailAccessToken(false).isEmpty()) {
            line(QStringLiteral("GMail account has not been authenticated."));
            return;
        }
    }

    MailMessage message;
    message.SetSubject(QStringLiteral("Photo booth test message"));
    message.SetFrom(values.fromAddress);
    message.AddTo(values.testAddress);
    message.SetPlainTextBody(QString::fromLatin1(kPlainText));
    QString html = QString::fromLatin1(kHtmlStart);
    // The content id exists once the file is added, so the HTML is put together around it and set
    // afterwards.
    if (QFileInfo::exists(values.picturePath)) {
        const QString contentId = message.AddRelatedFile(values.picturePath);
        if (contentId.isEmpty())
            line(QStringLiteral("Unable to add ") + values.picturePath);
        html += QString::fromLatin1(kHtmlPicture).replace(QStringLiteral("CONTENT_ID_STARFISH"), contentId);
    } else {
        line(QStringLiteral("email_test.jpg image not found, sending test email without an image attachment..."));
    }
    html += QString::fromLatin1(kHtmlEnd);
    message.SetHtmlBody(html);

    QString buildError;
    const QByteArray mime = message.ToMime(&buildError);
    if (mime.isEmpty()) {
        line(QStringLiteral("Error sending email"));
        line(buildError);
        return;
    }
    if (viaGmail) {
        const GmailSendResult result = SendGmailMessage(mime, gmail->GetGmailAccessToken(false), gmail->Settings().sendUrl());
        // NoResponse carries a transfer failure, so a general error line goes before it; a
        // refusal's text stands by itself.
        if (result.outcome == GmailSendResult::Outcome::Sent) {
            line(QStringLiteral("Email sent successfully"));
        } else if (result.outcome == GmailSendResult::Outcome::NoResponse) {
            line(QStringLiteral("Error sending email"));
            line(result.text);
        } else {
            line(result.text);
        }
        return;
    }
    // The envelope addresses come from message, where display name and blanks are already removed;
    // values.fromAddress may still hold both.
    const SmtpResult result = SendSmtpMessage({values.host, values.port, values.username, values.password},
                                              message.EnvelopeFrom(), message.EnvelopeRecipients(), mime);
    line(result.sent ? QStringLiteral("Email sent successfully") : result.error);
}
