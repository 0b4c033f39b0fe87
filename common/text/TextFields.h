#pragma once

#include <QString>

/**
 * Word and field extraction of the brace functions.
 *
 * FieldOfText: the N-th (from 1) field of a text whose fields are separated by runs of any of
 * the separator characters; empty for N below 1 or beyond the last field.
 * FirstWord / LastWord: the first / last run of ASCII letters and digits.
 */

QString FieldOfText(const QString& text, int n, const QString& separators);
QString FirstWord(const QString& text);
QString LastWord(const QString& text);
