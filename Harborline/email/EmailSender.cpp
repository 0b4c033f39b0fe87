/*
 * Sends queued email requests and writes the result into the request file. A pass calls
 * SendRequest, which parses the file, reads and processes its attachments, has PrepareBody fill
 * the message and Send deliver it by the Gmail API or SMTP. Failures before sending are thrown as
 * EmailRequestError and turned into a disposition in one catch; failures of sending come back as
 * text and are written to the file. The sent record bridges the gap between delivery and the saved
 * status: an entry is added on acceptance and removed once the file says "sent".
 */
#include "email/EmailSender.h"

#include "core/HubState.h"
#include "crypto/StoredSecretCipher.h"
#include "email/EmailQueue.h"
#include "email/EmailRequestError.h"
#include "email/EmailRequestFile.h"
#include "email/GMailAccessToken.h"
#include "email/GmailSendCall.h"
#include "email/MailMessage.h"
#include "email/SentRecord.h"
#include "email/SmtpClient.h"
#include "fs/FileNameTests.h"
#include "sharing/SendingPass.h"
#include "text/HtmlEntities.h"
#include "text/PlaceholderTokens.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

// White space alone adds no address, so an empty to element counts as missing.
void appendTrimmed(QStringList& list, const pugi::xml_node& node)
{
    const QString text = EmailRequestFile::Text(node).trimmed();
    if (!text.isEmpty())
        list.append(text);
}

// Removes the temporary files of a request whatever way it ends.
class TemporaryFiles
{
public:
    explicit TemporaryFiles(const std::vector<CAttachmentInfo>& records)
        : m_records(records)
    {
    }
    ~TemporaryFiles() { AttachmentProcessor::RemoveTemporaryFiles(m_records); }
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

private:
    // A reference, not a copy: the guard is made while the list is empty and must see the paths
    // set later. The list must be declared before the guard, so that it is still alive when the
    // guard's destructor runs.
    const std::vector<CAttachmentInfo>& m_records;
};

} // namespace

EmailSender::EmailSender(std::shared_ptr<HubState> state, EmailQueue& queue, SentRecord& record,
                         TokenHolder tokenHolder)
    : m_state(std::move(state))
    , m_queue(queue)
    , m_record(record)
    , m_tokenHolder(tokenHolder ? std::move(tokenHolder) : TokenHolder([]() -> CGMailAccessToken& {
        return CGMailAccessToken::Instance();
    }))
{
}

void EmailSender::Log(const QString& text) const
{
    m_state->AddLogLine(text);
}

void EmailSender::SendQueuedEmails(qint64 passTime, int minimumAgeSeconds)
{
    // The pass gets one callback that sends a request and one that logs a path in error. passTime
    // goes along, so attachment ages are measured against the pass's own time.
    runSendingPass(
        *m_state, m_queue.PendingEmails(), passTime, minimumAgeSeconds,
        [this, passTime](const QString& path, qint64 queuedTime) { return SendRequest(path, queuedTime, passTime); },
        [this](const QString& path) { Log(QStringLiteral("ERROR processing email XML file: ") + path); });
}

RequestDisposition EmailSender::SendRequest(const QString& path, qint64 queuedTime, qint64 passTime)
{
    const HubSettings settings = m_state->Settings();
    EmailRequestFile request;
    QByteArray bytes;
    std::vector<CAttachmentInfo> records;
    const TemporaryFiles temporaryFiles(records);
    try {
        QFile file(path);
        // The bytes are kept as read, because the sent record's entry is made from them and not
        // from the tree changed later.
        if (!file.open(QIODevice::ReadOnly) || !request.Parse(bytes = file.readAll()))
            rejectRequest(QStringLiteral("Send email thread: invalid XML file: ") + path);
        if (std::strcmp(request.Root().name(), EmailRequestFile::kRootTag) != 0)
            rejectRequest(QStringLiteral("<quillon_systems_photobooth> tag not found: ") + path);
        const pugi::xml_node info = requiredRequestChild(request.Root(), "email_info", path);
        const QString subject = EmailRequestFile::Text(requiredRequestChild(info, "subject", path));
        const QString html = EncodeHtmlEntities(EmailRequestFile::Text(requiredRequestChild(info, "html_text", path)));
        QStringList to;
        QStringList cc;
        for (const pugi::xml_node child : info.children()) {
            if (std::strcmp(child.name(), "to") == 0) {
                appendTrimmed(to, child);
            } else if (std::strcmp(child.name(), "cc") == 0) {
                // A cc element may hold an address as its own text, in child elements, or both;
                // all are taken.
                appendTrimmed(cc, child);
                for (const pugi::xml_node inner : child.children()) {
                    if (inner.type() == pugi::node_element)
                        appendTrimmed(cc, inner);
                }
            }
        }
        if (to.isEmpty())
            rejectRequest(QStringLiteral("<to> tag not found: ") + path);
        const pugi::xml_node fromNode = info.child("from");
        // The configured sender is used only when the from element is missing.
        const QString from = fromNode ? EmailRequestFile::Text(fromNode) : settings.emailFromAddr;
        const pugi::xml_node attachments = requiredRequestChild(info, "attachments", path);
        const AttachmentContext context{path, QFileInfo(path).absolutePath(), queuedTime, passTime};
        try {
            records = ReadAttachmentRecords(attachments, context);
        } catch (const EmailRequestError& error) {
            // Only a refusal is written to the file here; a request to be retried stays unchanged
            // on disk. The rethrow lets the outer catch log the error and choose the disposition.
            if (error.outcome == EmailRequestError::Outcome::Refused)
                WriteError(request, path, error.text, QDateTime::currentDateTime());
            throw;
        }
        request.EnsureSendStatus();
        m_processor.Process(records, settings.emailAutoRotateJpegs, [this](const QString& line) { Log(line); });

        MailMessage message;
        message.SetSubject(subject);
        message.SetFrom(from);
        // Decryption happens only on the way into the message; the lists, and the log line built
        // from them, keep the text from the file.
        for (const QString& address : to)
            message.AddTo(DecryptMarkedText(address));
        for (const QString& address : cc)
            message.AddCc(DecryptMarkedText(address));
        PrepareBody(message, html, to.first(), records);

        const QDateTime when = QDateTime::currentDateTime();
        // Recorded the moment the server has the message, before the status is written: a crash
        // in between must not send the request again.
        bool recorded = false;
        // Passed on as a callback, so that the entry is made inside Send at the moment of
        // acceptance. WriteSent later needs the flag to know whether there is an entry to remove.
        const auto accepted = [&] {
            recorded = m_record.Add(sentRecordEntry(bytes, when, path));
        };
        const std::optional<QString> error = Send(settings, message, accepted);
        if (error) {
            WriteError(request, path, *error, when);
            Log(QStringLiteral("Send email thread error: ") + *error);
        } else {
            WriteSent(request, path, recorded, to, when);
        }
        // A failed delivery also ends as Done; only a thrown EmailRequestError reaches the catch
        // and can ask for a retry.
        return RequestDisposition::Done;
    } catch (const EmailRequestError& error) {
        Log(QStringLiteral("Send email thread error: ") + error.text);
        return dispositionAfter(error);
    }
}

void EmailSender::PrepareBody(MailMessage& message, QString html, const QString& firstTo,
                              std::vector<CAttachmentInfo>& records)
{
    const QString image = QStringLiteral("{image}");
    html.replace(QStringLiteral("[image]"), image);
    TokenMap map;
    map.insertLiteral(QStringLiteral("{to}"), firstTo);
    ExpandTokens(map, html);

    for (CAttachmentInfo& record : records) {
        // attachPath is tested, so a video already replaced by its still can be shown inline,
        // while a real video is left for the attachments.
        if (!record.attach || IsMoviePath(record.attachPath))
            continue;
        const QString key = QStringLiteral("{image%1}").arg(record.index);
        std::optional<QString> reference;
        // With index 2, {image2} in the HTML becomes "cid:" plus the id from AddRelatedFile, and
        // so does each occurrence of the record's name.
        if (html.contains(key) || (!record.name.isEmpty() && html.contains(record.name))) {
            reference = QStringLiteral("cid:") + message.AddRelatedFile(record.attachPath);
            html.replace(key, *reference);
            if (!record.name.isEmpty())
                html.replace(record.name, *reference);
            record.isInline = true;
        }
        if (record.index == 1 && html.contains(image)) {
            // The plain {image} stands for index 1. A reference made above is used again, so the
            // file is not embedded twice.
            if (!reference)
                reference = QStringLiteral("cid:") + message.AddRelatedFile(record.attachPath);
            html.replace(image, *reference);
            record.isInline = true;
        }
    }
    message.SetHtmlBody(html);
    // Runs after the loop above has settled the isInline flags; a file shown in the body is not
    // attached a second time.
    for (const CAttachmentInfo& record : records) {
        if (record.attach && !record.isInline)
            message.AddFileAttachment(record.attachPath, AttachmentName(record.attachPath));
    }
}

// "a{{name{Bob}}}_1.jpg" becomes "a_Bob.jpg": the text from "}}}_" on is cut, ".jpg" is added and
// the marker turns into "_". Without both marks the name stays.
QString EmailSender::AttachmentName(const QString& attachPath)
{
    QString name = QFileInfo(attachPath).fileName();
    const QString marker = QStringLiteral("{{name{");
    const qsizetype start = name.indexOf(marker);
    const qsizetype end = start < 0 ? -1 : name.indexOf(QStringLiteral("}}}_"), start);
    if (end < 0)
        return name;
    name = name.left(end) + QStringLiteral(".jpg");
    return name.replace(marker, QStringLiteral("_"));
}

std::optional<QString> EmailSender::Send(const HubSettings& settings, const MailMessage& message,
                                         const std::function<void()>& accepted)
{
    QString buildError;
    if (IsGmailHost(settings.emailServer)) {
        CGMailAccessToken& holder = m_tokenHolder();
        const QString token = holder.GetGmailAccessToken(false);
        // An empty token is only logged; the call is still made and its result decides.
        if (token.isEmpty())
            Log(QStringLiteral("GMail account has not been authenticated"));
        const QByteArray mime = message.ToMime(&buildError);
        if (mime.isEmpty())
            return QStringLiteral("Error sending email: ") + buildError;
        const GmailSendResult result = SendGmailMessage(mime, token, holder.Settings().sendUrl());
        if (result.outcome == GmailSendResult::Outcome::Sent) {
            // The Gmail call takes no callback, so acceptance is reported here; SendSmtpMessage is
            // given the callback itself.
            accepted();
            return std::nullopt;
        }
        const QString text = result.outcome == GmailSendResult::Outcome::NoResponse
            ? QStringLiteral("Error sending email: ") + result.text
            : result.text;
        Log(text);
        return text;
    }
    const QByteArray mime = message.ToMime(&buildError);
    if (mime.isEmpty())
        return QStringLiteral("Error sending email: ") + buildError;
    const SmtpSettings smtp{settings.emailServer, settings.emailPort, settings.emailUsername,
                            DecryptStoredSecret(settings.emailPassword)};
    const SmtpResult result = SendSmtpMessage(smtp, message.EnvelopeFrom(), message.EnvelopeRecipients(), mime, accepted);
    if (result.sent)
        return std::nullopt;
    return result.error;
}

void EmailSender::WriteSent(EmailRequestFile& request, const QString& path, bool recorded, const QStringList& to,
                            const QDateTime& when)
{
    Log(QStringLiteral("Sent email to ") + to.join(QStringLiteral(", ")) + QStringLiteral(", path: ") + path);
    m_state->AddToCounters({0, 1, 0});
    request.AppendStatus(QStringLiteral("sent"), when);
    // When the save fails, the entry in the sent record stays, and with it the knowledge that this
    // request went out.
    if (!request.Save(path)) {
        Log(QStringLiteral("Error adding sent status to email XML file ") + path);
        return;
    }
    if (recorded)
        m_record.Remove(path);
}

void EmailSender::WriteError(EmailRequestFile& request, const QString& path, const QString& text, const QDateTime& when)
{
    request.AppendStatus(QStringLiteral("error: ") + text, when);
    if (!request.Save(path))
        Log(QStringLiteral("Error adding error status to email XML file ") + path);
}
