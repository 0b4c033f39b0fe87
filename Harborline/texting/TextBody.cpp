/*
 * Builds a text's body within a limit counted in code points, cleaning the joined message and link
 * first and cutting afterwards.
 */
#include "texting/TextBody.h"

#include <algorithm>

namespace {

QString cleaned(QString text)
{
    // Removed before the blanks are merged, since "see {url} now" leaves two in a row.
    text.remove(QStringLiteral("{url}"));
    const QString twoBlanks = QStringLiteral("  ");
    // One replace only halves a long run: four blanks become two, then one.
    while (text.contains(twoBlanks))
        text.replace(twoBlanks, QStringLiteral(" "));
    return text.trimmed();
}

} // namespace

qsizetype CodePointCount(const QString& text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate without its partner counts as one.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

QString LeftCodePoints(const QString& text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count && end < text.size(); ++taken) {
        if (text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate())
            ++end;
        ++end;
    }
    return text.left(end);
}

QString BuildTextBody(const QString& expandedMessage, const QString& appendedLink, int limit)
{
    const QString link = appendedLink.trimmed();
    const QString body = cleaned(link.isEmpty() ? expandedMessage : expandedMessage + u'\n' + link);
    if (limit <= 0 || CodePointCount(body) <= limit)
        return body;
    // endsWith also fails when the cleaning altered the link itself.
    if (link.isEmpty() || !body.endsWith(link) || CodePointCount(link) > limit)
        return LeftCodePoints(body, limit);
    // The message before the link gives way: what is left of it, a line break, the link.
    const QString before = body.left(body.size() - link.size()).trimmed();
    // With limit 160 and a link of 40, the message gets 119 and the line break 1; a link of 160
    // leaves the message 0.
    const QString kept = LeftCodePoints(before, std::max<qsizetype>(limit - CodePointCount(link) - 1, 0)).trimmed();
    return kept.isEmpty() ? link : kept + u'\n' + link;
}
