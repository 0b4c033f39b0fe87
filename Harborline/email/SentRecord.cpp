/*
 * Keeps the list of sent requests in memory and mirrors it to a file with one JSON object per
 * line. The constructor loads the file once; afterwards Find answers from memory, while Add and
 * Remove change the list first and then rewrite the whole file through Save. When saving fails
 * they return false, but the change stays in memory.
 */
#include "email/SentRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

QString member(const ordered_json& line, const char* name)
{
    const auto it = line.find(name);
    return it != line.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

SentRecord::SentRecord(QString filePath)
    : m_filePath(std::move(filePath))
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd()) {
        // With exceptions off, a damaged or blank line parses to a discarded value, which is no
        // object and is skipped; the lines after it still load.
        const ordered_json line = ordered_json::parse(file.readLine().toStdString(), nullptr, false);
        if (!line.is_object())
            continue;
        Entry entry{member(line, "md5"), member(line, "date"), member(line, "time"), member(line, "path")};
        if (!entry.path.isEmpty() && !entry.digest.isEmpty())
            m_entries.append(entry);
    }
}

QString SentRecord::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/QuillonSystems/Harborline/sent-emails.jsonl");
}

std::optional<SentRecord::Entry> SentRecord::Find(const QString& path) const
{
    for (const Entry& entry : m_entries) {
        if (entry.path == path)
            return entry;
    }
    return std::nullopt;
}

bool SentRecord::Add(const Entry& entry)
{
    // The old entry goes first, so the path has one entry afterwards, now at the end of the list.
    m_entries.removeIf([&](const Entry& old) { return old.path == entry.path; });
    m_entries.append(entry);
    return Save();
}

bool SentRecord::Remove(const QString& path)
{
    // Nothing to remove counts as success, and the file is not rewritten.
    if (m_entries.removeIf([&](const Entry& old) { return old.path == path; }) == 0)
        return true;
    return Save();
}

bool SentRecord::Save() const
{
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QByteArray bytes;
    for (const Entry& entry : m_entries) {
        ordered_json line;
        line["md5"] = entry.digest.toStdString();
        line["date"] = entry.date.toStdString();
        line["time"] = entry.time.toStdString();
        line["path"] = entry.path.toStdString();
        bytes += QByteArray::fromStdString(line.dump()) + '\n';
    }
    // Replaced whole and synced before the rename: a crash leaves the old record or the new one.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write skips commit(); QSaveFile then drops its temporary file and the old record
    // stays.
    return file.write(bytes) == bytes.size() && file.commit();
}
