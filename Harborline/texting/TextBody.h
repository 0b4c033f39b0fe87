#pragma once

#include <QString>

/** The most characters a text's body has. */
inline constexpr int kTextLimit = 160;

/** The number of Unicode code points of the text (a surrogate pair counts once). */
qsizetype CodePointCount(const QString& text);

/** The text's first count code points; a surrogate pair is never split. */
QString LeftCodePoints(const QString& text, qsizetype count);

/**
 * The body of a text from its expanded message and, when the sender appended one, the link
 * that goes on a line of its own after it: every "{url}" left over removed, each run of blanks
 * made one, white space at both ends trimmed, and the whole cut to limit code points (no limit
 * when limit is 0 or less). When the cut would reach into the appended link, the message before
 * it is shortened instead, so the link stays whole; a link longer than the limit on its own
 * gets the plain cut.
 */
QString BuildTextBody(const QString& expandedMessage, const QString& appendedLink, int limit = kTextLimit);
