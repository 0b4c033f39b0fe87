/*
 * Sends one finished MIME message through the Gmail web call and sorts the answer into sent,
 * refused or no response. A 200 status alone does not count as sent: the answer must also carry
 * the SENT label. Refusals carry the most telling text that the answer offers.
 */
#include "email/GmailSendCall.h"

#include "sharing/HttpsRequest.h"

#include <QStringList>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

GmailSendResult refused(QString text)
{
    return {GmailSendResult::Outcome::Refused, std::move(text)};
}

} // namespace

GmailSendResult SendGmailMessage(const QByteArray& mime, const QString& accessToken, const QString& sendUrl)
{
    ordered_json request;
    // Gmail expects the whole message in the URL-safe base64 alphabet, which also keeps its line
    // breaks and quotes out of the JSON.
    request["raw"] = mime.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
    const HttpsResponse response = HttpsPost(sendUrl, QByteArray::fromStdString(request.dump()), "application/json",
                                             {"Authorization: Bearer " + accessToken.toUtf8()});
    if (!response.received)
        return {GmailSendResult::Outcome::NoResponse, response.error};

    const QString body = QString::fromUtf8(response.body);
    // Parsed without exceptions, since an error answer may be HTML or empty; the result is then a
    // discarded value, which is not an object.
    const ordered_json answer = ordered_json::parse(response.body.toStdString(), nullptr, false);
    if (response.status == 200) {
        if (answer.is_discarded())
            return refused(QStringLiteral("Error reading response: ") + body);
        QStringList labels;
        const auto ids = answer.find("labelIds");
        if (answer.is_object() && ids != answer.end() && ids->is_array()) {
            for (const ordered_json& label : *ids) {
                const QString text = label.is_string() ? QString::fromStdString(label.get<std::string>()) : QString();
                if (text == QLatin1String("SENT"))
                    return {GmailSendResult::Outcome::Sent, {}};
                labels.append(text);
            }
        }
        // Labels of ["DRAFT","UNREAD"] give "Error sending email: DRAFT, UNREAD"; without a label
        // list the text ends after the colon.
        return refused(QStringLiteral("Error sending email: ") + labels.join(QStringLiteral(", ")));
    }
    if (answer.is_object()) {
        const auto error = answer.find("error");
        if (error != answer.end() && error->is_object()) {
            const auto message = error->find("message");
            if (message != error->end() && message->is_string() && !message->get<std::string>().empty())
                return refused(QString::fromStdString(message->get<std::string>()));
        }
    }
    // Used when the answer has no error object with a non-empty message, so a 502 with the body
    // "Bad gateway" gives "Status code=502: Bad gateway".
    return refused(QStringLiteral("Status code=%1: ").arg(response.status) + body);
}
