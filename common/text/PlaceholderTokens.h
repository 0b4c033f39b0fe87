#pragma once

#include "text/TokenMap.h"

#include <QDateTime>
#include <QString>

/**
 * The placeholder language of paths, file names, messages and templates.
 *
 * Fill a fresh TokenMap with BuildTokenMap at the moment of use, add your own tokens
 * (outside text with TokenMap::insertLiteral), then expand a copy of the template:
 *
 *     TokenMap map;
 *     BuildTokenMap(map);
 *     map.insertLiteral(QStringLiteral("{iPadName}"), tabletName);
 *     QString path = folderTemplate;
 *     ExpandTokens(map, path);
 *
 * Dates and times are local time with the C library's English names; "%l" is the long date
 * and time ("Tuesday, March 14, 1995, 12:41:29"), "%L" the long date ("Tuesday, March 14, 1995").
 */

/** The hub's language, or the editor's (no event-info or print tokens, no "{date}", no short links). */
enum class TokenDialect { Hub, Editor };

/** Fills the map with the date, time, folder, computer-name and (hub) event-info tokens of now. */
void BuildTokenMap(TokenMap& map, TokenDialect dialect = TokenDialect::Hub);

/** BuildTokenMap for a given moment (tests, reports). */
void BuildTokenMap(TokenMap& map, const QDateTime& now, TokenDialect dialect = TokenDialect::Hub);

/**
 * Replaces every key of the map in the text, in two passes (so the operator's values may
 * themselves hold tokens), then evaluates the brace functions. Literal values are put in
 * once and never read as tokens or functions.
 */
void ExpandTokens(const TokenMap& map, QString& text, TokenDialect dialect = TokenDialect::Hub);
