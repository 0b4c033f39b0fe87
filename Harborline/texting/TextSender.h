#pragma once

#include "core/HubSettings.h"
#include "sharing/SendingPass.h"
#include "texting/MediaUpload.h"
#include "texting/TextRecipient.h"

#include <QDateTime>
#include <QString>

#include <memory>

class HubState;
class SentRecord;
class TextQueue;
class TextRequestFile;

/**
 * The text sender: one pass over PendingTexts turns each request old enough into one text,
 * with the uploaded picture's link when its type asks for one, sends it through the messaging
 * service, and records the outcome as a status in the request file. The hub settings are taken
 * as one snapshot per request.
 */
class TextSender
{
public:
    /** A request is sent once it was queued at least this long before the pass began. */
    static constexpr int kMinimumAgeSeconds = 3;

    TextSender(std::shared_ptr<HubState> state, TextQueue& queue, SentRecord& record, TextHttpLimits limits = {});

    /** One pass; stops before the next request once sending is switched off. */
    void SendQueuedTexts(qint64 passTime, int minimumAgeSeconds = kMinimumAgeSeconds);

private:
    RequestDisposition SendRequest(const QString& path, qint64 queuedTime, qint64 passTime);
    void WriteOutcome(TextRequestFile& request, const QString& path, const TextRecipient& recipient,
                      const std::optional<QString>& error, bool recorded, const QDateTime& when);
    void Log(const QString& text) const;

    std::shared_ptr<HubState> m_state;
    TextQueue& m_queue;
    SentRecord& m_record;
    TextHttpLimits m_limits;
    TextRecipient m_recipient; // of the request under way, so every log line masks its number
    MediaUploader m_uploader;
};
