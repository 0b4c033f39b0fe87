#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

/** Expands a placeholder template; the extra tokens carry outside text, put in as it is. */
using TemplateExpander =
    std::function<QString(const QString& templateText, const QList<QPair<QString, QString>>& extraTokens)>;

/**
 * A tablet-supplied relative path made storable: "\" becomes "/", each of * " ? < > | : and
 * every control character becomes "_", then "__" is reduced to "_" until none is left.
 */
QString SanitizeFilePath(const QString& path);

/**
 * The folder (ending in "/") into which a tablet's files go: the downloadDir template expanded
 * with {iPadName}/{ipadName}, {iPadId}/{ipadId} and {path}, each of them first made into one
 * harmless folder name (no separator, never "." or ".."), then trimmed, with runs of blanks
 * and of underscores reduced to one.
 */
QString ExpandDownloadPath(const QString& downloadDir, const QString& name, const QString& id, const QString& path,
                           const TemplateExpander& expand);
