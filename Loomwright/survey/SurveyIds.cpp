/*
 * Checks and tidies survey ids; normalizing does not remove other invalid characters.
 */
#include "survey/SurveyIds.h"

#include <QList>

bool IsValidSurveyId(const QString& id)
{
    if (id.isEmpty())
        return false;
    // Whole code points are tested, so letters stored as surrogate pairs count too.
    for (const uint character : id.toUcs4()) {
        if (character != U'_' && !QChar::isLetterOrNumber(character))
            return false;
    }
    return true;
}

QString NormalizeSurveyId(const QString& id)
{
    QString normal = id;
    // One pass only halves a long run: "____" becomes "__", then "_".
    while (normal.contains(QLatin1String("__")))
        normal.replace(QLatin1String("__"), QLatin1String("_"));
    normal = normal.trimmed();
    qsizetype first = 0;
    qsizetype last = normal.size();
    while (first < last && normal.at(first) == u'_')
        ++first;
    while (last > first && normal.at(last - 1) == u'_')
        --last;
    return normal.mid(first, last - first);
}

bool HasOuterUnderscore(const QString& id)
{
    return id.startsWith(u'_') || id.endsWith(u'_');
}
