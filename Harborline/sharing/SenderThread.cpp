/*
 * Runs the sending passes until the hub stops, with one record, queue and sender kept across the
 * passes.
 */
#include "sharing/SenderThread.h"

#include "core/HubState.h"
#include "core/HubTemplates.h"
#include "email/EmailQueue.h"
#include "email/EmailSender.h"
#include "email/SentRecord.h"
#include "texting/TextSharing.h"

#include <QDateTime>

void RunSenderThread(const std::shared_ptr<HubState>& state, const SenderSteps& steps, const SenderTiming& timing)
{
    // Declared first, so it outlives the queue and sender built on it.
    SentRecord record;
    EmailQueue queue(record, [&state](const QString& line) { state->AddLogLine(line); });
    EmailSender sender(state, queue, record);
    while (state->IsRunning()) {
        // Read anew each pass, so changed settings apply without a restart.
        const HubSettings settings = state->Settings();
        if (settings.sendEmails && state->SendingEnabled()) {
            queue.WriteBackRecordedSends();
            queue.ScanEmailFolder(ExpandHubPath(settings.emailFolder));
            sender.SendQueuedEmails(QDateTime::currentSecsSinceEpoch(), timing.minimumAgeSeconds);
        }
        // Asked again, since sending may be switched off while the emails go out.
        if (settings.sendTexts && state->SendingEnabled() && steps.SendPendingTexts)
            steps.SendPendingTexts(state, state->Settings());
        // The condition does the waiting; a false return ends it early.
        for (int step = 0; step < timing.waitSteps && state->WaitWhileRunning(timing.waitStep); ++step) {
        }
    }
}

void SendEmailsAndTextsThread(const std::shared_ptr<HubState>& state)
{
    RunSenderThread(state, SenderSteps{TextSendingStep()});
}
