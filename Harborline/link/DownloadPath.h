#pragma once

#include <QString>

/**
 * A tablet-supplied relative path made storable: "\" becomes "/", each of * " ? < > | : and
 * every control character becomes "_", then "__" is reduced to "_" until none is left.
 */
QString SanitizeFilePath(const QString& path);

/**
 * The folder (ending in "/") into which a tablet's files go: the downloadDir template expanded
 * with a fresh token map and {iPadName}/{ipadName}, {iPadId}/{ipadId} and {path}, each of them
 * put in literally as one harmless folder name (no separator, never "." or ".."); then "\"
 * becomes "/", the text is trimmed and runs of blanks and of underscores are reduced to one.
 */
QString ExpandDownloadPath(const QString& downloadDir, const QString& name, const QString& id, const QString& path);

/**
 * ExpandDownloadPath cut where outside input begins: root is the download root, the operator's
 * own folders before the first level that holds a tablet token (absolute, cleaned, symbolic
 * links allowed); below is the rest, relative to it (empty or ending in "/"). Without a tablet
 * token the whole folder is the root.
 */
struct DownloadFolder
{
    QString root;
    QString below;
};
DownloadFolder SplitDownloadPath(const QString& downloadDir, const QString& name, const QString& id,
                                 const QString& path);
