#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

/**
 * The questions of one survey screen as the survey wizard collects them: one checkbox, one group
 * of up to three radio buttons and one text entry with its on-screen keyboard, and the look of the
 * screen. The defaults are the wizard's initial values.
 */
struct SurveyQuestions
{
    QColor background{32, 32, 32};
    double opacity = 1.0;

    bool checkboxOn = false;
    bool checkboxMandatory = false;
    QString checkboxId = QStringLiteral("chkbox1");
    QString checkboxCaption = QStringLiteral("Checkbox caption");

    /** One of SurveyTextKinds(); compared exactly, with case. */
    QString textKind = QStringLiteral("none");
    QString textId = QStringLiteral("text1");
    bool textMandatory = false;
    QString textCaption = QStringLiteral("Text caption");

    bool radioOn = false;
    QString radioGroup = QStringLiteral("choices");
    QStringList radioCaptions{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")};
};

/** "none" (no text entry), "normal" (full keyboard), "autoemail" and "email" (the e-mail keyboard). */
const QStringList& SurveyTextKinds();

/**
 * The line under the wizard's fields: per item that is on, the placeholder token by which its
 * answer is reached ("{survey1_chbox_chkbox1}") or what is wrong with its id, one line each;
 * "Please select a survey field" when nothing is on. base is the survey base name ("survey1").
 */
QString SurveyTokenLine(const SurveyQuestions& questions, const QString& base);

/**
 * The checks of the wizard's OK, in order. Normalises the checkbox and text entry ids
 * (NormalizeSurveyId) and, when everything passes with radio buttons on, trims the radio captions
 * and moves the empty ones to the end (three entries). Returns the first refusal, empty when the
 * questions can be generated.
 */
QString CheckSurveyQuestions(SurveyQuestions& questions);
