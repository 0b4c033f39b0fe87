/*
 * Sets up the shared request queue for emails with their log names and the EmailRequestFile
 * methods that find and test a request.
 */
#include "email/EmailQueue.h"

#include "email/EmailRequestFile.h"

EmailQueue::EmailQueue(SentRecord& record, LogLine logLine, Clock clock)
    : RequestQueue(requestKindOf(QStringLiteral("Send email thread"), QStringLiteral("email"), &EmailRequestFile::EmailInfo,
                                 &EmailRequestFile::HasSentStatus),
                   record, std::move(logLine), std::move(clock))
{
}
