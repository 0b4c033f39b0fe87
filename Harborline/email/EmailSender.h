#pragma once

#include "core/HubSettings.h"
#include "email/AttachmentProcessing.h"
#include "sharing/SendingPass.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CGMailAccessToken;
class EmailQueue;
class EmailRequestFile;
class HubState;
class MailMessage;
class SentRecord;
struct EmailRequestError;

/**
 * The email sender: one pass over PendingEmails turns each request old enough into one
 * message, sends it by SMTP or through Gmail, and records the outcome as a status in the
 * request file. The hub settings are taken as one snapshot per request, so they may change
 * while a pass runs.
 */
class EmailSender
{
public:
    /** A request is sent once it was queued at least this long before the pass began. */
    static constexpr int kMinimumAgeSeconds = 3;

    using TokenHolder = std::function<CGMailAccessToken&()>;

    EmailSender(std::shared_ptr<HubState> state, EmailQueue& queue, SentRecord& record, TokenHolder tokenHolder = {});

    /** One pass; stops before the next request once sending is switched off. */
    void SendQueuedEmails(qint64 passTime, int minimumAgeSeconds = kMinimumAgeSeconds);

    /** The name a recipient sees for an attached file (the "{{name{" ... "}}}_" rule applied). */
    static QString AttachmentName(const QString& attachPath);

private:
    RequestDisposition SendRequest(const QString& path, qint64 queuedTime, qint64 passTime);
    void PrepareBody(MailMessage& message, QString html, const QString& firstTo, std::vector<CAttachmentInfo>& records);
    std::optional<QString> Send(const HubSettings& settings, const MailMessage& message,
                                const std::function<void()>& accepted);
    void WriteSent(EmailRequestFile& request, const QString& path, bool recorded, const QStringList& to,
                   const QDateTime& when);
    void WriteError(EmailRequestFile& request, const QString& path, const QString& text, const QDateTime& when);
    void Log(const QString& text) const;

    std::shared_ptr<HubState> m_state;
    EmailQueue& m_queue;
    SentRecord& m_record;
    TokenHolder m_tokenHolder;
    AttachmentProcessor m_processor;
};
