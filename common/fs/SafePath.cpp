/*
 * Turns an outside relative path into checked segments by text alone, then joins them to the root
 * and tests the result twice: as cleaned text, and again with symbolic links resolved.
 * ResolveSafePath runs SafePathSegments first, so whatever that refuses never reaches the file
 * system.
 */
#include "fs/SafePath.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool hasControlCharacter(const QString& segment)
{
    for (QChar c : segment) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

bool isDriveLetter(const QString& segment)
{
    // Two characters are enough, so "C:" and "C:x" both count, while "1:" does not.
    return segment.size() >= 2 && segment.at(1) == u':' && segment.at(0).unicode() < 0x80
        && segment.at(0).isLetter();
}

bool isBelow(const QString& path, const QString& root)
{
    // The added slash keeps "/data2" from counting as below "/data"; the root "/" already ends in
    // one.
    return path == root || path.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

// The deepest part of the path that exists, with every symbolic link resolved.
QString canonicalExistingPart(QString path)
{
    for (;;) {
        // The canonical path is empty when the path does not exist, so levels are cut off the end
        // until one does: "/r/new/a.jpg", then "/r/new", then "/r".
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
        const int slash = path.lastIndexOf(u'/');
        if (slash <= 0)
            return QStringLiteral("/");
        path.truncate(slash);
    }
}

} // namespace

std::optional<QStringList> SafePathSegments(const QString& relativePath)
{
    if (relativePath.isEmpty())
        return std::nullopt;
    QString path = relativePath;
    path.replace(u'\\', u'/');
    if (path.startsWith(u'/'))
        return std::nullopt;

    QStringList kept;
    const QStringList segments = path.split(u'/');
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == u".." || hasControlCharacter(segment))
            return std::nullopt;
        // Tests the first segment kept, not the first one read, so "./C:/x" is refused as well.
        if (kept.isEmpty() && isDriveLetter(segment))
            return std::nullopt;
        if (segment != u".")
            kept.append(segment);
    }
    if (kept.isEmpty())
        return std::nullopt;
    return kept;
}

std::optional<QString> ResolveSafePath(const QString& root, const QString& relativePath)
{
    if (root.isEmpty())
        return std::nullopt;
    const std::optional<QStringList> kept = SafePathSegments(relativePath);
    if (!kept)
        return std::nullopt;

    const QString cleanRoot = QDir::cleanPath(QDir(root).absolutePath());
    const QString result = QDir::cleanPath(cleanRoot + u'/' + kept->join(u'/'));
    if (!isBelow(result, cleanRoot) || result == cleanRoot)
        return std::nullopt;

    const QString canonicalRoot = QFileInfo(cleanRoot).canonicalFilePath();
    // A root that does not exist yet has no canonical path to compare with, so only the check by
    // name applies.
    if (!canonicalRoot.isEmpty() && !isBelow(canonicalExistingPart(result), canonicalRoot))
        return std::nullopt;
    return result;
}
