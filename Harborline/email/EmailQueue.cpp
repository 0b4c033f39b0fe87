#include "email/EmailQueue.h"

#include "email/EmailRequestFile.h"

namespace {

RequestKind EmailKind()
{
    RequestKind kind;
    kind.threadName = QStringLiteral("Send email thread");
    kind.fileWord = QStringLiteral("email");
    kind.examine = [](const QByteArray& bytes) {
        EmailRequestFile request;
        if (!request.Parse(bytes))
            return RequestKind::State::Invalid;
        if (!request.EmailInfo())
            return RequestKind::State::OtherKind;
        return request.HasSentStatus() ? RequestKind::State::Finished : RequestKind::State::Open;
    };
    kind.saveSent = [](const QByteArray& bytes, const QDateTime& when, const QString& path) {
        EmailRequestFile request;
        if (!request.Parse(bytes))
            return false;
        request.AppendStatus(QStringLiteral("sent"), when);
        return request.Save(path);
    };
    return kind;
}

} // namespace

EmailQueue::EmailQueue(SentRecord& record, LogLine logLine, Clock clock)
    : RequestQueue(EmailKind(), record, std::move(logLine), std::move(clock))
{
}
