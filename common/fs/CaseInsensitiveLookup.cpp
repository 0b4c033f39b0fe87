/*
 * Tries the exact name first and scans the folder only when that fails, keeping the best match in
 * a single pass.
 */
#include "fs/CaseInsensitiveLookup.h"

#include "text/TextCase.h"

#include <QDir>
#include <QFileInfo>

std::optional<QString> FindEntryIgnoringCase(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty() || name.contains(u'/'))
        return std::nullopt;
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return name;

    const QString wanted = ToUpperInvariant(name);
    std::optional<QString> best;
    QString bestKey;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& entry : entries) {
        const QString key = ToUpperInvariant(entry);
        // An entry counts as a match if either its upper-cased form or Qt's case-insensitive
        // comparison agrees.
        if (key != wanted && entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The listing is unsorted, so the lowest key wins; equal keys fall back to the raw name,
        // which puts "Ready.jpg" before "ready.jpg".
        if (!best || key < bestKey || (key == bestKey && entry < *best)) {
            best = entry;
            bestKey = key;
        }
    }
    return best;
}
