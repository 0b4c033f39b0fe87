/*
 * Finds request files below a folder, queues the open ones and later marks those sent. A path goes
 * from ScanFolder to QueueXml, which examines the bytes and checks them against the sent record
 * before the path reaches m_pending. WriteBackRecordedSends works the other way, from the record
 * into the files. Both compare MD5 digests to tell an unchanged request from a changed one.
 */
#include "sharing/RequestQueue.h"

#include "crypto/Digests.h"
#include "email/SentRecord.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

RequestQueue::RequestQueue(RequestKind kind, SentRecord& record, LogLine logLine, Clock clock)
    : m_kind(std::move(kind))
    , m_record(record)
    , m_logLine(std::move(logLine))
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentSecsSinceEpoch(); }))
{
}

RequestQueue::Signature RequestQueue::SignatureOf(const QString& path)
{
    // A missing file gets size -1, so its later arrival counts as a change.
    const QFileInfo info(path);
    return {info.exists() ? info.size() : -1, info.lastModified()};
}

void RequestQueue::ScanFolder(const QString& folder)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
            QueueXml(path);
    }
}

void RequestQueue::QueueXml(const QString& path)
{
    // A path already seen goes on only if it failed before and its signature has changed since.
    if (m_seen.contains(path)) {
        const auto unreadable = m_unreadable.constFind(path);
        if (unreadable == m_unreadable.cend() || *unreadable == SignatureOf(path))
            return;
    }
    const qint64 now = m_clock();
    m_seen.insert(path, now);
    m_unreadable.remove(path);

    // Taken before the read, so a file that grows meanwhile differs from it at the next scan and
    // is tried again.
    const Signature signature = SignatureOf(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_logLine(m_kind.threadName + QStringLiteral(": error reading XML file: ") + path);
        m_unreadable.insert(path, signature);
        return;
    }
    const QByteArray bytes = file.readAll();
    const RequestKind::State state = m_kind.examine(bytes);
    if (state == RequestKind::State::Invalid) {
        m_logLine(m_kind.threadName + QStringLiteral(": invalid XML file: ") + path);
        m_unreadable.insert(path, signature);
        return;
    }
    if (state != RequestKind::State::Open)
        return;
    // Another digest means the file changed after it was sent: the old entry goes and the request
    // is queued anew.
    if (const std::optional<SentRecord::Entry> sent = m_record.Find(path)) {
        if (sent->digest == BufferMd5Hex(bytes))
            return; // sent already; its status is written by WriteBackRecordedSends
        m_record.Remove(path);
    }
    m_pending[path] = now;
}

void RequestQueue::WriteBackRecordedSends()
{
    const QList<SentRecord::Entry> entries = m_record.Entries();
    for (const SentRecord::Entry& entry : entries) {
        QFile file(entry.path);
        // A file that can't be opened counts as empty, which drops its entry.
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (bytes.isEmpty() || BufferMd5Hex(bytes) != entry.digest) {
            m_record.Remove(entry.path);
            continue;
        }
        const RequestKind::State state = m_kind.examine(bytes);
        if (state == RequestKind::State::Invalid || state == RequestKind::State::OtherKind) {
            m_record.Remove(entry.path);
            continue;
        }
        const QDateTime when = QDateTime::fromString(entry.date + u' ' + entry.time, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        if (m_kind.saveSent(bytes, when.isValid() ? when : QDateTime::currentDateTime(), entry.path)) {
            // After a failed save the entry stays for another try at the next call; the failure is
            // logged once per path.
            m_record.Remove(entry.path);
        } else if (!m_writeBackFailed.value(entry.path)) {
            m_writeBackFailed.insert(entry.path, true);
            m_logLine(QStringLiteral("Error adding sent status to %1 XML file ").arg(m_kind.fileWord) + entry.path);
        }
    }
}
