#pragma once

#include "sharing/RequestQueue.h"

/** The text sender's queue of the text folder, under the text names. */
class TextQueue : public RequestQueue
{
public:
    TextQueue(SentRecord& record, LogLine logLine, Clock clock = {});

    void ScanTextFolder(const QString& folder) { ScanFolder(folder); }
    void QueueTextXml(const QString& path) { QueueXml(path); }

    const QHash<QString, qint64>& TextFilesSeen() const { return FilesSeen(); }
    std::map<QString, qint64>& PendingTexts() { return Pending(); }
};
