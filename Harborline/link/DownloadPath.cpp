/*
 * Builds a tablet's download folder from a template, and can split it into the operator's part and
 * the part that depends on the tablet. Tablet values pass through folderName() before they enter
 * the token map, so each fills one folder level at most. Both public functions expand through the
 * same helpers, which keeps their results alike.
 */
#include "link/DownloadPath.h"

#include "text/PlaceholderTokens.h"

#include <QDir>

namespace {

// One pass can leave new pairs: "____" becomes "__" and only then "_". The loop ends because the
// replacement is shorter than the pair.
void collapse(QString& text, const QString& pair, const QString& single)
{
    while (text.contains(pair))
        text.replace(pair, single);
}

// Outside text that stands for exactly one folder level.
QString folderName(const QString& text)
{
    // Backslashes are "/" after this call, so the next line catches both separators. That can make
    // new pairs, as "a_/b" turns into "a__b", hence the second collapse. Empty, "." and ".." would
    // drop or climb a level and become "_".
    QString name = SanitizeFilePath(text);
    name.replace(u'/', u'_');
    collapse(name, QStringLiteral("__"), QStringLiteral("_"));
    if (name.isEmpty() || name == u"." || name == u"..")
        return QStringLiteral("_");
    return name;
}

} // namespace

QString SanitizeFilePath(const QString& path)
{
    QString result = path;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            c = u'/';
        else if (u < 0x20 || u == 0x7F || u == u'*' || u == u'"' || u == u'?' || u == u'<' || u == u'>'
                 || u == u'|' || u == u':')
            c = u'_';
    }
    collapse(result, QStringLiteral("__"), QStringLiteral("_"));
    return result;
}

namespace {

// Must list every token that downloadTokens() fills from tablet values; one left out would let its
// level count as part of the root.
const char16_t* const kTabletTokens[] = {u"{iPadName}", u"{ipadName}", u"{iPadId}", u"{ipadId}", u"{path}"};

TokenMap downloadTokens(const QString& name, const QString& id, const QString& path)
{
    const QString safeName = folderName(name);
    const QString safeId = folderName(id);
    TokenMap map;
    BuildTokenMap(map);
    map.insertLiteral(QStringLiteral("{iPadName}"), safeName);
    map.insertLiteral(QStringLiteral("{ipadName}"), safeName);
    map.insertLiteral(QStringLiteral("{iPadId}"), safeId);
    map.insertLiteral(QStringLiteral("{ipadId}"), safeId);
    map.insertLiteral(QStringLiteral("{path}"), folderName(path));
    return map;
}

QString expandFolder(const TokenMap& map, const QString& folderTemplate)
{
    QString folder = folderTemplate;
    ExpandTokens(map, folder);
    folder.replace(u'\\', u'/');
    folder = folder.trimmed();
    collapse(folder, QStringLiteral("  "), QStringLiteral(" "));
    collapse(folder, QStringLiteral("__"), QStringLiteral("_"));
    return folder;
}

QString absolute(const QString& folder)
{
    return QDir::isAbsolutePath(folder) ? folder : QDir::currentPath() + u'/' + folder;
}

} // namespace

QString ExpandDownloadPath(const QString& downloadDir, const QString& name, const QString& id, const QString& path)
{
    QString folder = expandFolder(downloadTokens(name, id, path), downloadDir);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

DownloadFolder SplitDownloadPath(const QString& downloadDir, const QString& name, const QString& id,
                                 const QString& path)
{
    // One map serves both expansions below, so that root and whole are made from the same values.
    const TokenMap map = downloadTokens(name, id, path);
    QString whole = expandFolder(map, downloadDir);
    if (!whole.endsWith(u'/'))
        whole += u'/';
    whole = absolute(whole);

    // Finds the earliest tablet token in the unexpanded template, whichever of the names it is.
    qsizetype token = -1;
    for (const char16_t* key : kTabletTokens) {
        const qsizetype at = downloadDir.indexOf(QString::fromUtf16(key));
        if (at >= 0 && (token < 0 || at < token))
            token = at;
    }
    QString root = whole;
    if (token >= 0) {
        // For "/srv/in/{iPadName}/x" the token is at 8 and the cut at 7, so the top is "/srv/in"
        // and the rest holds the tablet's name and "x/".
        const qsizetype cut = std::max(downloadDir.lastIndexOf(u'/', token), downloadDir.lastIndexOf(u'\\', token));
        // No separator before the token: a template relative to the current folder.
        QString top;
        if (cut > 0)
            top = expandFolder(map, downloadDir.left(cut));
        else if (cut == 0)
            top = QStringLiteral("/");
        root = absolute(top);
        if (!root.endsWith(u'/'))
            root += u'/';
        // A template whose functions expand its first levels differently on their own is
        // confined from the top.
        if (!whole.startsWith(root))
            root = QStringLiteral("/");
    }
    // The length is that of the uncleaned root, which is a prefix of whole; the cleaned one may be
    // shorter and would cut at the wrong place.
    return {QDir::cleanPath(root), whole.mid(root.size())};
}
