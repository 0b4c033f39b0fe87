#include "link/DownloadPath.h"

#include "text/PlaceholderTokens.h"

namespace {

void collapse(QString& text, const QString& pair, const QString& single)
{
    while (text.contains(pair))
        text.replace(pair, single);
}

// Outside text that stands for exactly one folder level.
QString folderName(const QString& text)
{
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

QString ExpandDownloadPath(const QString& downloadDir, const QString& name, const QString& id, const QString& path)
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
    QString folder = downloadDir;
    ExpandTokens(map, folder);
    folder.replace(u'\\', u'/');
    folder = folder.trimmed();
    collapse(folder, QStringLiteral("  "), QStringLiteral(" "));
    collapse(folder, QStringLiteral("__"), QStringLiteral("_"));
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
