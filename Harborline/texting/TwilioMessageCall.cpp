/*
 * Makes the messaging service's call for one text and reduces the answer to either nothing, for
 * success, or an error text. SendTwilioMessage builds the form and the authorisation, posts them
 * through PostTextForm and leaves any reply other than a 201 to TwilioReplyError.
 */
#include "texting/TwilioMessageCall.h"

#include "text/Base64.h"
#include "text/ServiceHosts.h"

#include <QUrl>

#include <pugixml.hpp>

#include <cstring>

namespace {

constexpr long kAccepted = 201;

QString childText(const pugi::xml_node& node, const char* tag)
{
    // A missing tag reads as an empty string, which the caller uses to skip it.
    return QString::fromUtf8(node.child(tag).text().get());
}

} // namespace

QString TwilioReplyError(const TextHttpReply& reply, const QString& requestPath)
{
    QString error = QStringLiteral("Error, server returned %1").arg(reply.status);
    if (!reply.statusText.isEmpty())
        error += u' ' + reply.statusText;
    pugi::xml_document document;
    // An empty or non-XML body drops the status text built above in favour of this message.
    if (!document.load_buffer(reply.body.constData(), size_t(reply.body.size())))
        return QStringLiteral("Send text thread: invalid XML response");
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "TwilioResponse") != 0)
        return QStringLiteral("<TwilioResponse> tag not found: ") + requestPath;
    const pugi::xml_node exception = root.child("RestException");
    if (exception) {
        // A 400 "Bad Request" with Message "No number" and an empty Detail gives "Error, server
        // returned 400 Bad Request, No number".
        for (const char* tag : {"Message", "Detail"}) {
            const QString text = childText(exception, tag);
            if (!text.isEmpty())
                error += QStringLiteral(", ") + text;
        }
    }
    return error;
}

std::optional<QString> SendTwilioMessage(const TwilioMessage& message, const QString& requestPath,
                                         const std::function<void()>& accepted, const TextHttpLimits& limits)
{
    // Encoding keeps the account a single path segment, even if it held a '/'.
    const QString url = GetTwilioAccountsUrl() + u'/'
        + QString::fromLatin1(QUrl::toPercentEncoding(message.accountSid)) + QStringLiteral("/Messages");
    QList<TextFormField> fields{{"To", message.to.toUtf8(), {}},
                                {"From", message.from.toUtf8(), {}},
                                {"Body", message.body.toUtf8(), {}}};
    if (!message.mediaUrl.isEmpty())
        fields.append({"MediaUrl", message.mediaUrl.toUtf8(), {}});
    const QByteArray authorization =
        "Authorization: Basic " + Base64EncodeAnsi(message.accountSid + u':' + message.authToken).toLatin1();

    const TextHttpReply reply = PostTextForm(url, fields, {authorization}, limits);
    if (!reply.received)
        return QStringLiteral("Exception uploading file, error code=%1").arg(reply.errorCode);
    if (reply.status == kAccepted) {
        // Runs before the return so that the caller can record the text at once; an empty function
        // is allowed and skipped.
        if (accepted)
            accepted();
        return std::nullopt;
    }
    return TwilioReplyError(reply, requestPath);
}
