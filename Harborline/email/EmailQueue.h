#pragma once

#include "sharing/RequestQueue.h"

/** The email sender's queue of the email folder, under the email names. */
class EmailQueue : public RequestQueue
{
public:
    EmailQueue(SentRecord& record, LogLine logLine, Clock clock = {});

    void ScanEmailFolder(const QString& folder) { ScanFolder(folder); }
    void QueueEmailXml(const QString& path) { QueueXml(path); }

    const QHash<QString, qint64>& EmailFilesSeen() const { return FilesSeen(); }
    std::map<QString, qint64>& PendingEmails() { return Pending(); }
};
