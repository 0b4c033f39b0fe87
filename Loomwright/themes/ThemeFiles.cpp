/*
 * Resolves theme file names over four folders, for single names and for prefix-suffix patterns.
 * Patterns go through a process-wide cache of sorted folder listings, guarded by a mutex and
 * stamped with a generation number. Forgetting the listings raises the number, which makes a
 * listing still being read too old to be stored. An earlier folder beats a closer match in a later
 * one.
 */
#include "themes/ThemeFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include "fs/CaseInsensitiveLookup.h"
#include "text/TextCase.h"

#include <algorithm>

namespace {

struct Listing {
    quint64 generation = 0;
    QStringList entries; // in lookup order
};

struct ListingCache {
    QMutex mutex;
    quint64 generation = 1;
    QHash<QString, Listing> folders;
};

ListingCache& cache()
{
    static ListingCache instance;
    return instance;
}

QString upperKey(const QString& text)
{
    return text.size() < 2048 ? ToUpperInvariant(text) : text.toUpper();
}

QStringList readListing(const QString& folder)
{
    QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        // Names that differ only by case have equal keys, so the raw names decide and the order
        // does not depend on the file system: "Ready.gif" comes before "ready.gif".
        const QString ka = upperKey(a);
        const QString kb = upperKey(b);
        return ka != kb ? ka < kb : a < b;
    });
    return entries;
}

QStringList cachedListing(const QString& folder)
{
    ListingCache& c = cache();
    QMutexLocker lock(&c.mutex);
    auto it = c.folders.find(folder);
    if (it != c.folders.end() && it->generation == c.generation)
        return it->entries;
    const quint64 generation = c.generation;
    // The disk is read without the lock, so a slow folder does not hold up other threads. Two of
    // them may then read the same folder, and the later result replaces the earlier.
    lock.unlock();
    QStringList entries = readListing(folder);
    lock.relock();
    // If the listings were forgotten in the meantime, this one may be stale: the caller still gets
    // it, but it is not kept.
    if (generation == c.generation)
        c.folders.insert(folder, Listing{generation, entries});
    return entries;
}

} // namespace

QString ThemeOrientation(bool portrait)
{
    return portrait ? QStringLiteral("portrait") : QStringLiteral("landscape");
}

QStringList ThemeLookupFolders(const QString& baseFolder, const QString& subFolder, bool portrait)
{
    const QDir base(baseFolder);
    const QString orientation = ThemeOrientation(portrait);
    return {QDir(base.filePath(subFolder)).filePath(orientation), base.filePath(subFolder), base.filePath(orientation),
            baseFolder};
}

QString FindThemeFile(const QString& fileName, bool portrait, const QString& baseFolder, const QString& subFolder)
{
    for (const QString& folder : ThemeLookupFolders(baseFolder, subFolder, portrait)) {
        if (const std::optional<QString> entry = FindEntryIgnoringCase(folder, fileName))
            return QDir(folder).filePath(*entry);
    }
    return {};
}

QStringList ListThemeMatches(const QString& folder, const QString& prefix, const QString& suffix)
{
    QStringList matches;
    for (const QString& entry : cachedListing(folder)) {
        // Without the length test prefix and suffix could share characters, as "ab" and "bc" do in
        // "abc".
        if (entry.size() >= prefix.size() + suffix.size() && entry.startsWith(prefix, Qt::CaseInsensitive)
            && entry.endsWith(suffix, Qt::CaseInsensitive))
            matches.append(entry);
    }
    // The name without anything between prefix and suffix comes first: "ready.gif" before "ready+off.gif".
    std::stable_partition(matches.begin(), matches.end(),
                          [&](const QString& entry) { return entry.size() == prefix.size() + suffix.size(); });
    return matches;
}

QString FindThemeWildcard(const QString& prefix, const QString& suffix, bool portrait, const QString& baseFolder,
                          const QString& subFolder)
{
    for (const QString& folder : ThemeLookupFolders(baseFolder, subFolder, portrait)) {
        const QStringList matches = ListThemeMatches(folder, prefix, suffix);
        if (!matches.isEmpty())
            return QDir(folder).filePath(matches.first());
    }
    return {};
}

void ForgetThemeListings()
{
    ListingCache& c = cache();
    QMutexLocker lock(&c.mutex);
    // Clearing alone would let a thread that is between reading and storing put an old listing
    // back.
    ++c.generation;
    c.folders.clear();
}

QString ReplaceBaseName(const QString& name, const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty())
        return name;
    QString result = name;
    return result.replace(from, to, Qt::CaseInsensitive);
}
