/*
 * Judges the ids of the survey fields in two ways that share tokenOrProblem. SurveyTokenLine reads
 * the questions without changing them and gives a line for each item that is on, either a token or
 * a message. CheckSurveyQuestions stops at the first problem and changes its argument: the two ids
 * it normalises are rewritten before they are checked, the radio captions after all checks have
 * passed. Both take the items in the order checkbox, radio buttons, text entry.
 */
#include "survey/SurveyQuestions.h"

#include "survey/SurveyIds.h"

namespace {

const QString None = QStringLiteral("none");
const QString AutoEmail = QStringLiteral("autoemail");

// The token of an id, or what is wrong with it; messages[0..2]: empty, refused, outer underscore.
QString tokenOrProblem(const QString& id, const QString (&messages)[3], const QString& token)
{
    // The order decides which message wins when several would fit: an empty id is reported as
    // missing, not as badly spelt.
    if (id.isEmpty())
        return messages[0];
    if (!IsValidSurveyId(id))
        return messages[1];
    if (HasOuterUnderscore(id))
        return messages[2];
    return token;
}

// The OK check of one id: the first of messages that applies, empty when it is good.
QString idProblem(const QString& id, const QString (&messages)[3])
{
    // With an empty token a good id gives an empty string, which the caller reads as no problem.
    return tokenOrProblem(id, messages, QString());
}

const QString CheckboxChecks[3] = {
    QStringLiteral("Please enter an id for the checkbox"),
    QStringLiteral("Checkbox id must only contain letters, numbers and underscores and must start and end with a "
                   "letter or number"),
    QStringLiteral("Checkbox id must not start or end with an underscore"),
};
const QString RadioChecks[3] = {
    QStringLiteral("Please enter a group name for the radio buttons"),
    QStringLiteral("Radio button group name must only contain letters, numbers and underscores and must start and "
                   "end with a letter or number"),
    QStringLiteral("Radio button group name must not start or end with an underscore"),
};
const QString TextChecks[3] = {
    QStringLiteral("Please enter an id for the text entry"),
    QStringLiteral("Text entry id must only contain letters, numbers and underscores and must start and end with a "
                   "letter or number"),
    QStringLiteral("Text entry id must not start or end with an underscore"),
};

// Copies entries of CheckboxChecks, so it has to stay below it: objects at this level are
// initialised from top to bottom. RadioLine and TextLine depend on their check lists in the same
// way.
const QString CheckboxLine[3] = {
    CheckboxChecks[0],
    QStringLiteral("Checkbox id must only contain letters, numbers and underscores"),
    CheckboxChecks[2],
};
const QString RadioLine[3] = {
    RadioChecks[0],
    QStringLiteral("Radio button group name must only contain letters, numbers and underscores"),
    RadioChecks[2],
};
const QString TextLine[3] = {
    TextChecks[0],
    QStringLiteral("Text entry id must only contain letters, numbers and underscores"),
    QStringLiteral("Text entry must not start or end with an underscore"),
};

} // namespace

const QStringList& SurveyTextKinds()
{
    static const QStringList kinds{None, QStringLiteral("normal"), AutoEmail, QStringLiteral("email")};
    return kinds;
}

QString SurveyTokenLine(const SurveyQuestions& questions, const QString& base)
{
    const bool text = questions.textKind != None;
    if (!text && !questions.checkboxOn && !questions.radioOn)
        return QStringLiteral("Please select a survey field");
    QString line;
    if (questions.checkboxOn) {
        const QString id = questions.checkboxId.trimmed();
        // The token is put together before the id is judged and dropped when a message comes back.
        // Base "survey2" and id "news" give {survey2_chbox_news}.
        line += tokenOrProblem(id, CheckboxLine,
                               QStringLiteral("Token to access checkbox survey data: {") + base
                                   + QStringLiteral("_chbox_") + id + u'}')
            + u'\n';
    }
    if (questions.radioOn) {
        const QString& group = questions.radioGroup;
        line += tokenOrProblem(group, RadioLine,
                               QStringLiteral("Token to access radio button survey data: {") + base
                                   + QStringLiteral("_radio_") + group + u'}')
            + u'\n';
    }
    // For autoemail the token has a fixed ending and textId is not looked at, though
    // CheckSurveyQuestions checks it for this kind too.
    if (text) {
        const QString token = QStringLiteral("Token to access text survey data: {") + base + QStringLiteral("_text_");
        if (questions.textKind == AutoEmail)
            line += token + QStringLiteral("autoemail}");
        else
            line += tokenOrProblem(questions.textId.trimmed(), TextLine, token + questions.textId.trimmed() + u'}');
    }
    // Takes off the line break left at the end when no text entry follows.
    return line.trimmed();
}

QString CheckSurveyQuestions(SurveyQuestions& questions)
{
    const bool text = questions.textKind != None;
    if (!questions.checkboxOn && !questions.radioOn && !text)
        return QStringLiteral("Please select a checkbox and/or prompt");
    // Done for items that are off as well, and kept even if a check below refuses.
    questions.checkboxId = NormalizeSurveyId(questions.checkboxId);
    questions.textId = NormalizeSurveyId(questions.textId);
    QString problem;
    if (questions.checkboxOn)
        problem = idProblem(questions.checkboxId, CheckboxChecks);
    if (problem.isEmpty() && questions.radioOn)
        problem = idProblem(questions.radioGroup, RadioChecks);
    if (problem.isEmpty() && text)
        problem = idProblem(questions.textId, TextChecks);
    if (!problem.isEmpty() || !questions.radioOn)
        return problem;

    QStringList captions;
    // Keeps the order of the filled captions: "", " A ", "B" becomes "A", "B" here and "A", "B",
    // "" after the padding.
    for (const QString& caption : questions.radioCaptions) {
        if (!caption.trimmed().isEmpty())
            captions.append(caption.trimmed());
    }
    if (captions.size() < 2)
        return QStringLiteral("Please enter at least two radio button captions");
    while (captions.size() < 3)
        captions.append(QString());
    // Reached only on success, so a refusal leaves the captions as they were typed.
    questions.radioCaptions = captions;
    return {};
}
