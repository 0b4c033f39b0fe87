/*
 * Walks a sender's pending requests and turns each outcome into staying or leaving, with helpers
 * that reject a request or describe an accepted one for the sent record.
 */
#include "sharing/SendingPass.h"

#include "core/HubState.h"
#include "crypto/Digests.h"
#include "email/EmailRequestError.h"

#include <exception>

void runSendingPass(const HubState& state, std::map<QString, qint64>& pending, qint64 passTime, int minimumAgeSeconds,
                    const SendRequestStep& send, const std::function<void(const QString& path)>& failed)
{
    for (auto it = pending.begin(); it != pending.end();) {
        if (!state.SendingEnabled())
            return;
        // With passTime 100 and a minimum of 3, a request queued at 97 is sent and one queued at
        // 98 waits.
        if (passTime - it->second < minimumAgeSeconds) {
            ++it;
            continue;
        }
        const QString path = it->first;
        // Stays Done when send throws, so a failed request is erased below.
        RequestDisposition disposition = RequestDisposition::Done;
        try {
            disposition = send(path, it->second);
        } catch (const std::exception&) {
            failed(path);
        }
        // Both branches give the next iterator, so erasing doesn't leave the loop on an invalid
        // one.
        it = disposition == RequestDisposition::StaysPending ? std::next(it) : pending.erase(it);
    }
}

void rejectRequest(const QString& text)
{
    throw EmailRequestError{text, EmailRequestError::Outcome::Rejected};
}

RequestDisposition dispositionAfter(const EmailRequestError& error)
{
    return error.outcome == EmailRequestError::Outcome::RetryLater ? RequestDisposition::StaysPending
                                                                   : RequestDisposition::Done;
}

pugi::xml_node requiredRequestChild(const pugi::xml_node& parent, const char* tag, const QString& path)
{
    const pugi::xml_node child = parent.child(tag);
    if (!child)
        rejectRequest(QLatin1Char('<') + QLatin1String(tag) + QStringLiteral("> tag not found: ") + path);
    return child;
}

SentRecord::Entry sentRecordEntry(const QByteArray& bytes, const QDateTime& when, const QString& path)
{
    // WriteBackRecordedSends joins date and time with a blank and parses them in this same format,
    // so both must change together.
    return {BufferMd5Hex(bytes), when.toString(QStringLiteral("yyyy/MM/dd")), when.toString(QStringLiteral("HH:mm:ss")),
            path};
}
