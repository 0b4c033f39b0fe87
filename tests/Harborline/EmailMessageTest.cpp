/*
 * Checks two conversions of text that comes from outside: sender, recipient and subject into a
 * mail's headers and envelope, and a file path into an attachment name. The mail is built as MIME
 * bytes and parsed again, so headers are compared as a reader shows them.
 */
#include "email/MailMessage.h"

#include "MailPeers.h"
#include "email/EmailSender.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

TEST(EmailMessage, SenderFormsBecomeOneSafeFromHeader)
{
    struct Case
    {
        QString from;
        std::string header;   // as a mail reader shows it
        QString envelope;
    };
    // In the last case the line break becomes a space, which leaves "Bcc:" inside the display name
    // instead of starting a header. That name is then quoted, as is the one with a comma.
    const std::vector<Case> cases = {
        {QStringLiteral("booth@example.com"), "booth@example.com", QStringLiteral("booth@example.com")},
        {QStringLiteral("Photo Booth <booth@example.com>"), "Photo Booth <booth@example.com>", QStringLiteral("booth@example.com")},
        {QStringLiteral("\"Booth, Main Hall\" <booth@example.com>"), "\"Booth, Main Hall\" <booth@example.com>",
         QStringLiteral("booth@example.com")},
        {QStringLiteral("Caf\u00e9 Z\u00fcrich <cafe@example.com>"), "Caf\u00e9 Z\u00fcrich <cafe@example.com>",
         QStringLiteral("cafe@example.com")},
        {QStringLiteral("Evil\r\nBcc: x@example.com <booth@example.com>"), "\"Evil Bcc: x@example.com\" <booth@example.com>",
         QStringLiteral("booth@example.com")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toStdString());
        MailMessage message;
        message.SetSubject(QStringLiteral("S"));
        message.SetFrom(c.from);
        // The space and the newline around the address must be gone from both the header and the
        // envelope.
        message.AddTo(QStringLiteral(" guest@example.com\n"));
        message.SetHtmlBody(QStringLiteral("<p>x</p>"));
        QString error;
        const QByteArray mime = message.ToMime(&error);
        ASSERT_FALSE(mime.isEmpty()) << error.toStdString();
        const json mail = ParseMailBytes(mime);
        EXPECT_EQ(mail["from"], c.header);
        EXPECT_EQ(mail["to"], json({"guest@example.com"}));
        EXPECT_EQ(message.EnvelopeFrom(), c.envelope);
        EXPECT_EQ(message.EnvelopeRecipients(), QStringList{QStringLiteral("guest@example.com")});
    }
}

TEST(EmailMessage, AttachmentNamesTakeTheGuestsNameOut)
{
    // What stands before the first marker is kept, then come "_", the name and the extension:
    // "IMG{{name{Ann Lee}}}_0001.jpg" loses "_0001" and becomes "IMG_Ann Lee.jpg". A marker that
    // is not closed, or whose closing braces come before it, leaves the name as it is.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"/tmp/IMG_1.jpg", "IMG_1.jpg"},
        {"/tmp/IMG{{name{Ann Lee}}}_0001.jpg", "IMG_Ann Lee.jpg"},
        {"/tmp/{{name{A}}}_x{{name{B}}}_y.jpg", "_A.jpg"},
        {"/tmp/IMG{{name{Ann.jpg", "IMG{{name{Ann.jpg"},
        {"/tmp/IMG}}}_{{name{Ann.mp4", "IMG}}}_{{name{Ann.mp4"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(EmailSender::AttachmentName(QString::fromUtf8(path)), QString::fromUtf8(name)) << path;
}

} // namespace
