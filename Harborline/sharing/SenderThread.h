#pragma once

#include <chrono>
#include <functional>
#include <memory>

class HubState;
struct HubSettings;

/** The rhythm of the sender thread; tests shorten it. */
struct SenderTiming
{
    int waitSteps = 10;
    std::chrono::milliseconds waitStep{500};
    int minimumAgeSeconds = 3; // a request is sent once queued this long before a pass
};

/**
 * The steps of one pass besides the emails. The text sender plugs in here: it runs after the
 * emails of the same pass, while text sending is on and sending is enabled.
 */
struct SenderSteps
{
    std::function<void(const std::shared_ptr<HubState>&, const HubSettings&)> SendPendingTexts;
};

/**
 * The sender thread's body: every 5 s (10 x 500 ms, ending early when the run flag is cleared)
 * a pass scans the email folder, sends what is pending, then does the same for texts. A pass
 * is never cut short by the run flag; the emails of a pass go before its texts.
 */
void RunSenderThread(const std::shared_ptr<HubState>& state, const SenderSteps& steps,
                     const SenderTiming& timing = {});

/** RunSenderThread with the hub's steps and rhythm; the worker body of HubWorker::Sender. */
void SendEmailsAndTextsThread(const std::shared_ptr<HubState>& state);
