#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <map>

class SentRecord;

/**
 * The text sender's view of the text folder: every .xml file examined in this run
 * (TextFilesSeen) and the requests waiting to be sent (PendingTexts), each with the time it was
 * first examined, in seconds since 1970. A file is examined once per run, except one that could
 * not be read or parsed yet: it is examined again once its size or modification time changes,
 * so a request still arriving is not lost until the next start.
 */
class TextQueue
{
public:
    using LogLine = std::function<void(const QString&)>;
    using Clock = std::function<qint64()>;

    TextQueue(SentRecord& record, LogLine logLine, Clock clock = {});

    /** Every file below the folder whose name ends in ".xml" in any case goes to QueueTextXml. */
    void ScanTextFolder(const QString& folder);
    void QueueTextXml(const QString& path);

    /** Writes the "sent" status of requests in the sent record; drops entries of files that changed or went. */
    void WriteBackRecordedSends();

    const QHash<QString, qint64>& TextFilesSeen() const { return m_seen; }
    std::map<QString, qint64>& PendingTexts() { return m_pending; }

private:
    struct Signature
    {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Signature&) const = default;
    };
    static Signature SignatureOf(const QString& path);

    SentRecord& m_record;
    LogLine m_logLine;
    Clock m_clock;
    QHash<QString, qint64> m_seen;
    std::map<QString, qint64> m_pending;
    QHash<QString, Signature> m_unreadable;
    QHash<QString, bool> m_writeBackFailed;
};
