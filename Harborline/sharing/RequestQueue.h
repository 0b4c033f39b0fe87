#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <utility>

#include <pugixml.hpp>

class SentRecord;

/** What a queue needs to know of one kind of request file, read from the file's bytes. */
struct RequestKind
{
    enum class State {
        Invalid,   // not parsed
        OtherKind, // parsed, but not a request of this kind
        Finished,  // a request of this kind that is not tried again
        Open,      // a request of this kind that may still be tried
    };

    QString threadName; // begins the queue's log lines, e.g. "Send email thread"
    QString fileWord;   // names the files in the log, e.g. "email"
    std::function<State(const QByteArray& bytes)> examine;
    /** Appends the "sent" status dated `when` to the request in `bytes` and saves it at `path`. */
    std::function<bool(const QByteArray& bytes, const QDateTime& when, const QString& path)> saveSent;
};

/**
 * The kind of a request file class Request (Parse, AppendStatus and Save as the request files
 * have them): info gives the element of this kind, empty in a request of another kind, and
 * finished tells whether it is not tried again.
 */
template <class Request>
RequestKind requestKindOf(QString threadName, QString fileWord, pugi::xml_node (Request::*info)() const,
                          bool (Request::*finished)() const)
{
    RequestKind kind;
    kind.threadName = std::move(threadName);
    kind.fileWord = std::move(fileWord);
    kind.examine = [info, finished](const QByteArray& bytes) {
        Request request;
        if (!request.Parse(bytes))
            return RequestKind::State::Invalid;
        if (!(request.*info)())
            return RequestKind::State::OtherKind;
        return (request.*finished)() ? RequestKind::State::Finished : RequestKind::State::Open;
    };
    kind.saveSent = [](const QByteArray& bytes, const QDateTime& when, const QString& path) {
        Request request;
        if (!request.Parse(bytes))
            return false;
        request.AppendStatus(QStringLiteral("sent"), when);
        return request.Save(path);
    };
    return kind;
}

/**
 * A sender's view of its request folder: every .xml file examined in this run (FilesSeen) and the
 * requests waiting to be sent (Pending), each with the time it was first examined, in seconds since
 * 1970. A file is examined once per run, except one that could not be read or parsed yet: it is
 * examined again once its size or modification time changes, so a request still arriving is not
 * lost until the next start.
 */
class RequestQueue
{
public:
    using LogLine = std::function<void(const QString&)>;
    using Clock = std::function<qint64()>;

    RequestQueue(RequestKind kind, SentRecord& record, LogLine logLine, Clock clock = {});

    /** Every file below the folder whose name ends in ".xml" in any case goes to QueueXml. */
    void ScanFolder(const QString& folder);
    void QueueXml(const QString& path);

    /** Writes the "sent" status of requests in the sent record; drops entries of files that changed or went. */
    void WriteBackRecordedSends();

    const QHash<QString, qint64>& FilesSeen() const { return m_seen; }
    std::map<QString, qint64>& Pending() { return m_pending; }

private:
    struct Signature
    {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Signature&) const = default;
    };
    static Signature SignatureOf(const QString& path);

    RequestKind m_kind;
    SentRecord& m_record;
    LogLine m_logLine;
    Clock m_clock;
    QHash<QString, qint64> m_seen;
    std::map<QString, qint64> m_pending;
    QHash<QString, Signature> m_unreadable;
    QHash<QString, bool> m_writeBackFailed;
};
