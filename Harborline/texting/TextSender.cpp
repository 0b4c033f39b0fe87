/*
 * Works through the pending text requests, sending each one and writing its outcome back to its
 * XML file. SendRequest reads and checks the file, uploads media when the type needs it, expands
 * the message and calls the messaging service; WriteOutcome then appends the status. Problems with
 * the request itself travel as TextRequestError to the end of SendRequest, which turns them into a
 * disposition for the pass. The recipient under way is shared state: Log masks with it, so it is
 * set once the number is known and cleared between requests.
 */
#include "texting/TextSender.h"

#include "core/HubState.h"
#include "crypto/StoredSecretCipher.h"
#include "email/SentRecord.h"
#include "sharing/SendingPass.h"
#include "text/PhoneNumber.h"
#include "text/PlaceholderTokens.h"
#include "texting/TextBody.h"
#include "texting/TextQueue.h"
#include "texting/TextRequestError.h"
#include "texting/TextRequestFile.h"
#include "texting/TwilioMessageCall.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <exception>

TextSender::TextSender(std::shared_ptr<HubState> state, TextQueue& queue, SentRecord& record, TextHttpLimits limits)
    : m_state(std::move(state))
    , m_queue(queue)
    , m_record(record)
    , m_limits(limits)
    , m_uploader([this](const QString& line) { Log(line); }, limits)
{
}

void TextSender::Log(const QString& text) const
{
    m_state->AddLogLine(m_recipient.Masked(text));
}

void TextSender::SendQueuedTexts(qint64 passTime, int minimumAgeSeconds)
{
    runSendingPass(
        *m_state, m_queue.PendingTexts(), passTime, minimumAgeSeconds,
        [this, passTime](const QString& path, qint64 queuedTime) {
            // Cleared first, so that a request failing before its number is known is not logged
            // under the previous recipient.
            m_recipient = {};
            return SendRequest(path, queuedTime, passTime);
        },
        [this](const QString& path) { Log(QStringLiteral("ERROR processing text XML file: ") + path); });
    m_recipient = {};
}

RequestDisposition TextSender::SendRequest(const QString& path, qint64 queuedTime, qint64 passTime)
{
    const HubSettings settings = m_state->Settings();
    TextRequestFile request;
    QByteArray bytes;
    try {
        QFile file(path);
        // The bytes are kept as read because the sent record's entry is built from them later. A
        // file that cannot be opened is rejected with the same message as one that cannot be
        // parsed.
        if (!file.open(QIODevice::ReadOnly) || !request.Parse(bytes = file.readAll()))
            rejectRequest(QStringLiteral("Send text thread: invalid XML file: ") + path);
        if (std::strcmp(request.Root().name(), EmailRequestFile::kRootTag) != 0)
            rejectRequest(QStringLiteral("<quillon_systems_photobooth> tag not found: ") + path);
        const pugi::xml_node info = requiredRequestChild(request.Root(), "text_info", path);
        const QString to = TextRequestFile::Text(requiredRequestChild(info, "to", path));

        const TextRecipient candidate = NormaliseTextNumber(to, settings.MmsCountryPrefix);
        // The recipient is not yet set here, so the message has to mask the number itself through
        // ForLog.
        if (candidate.number.isEmpty() || !IsValidPhoneNumber(candidate.number))
            rejectRequest(QStringLiteral("Invalid phone number: ") + candidate.ForLog());
        m_recipient = candidate;

        const QString message = TextRequestFile::Text(requiredRequestChild(info, "message", path));
        const pugi::xml_node typeNode = info.child("type");
        const QString type = typeNode ? TextRequestFile::Text(typeNode) : QStringLiteral("SMS");

        QString url;
        // The comparison is exact, and every type but "SMS" uploads. "2MMS" then attaches the
        // address as media and "SMS+image" may add a link; with other types the address shows only
        // where the message has "{url}".
        if (type != QLatin1String("SMS")) {
            const MediaUploadContext context{info, path, QFileInfo(path).absolutePath(), queuedTime, passTime};
            try {
                url = m_uploader.Upload(context);
            } catch (const TextRequestError& error) {
                // A refusal is written to the file as an error status, which counts towards the
                // attempt limit. Other outcomes go to the outer handler, which adds no status.
                if (error.outcome == TextRequestError::Outcome::Refused) {
                    const QDateTime when = QDateTime::currentDateTime();
                    WriteOutcome(request, path, m_recipient, error.text, false, when);
                    return RequestDisposition::Done;
                }
                throw;
            }
        }

        // Only the recipient and the picture's address are tokens here; both are outside text.
        TokenMap tokens;
        tokens.insertLiteral(QStringLiteral("{to}"), m_recipient.number);
        tokens.insertLiteral(QStringLiteral("{url}"), url);
        QString expanded = message;
        ExpandTokens(tokens, expanded);
        QString link;
        // Tests the original message, since the token is already replaced in the expanded one. A
        // message that places "{url}" itself gets no second link.
        if (!url.isEmpty() && type == QLatin1String("SMS+image") && !message.contains(QStringLiteral("{url}"))) {
            link = QStringLiteral("{tinyUrl,{url}}");
            ExpandTokens(tokens, link);
        }

        request.EnsureSendStatus();
        // Taken once before the call, so the sent record and the status carry the same time.
        const QDateTime when = QDateTime::currentDateTime();
        TwilioMessage twilio{settings.MmsTwilioAccountSID, DecryptStoredSecret(settings.MmsTwilioAuthToken),
                             settings.MmsTwilioFrom, m_recipient.number, BuildTextBody(expanded, link),
                             type == QLatin1String("2MMS") ? url : QString()};
        // Recorded the moment the service has the text, before the status is written: a crash
        // in between must not send it again.
        bool recorded = false;
        const auto accepted = [&] {
            recorded = m_record.Add(sentRecordEntry(bytes, when, path));
        };
        // Stays empty when the service took the text; any value is the error to be written.
        std::optional<QString> error;
        try {
            error = SendTwilioMessage(twilio, path, accepted, m_limits);
        } catch (const std::exception&) {
            error = QStringLiteral("Unexpected exception uploading file");
        }
        // A failed send also ends as Done, with its error left in the file as one more attempt.
        WriteOutcome(request, path, m_recipient, error, recorded, when);
        return RequestDisposition::Done;
    } catch (const TextRequestError& error) {
        if (m_recipient.number.isEmpty())
            Log(QStringLiteral("Send text error: ") + error.text);
        else
            Log(QStringLiteral("Error sending text to ") + m_recipient.ForLog() + QStringLiteral(": ") + error.text);
        return dispositionAfter(error);
    }
}

void TextSender::WriteOutcome(TextRequestFile& request, const QString& path, const TextRecipient& recipient,
                              const std::optional<QString>& error, bool recorded, const QDateTime& when)
{
    if (!error) {
        Log(QStringLiteral("Sent text to ") + recipient.ForLog() + QStringLiteral(", ") + path);
        // Counted before the save, because the text is out even when its status cannot be written.
        m_state->AddToCounters({0, 0, 1});
        request.AppendStatus(QStringLiteral("sent"), when);
        // When the save fails the entry stays in the sent record, so that the owed status can
        // still be written by a later pass.
        if (!request.Save(path)) {
            Log(QStringLiteral("Error adding sent status to text XML file ") + path);
            return;
        }
        // Removed only after the save, so that at each moment either the record or the file shows
        // the text as sent.
        if (recorded)
            m_record.Remove(path);
        return;
    }
    // The request file holds the number only enciphered, so the service's words must not show it either.
    const QString text = recipient.Masked(*error);
    request.AppendStatus(QStringLiteral("error: ") + text, when);
    if (!request.Save(path))
        Log(QStringLiteral("Error adding error status to text XML file ") + path);
    Log(QStringLiteral("Error sending text to ") + recipient.ForLog() + QStringLiteral(": ") + text);
}
