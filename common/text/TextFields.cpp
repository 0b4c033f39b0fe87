/*
 * Cuts fields and words out of a text by scanning it for separators or for ASCII letters and
 * digits. FieldOfText peels one field off the front per round, while FirstWord and LastWord walk
 * in from either end.
 */
#include "text/TextFields.h"

namespace {

bool isAsciiAlnum(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}

QStringView trimmedOf(QStringView text, const QString& separators)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && separators.contains(text[begin]))
        ++begin;
    while (end > begin && separators.contains(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString FieldOfText(const QString& text, int n, const QString& separators)
{
    QStringView result;
    QStringView rest = text;
    // For "a__b" with n = 2 and '_' as separator, round one cuts at 1 and leaves "__b"; round two
    // trims that to "b" and takes it whole. A third round would yield an empty field.
    for (int i = 0; i < n; ++i) {
        rest = trimmedOf(rest, separators);
        qsizetype at = -1;
        // Trimming has removed leading separators, so index 0 need not be tested.
        for (qsizetype j = 1; j < rest.size(); ++j) {
            if (separators.contains(rest[j])) {
                at = j;
                break;
            }
        }
        if (at < 0) {
            result = rest;
            rest = {};
        } else {
            result = rest.left(at);
            rest = rest.mid(at);
        }
    }
    return result.toString();
}

QString FirstWord(const QString& text)
{
    qsizetype begin = 0;
    while (begin < text.size() && !isAsciiAlnum(text[begin]))
        ++begin;
    qsizetype end = begin;
    while (end < text.size() && isAsciiAlnum(text[end]))
        ++end;
    return text.mid(begin, end - begin);
}

QString LastWord(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && !isAsciiAlnum(text[end - 1]))
        --end;
    qsizetype begin = end;
    while (begin > 0 && isAsciiAlnum(text[begin - 1]))
        --begin;
    return text.mid(begin, end - begin);
}
