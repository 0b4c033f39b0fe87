#include "texting/TextQueue.h"

#include "texting/TextRequestFile.h"

namespace {

RequestKind TextKind()
{
    RequestKind kind;
    kind.threadName = QStringLiteral("Send text thread");
    kind.fileWord = QStringLiteral("text");
    kind.examine = [](const QByteArray& bytes) {
        TextRequestFile request;
        if (!request.Parse(bytes))
            return RequestKind::State::Invalid;
        if (!request.TextInfo())
            return RequestKind::State::OtherKind;
        return request.IsFinished() ? RequestKind::State::Finished : RequestKind::State::Open;
    };
    kind.saveSent = [](const QByteArray& bytes, const QDateTime& when, const QString& path) {
        TextRequestFile request;
        if (!request.Parse(bytes))
            return false;
        request.AppendStatus(QStringLiteral("sent"), when);
        return request.Save(path);
    };
    return kind;
}

} // namespace

TextQueue::TextQueue(SentRecord& record, LogLine logLine, Clock clock)
    : RequestQueue(TextKind(), record, std::move(logLine), std::move(clock))
{
}
