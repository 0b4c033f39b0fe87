#pragma once

#include <QString>

/**
 * The ids under which the booth app reports survey answers (checkbox id, radio group name, text
 * entry id): letters, digits and "_", where letters and digits are counted as Unicode counts them,
 * so accented letters pass.
 */

/** False for an empty text; otherwise whether every character is a letter, a digit or "_". */
bool IsValidSurveyId(const QString& id);

/** Turns every run of "_" into one, removes white space at both ends, then every "_" at both ends. */
QString NormalizeSurveyId(const QString& id);

/** Whether the id begins or ends with "_". */
bool HasOuterUnderscore(const QString& id);
