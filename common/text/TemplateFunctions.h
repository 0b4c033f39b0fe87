#pragma once

#include <QString>

enum class TokenDialect;

/**
 * Evaluates the brace functions of a text in place: {left,N,text}, {mid,S,N,text},
 * {right,N,text}, {field,N,text}, {field2,N,C,text}, {first,text}, {last,text},
 * {urlencode,text}, {hulaencode,text}, {lower,text}, {upper,text}, {capitalize,text},
 * {default,A,B}, {if,C,A,B}, {compare,A,B}, {contains,A,B} and, in the hub, {tinyUrl,URL}.
 *
 * Inner functions are evaluated first. Brace text that is no function, or a function whose
 * parts are missing, stays as it is, and so do the functions around it; the evaluation always
 * ends, in time polynomial in the text's length. ExpandTokens calls this
 * itself: never run it again on expanded text, or outside values would be read as functions.
 */
void TemplateFunctions(QString& text, TokenDialect dialect);
void TemplateFunctions(QString& text);
