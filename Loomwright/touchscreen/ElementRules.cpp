/*
 * Converts between what the element dialogs show and the texts behind it. InitialStateOf and
 * ExpressionFor undo each other apart from outer blanks and an empty expression, which comes back
 * as "0".
 */
#include "touchscreen/ElementRules.h"

InitialState InitialStateOf(const QString& expression)
{
    const QString trimmed = expression.trimmed();
    if (trimmed == u"1")
        return InitialState::Set;
    if (trimmed.isEmpty() || trimmed == u"0")
        return InitialState::NotSet;
    return InitialState::Expression;
}

QString ExpressionFor(InitialState state, const QString& expression)
{
    const QString trimmed = expression.trimmed();
    if (state == InitialState::Set)
        return QStringLiteral("1");
    if (state == InitialState::NotSet || trimmed.isEmpty())
        return QStringLiteral("0");
    return trimmed;
}

QString CollapseBlanks(QString text)
{
    // One pass only halves a run: four blanks become two, then one.
    while (text.contains(QLatin1String("  ")))
        text.replace(QLatin1String("  "), QLatin1String(" "));
    return text;
}

QString ActionNameFromChoice(const QString& choice)
{
    QString name = choice;
    // "Go (up) (back)" is first cut to "back)" and then to "back"; a choice without parentheses is
    // returned whole.
    const qsizetype open = name.lastIndexOf(u'(');
    if (open >= 1)
        name = name.mid(open + 1);
    const qsizetype close = name.lastIndexOf(u')');
    if (close >= 1)
        name = name.left(close);
    return name;
}

bool ChoiceNamesAction(const QString& choice, const QString& name)
{
    // The parentheses keep "back" from matching "(goback)".
    return choice.contains(u'(' + name + u')');
}
