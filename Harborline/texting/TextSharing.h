#pragma once

#include "email/SentRecord.h"
#include "texting/TextQueue.h"
#include "texting/TextSender.h"

#include <QString>

#include <functional>
#include <memory>

class HubState;
class RegistryKey;
struct HubSettings;

/**
 * The text half of the sender thread's pass: sent statuses still owed are written, the text
 * folder is scanned, and the pending requests old enough are sent.
 */
class TextSharing
{
public:
    explicit TextSharing(std::shared_ptr<HubState> state, const QString& recordPath = DefaultRecordPath(),
                         TextHttpLimits limits = {});

    /** Below the user's data folder, beside the email sender's record. */
    static QString DefaultRecordPath();

    void RunPass(const HubSettings& settings, qint64 passTime, int minimumAgeSeconds = TextSender::kMinimumAgeSeconds);

    TextQueue& Queue() { return m_queue; }

private:
    std::shared_ptr<HubState> m_state;
    SentRecord m_record;
    TextQueue m_queue;
    TextSender m_sender;
};

/**
 * Takes the service addresses stored in the hub's key, where they are set (mediaHost,
 * mediaAnswerRule, twilioApiBase, shortenerHost, shortenerEndpoint), in place of the built-in
 * ones. An address of the wrong kind is ignored: the messaging service and the media server are
 * reached over HTTPS only.
 */
void ApplyStoredServiceHosts(const RegistryKey& key);

/** The text step of the sender thread; its state lasts as long as the returned function. */
std::function<void(const std::shared_ptr<HubState>&, const HubSettings&)> TextSendingStep();
