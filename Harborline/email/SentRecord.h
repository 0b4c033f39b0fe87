#pragma once

#include <QList>
#include <QString>

#include <optional>

/**
 * The durable list of requests that the mail server or Gmail accepted but whose "sent"
 * status is not yet in their file. An entry is written (and the file replaced atomically)
 * before the status is, and removed once the status is saved, so a request whose write-back
 * failed or was cut off by a crash is never sent again; its status is written later instead.
 */
class SentRecord
{
public:
    struct Entry
    {
        QString digest; // MD5 of the request file as it was sent
        QString date;   // "%Y/%m/%d" and "%H:%M:%S" of the send attempt
        QString time;
        QString path;
    };

    /** Reads the record kept at filePath; an unreadable record holds nothing. */
    explicit SentRecord(QString filePath = DefaultPath());

    /** Below the user's data folder, beside the hub's other working files. */
    static QString DefaultPath();

    std::optional<Entry> Find(const QString& path) const;
    const QList<Entry>& Entries() const { return m_entries; }

    /** Adds or replaces the path's entry; false when the record could not be saved. */
    bool Add(const Entry& entry);
    bool Remove(const QString& path);

private:
    bool Save() const;

    QString m_filePath;
    QList<Entry> m_entries;
};
