/*
 * Turns the email and text switches and the sending flag into button and status texts, and works
 * out the flag after a press.
 */
#include "SendingStatus.h"

SendingStatus SendingStatus::of(bool sendEmails, bool sendTexts, bool sendingEnabled)
{
    if (!sendEmails && !sendTexts)
        return {QStringLiteral("Start"), QStringLiteral("Sending of emails and texts disabled"), false, false};

    const QString what = sendEmails && sendTexts ? QStringLiteral("emails and texts")
                         : sendEmails            ? QStringLiteral("emails")
                                                 : QStringLiteral("texts");
    // With both kinds on, a running hub shows "Stop email/text" beside "Scanning for emails and
    // texts to send...".
    const QString button = sendEmails && sendTexts ? QStringLiteral("email/text") : what;
    if (sendingEnabled)
        return {QStringLiteral("Stop ") + button, QStringLiteral("Scanning for %1 to send...").arg(what), true, true};
    return {QStringLiteral("Start ") + button, QStringLiteral("Sending of %1 paused").arg(what), true, false};
}

bool SendingStatus::toggled(bool sendEmails, bool sendTexts, bool sendingEnabled)
{
    // Stopping works whatever the switches say; starting needs at least one of them.
    if (sendingEnabled)
        return false;
    return sendEmails || sendTexts;
}
